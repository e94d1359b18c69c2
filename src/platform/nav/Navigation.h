#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavSettings.h"
#include "platform/nav/NavTileLayers.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/TiledNavMesh.h"

namespace morva {

class Engine;
class GameObject;
class NavMeshAgent;
class NavMeshObstacle;

struct NavigationOptions {
    // Where built meshes are kept between runs; empty: not kept on disk.
    std::filesystem::path cacheDir;
};

// How the current walkable area came to be.
struct NavBuildReport {
    // Prebuilt: the mesh built with the project (the assets' navmesh folder).
    enum class Source { None, Built, Prebuilt, DiskCache, MemoryCache };
    Source source = Source::None;
    NavCacheRead cacheRead = NavCacheRead::Missing; // what the cache file said, when one was looked at
    bool cacheWritten = false;
    double milliseconds = 0;
    size_t triangles = 0;
    int tileLayers = 0;
    int polygons = 0;
    std::string error; // why there is no mesh, when building failed
};

// The walkable area of the scene and everything that walks on it or cuts
// into it. Built when a scene has loaded from its static colliders and
// walkable sources; obstacles and agents are updated every physics step.
class Navigation : public Service {
public:
    explicit Navigation(Engine& engine, NavigationOptions options = {});
    ~Navigation() override;
    const char* serviceName() const override { return "Navigation"; }

    void applyScene(const nlohmann::json& sceneFile) override;
    void sceneLoaded() override;
    void sceneUnloading() override;
    void fixedStep(float dt) override;
    void componentDestroyed(Component& c) override;

    // ---- building -------------------------------------------------------
    const NavSettings& settings() const { return settings_; }
    void setSettings(const NavSettings& s) { settings_ = s; } // used by the next build
    void setCacheDir(const std::filesystem::path& dir) { options_.cacheDir = dir; }
    const std::filesystem::path& cacheDir() const { return options_.cacheDir; }
    // $XDG_CACHE_HOME/morva/navmesh when that is absolute, else ~/.cache/morva/navmesh; empty when neither is known.
    static std::filesystem::path defaultCacheDir();
    std::filesystem::path cacheFile() const; // for the current scene; empty without a cache folder
    // Meshes built with the project are found in the assets under this folder,
    // by the same file name as in the cache.
    static constexpr const char* kPrebuiltFolder = "navmesh";

    // What the build takes from the scene as it stands now.
    NavGeometry gatherGeometry() const;
    void rebuild() { buildFrom(gatherGeometry()); }
    void buildFrom(const NavGeometry& geometry);
    const NavBuildReport& lastBuild() const { return report_; }
    bool hasMesh() const { return mesh_ != nullptr; }
    TiledNavMesh* mesh() const { return mesh_.get(); }
    uint64_t meshSerial() const { return meshSerial_; } // changes with every new mesh

    // ---- queries ------------------------------------------------------------
    std::optional<Vec3> samplePosition(const Vec3& point, float maxDistance, int areaMask = kNavAllAreas) const;
    NavMeshPath findPath(const Vec3& from, const Vec3& to, int areaMask = kNavAllAreas) const;
    bool calculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const;
    NavMeshRayHit raycast(const Vec3& from, const Vec3& to, int areaMask = kNavAllAreas) const;

    // ---- obstacles ------------------------------------------------------------
    // Applies every obstacle change now instead of over the next steps.
    void updateObstaclesNow();
    bool obstacleCarved(const NavMeshObstacle& o) const;
    int carvedObstacleCount() const;
    // The part of a walker's step (feet on the mesh, radius, height) that
    // stays outside every blocking obstacle that does not carve.
    Vec3 blockStep(const Vec3& feet, const Vec3& step, float radius, float height) const;

    // Components register themselves; safe to call more than once.
    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    void addObstacle(NavMeshObstacle& o);
    void removeObstacle(NavMeshObstacle& o);
    const std::vector<NavMeshAgent*>& agents() const { return agents_; }

    // Tile rebuilds allowed per physics step (each costs well under a millisecond).
    static constexpr int kTileBuildsPerStep = 16;
    // Obstacle additions and removals handed to the tile cache per batch.
    static constexpr int kObstacleChangesPerBatch = 8;

private:
    struct ObstacleShape {
        NavMeshObstacleShape kind;
        bool oriented = false;
        Vec3 a{0}, b{0}; // box: centre and half extents (oriented) or bmin/bmax; cylinder: bottom centre
        float yaw = 0, radius = 0, height = 0;
    };
    struct ObstacleEntry {
        NavMeshObstacle* obstacle;
        uint32_t id = 0;
        ObstacleShape shape{};
        // What the shape was last worked out from: while the transform's stamp
        // and the obstacle's own fields are the same, so is the shape.
        uint64_t seenStamp = ~uint64_t{0};
        NavMeshObstacleShape seenKind{};
        Vec3 seenCenter{0}, seenSize{0};
        bool unchangedSince(const NavMeshObstacle& o) const {
            return o.transform().worldStamp() == seenStamp && o.shape == seenKind && o.center == seenCenter &&
                   o.size == seenSize;
        }
    };
    ObstacleShape shapeOf(const NavMeshObstacle& o) const;
    uint32_t carve(const ObstacleShape& s);
    void syncObstacles();
    bool obstaclesSettled() const;
    bool reshaped(const ObstacleEntry& e, const ObstacleShape& s) const;
    void dropMesh();
    void registerSceneComponents();
    bool buildLayersFor(const NavGeometry& g, uint64_t hash, std::shared_ptr<const NavTileLayers>& layers);
    bool readPrebuilt(uint64_t hash, std::shared_ptr<const NavTileLayers>& layers);

    Engine& engine_;
    NavigationOptions options_;
    NavSettings settings_;
    std::string sceneLabel_;
    std::unique_ptr<TiledNavMesh> mesh_;
    uint64_t meshSerial_ = 0;
    NavBuildReport report_;
    // The last layers built, so reloading the same scene costs nothing.
    std::shared_ptr<const NavTileLayers> memo_;
    uint64_t memoHash_ = 0;
    std::vector<NavMeshAgent*> agents_;
    std::vector<ObstacleEntry> obstacles_;
    std::vector<uint32_t> orphans_; // cuts of obstacles that went away, still to be removed
};

} // namespace morva
