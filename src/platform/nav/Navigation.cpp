/*
 * Keeps the walkable mesh of the loaded scene and moves obstacles and agents against it. A build
 * hashes the gathered geometry with the settings, takes tile layers from memory, the prebuilt
 * asset, the disk cache or a fresh build, in that order, and turns them into a TiledNavMesh. Each
 * physics step then queues a small batch of obstacle changes, lets the mesh rebuild some tiles and
 * steps the agents. Components are held as raw pointers that they must leave before they die, and
 * obstacle ids are valid only for the mesh that gave them.
 */
#include "platform/nav/Navigation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneSections.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavSceneGeometry.h"

namespace morva {

namespace {

void warn(const std::string& scene, const std::string& message) {
    std::fprintf(stderr, "morva: %s%s%s\n", scene.c_str(), scene.empty() ? "" : ": ", message.c_str());
}

} // namespace

Navigation::Navigation(Engine& engine, NavigationOptions options) : engine_(engine), options_(std::move(options)) {}

Navigation::~Navigation() {
    // Components outliving the service must not call back into it.
    for (NavMeshAgent* a : agents_) a->nav_ = nullptr;
    for (ObstacleEntry& e : obstacles_) e.obstacle->nav_ = nullptr;
}

std::filesystem::path Navigation::defaultCacheDir() {
    // A relative XDG_CACHE_HOME is to be ignored: it would follow the working folder.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/')
        return std::filesystem::path(x) / "morva" / "navmesh";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".cache" / "morva" / "navmesh";
    // Used as the cache folder, an empty path turns the disk cache off, since cacheFile is then
    // empty too.
    return {};
}

std::filesystem::path Navigation::cacheFile() const {
    if (options_.cacheDir.empty()) return {};
    // The name comes from the scene name alone, so a changed scene writes to the same path; the
    // hash given to read and write tells whether the content still fits.
    return options_.cacheDir / NavMeshCache::fileNameFor(engine_.sceneName());
}

// ---- scene hooks ----------------------------------------------------------------

namespace {
// Parses the section only to collect its problems; the settings themselves are thrown away and
// read again in applyScene.
void checkNavigationSection(const nlohmann::json& section, std::vector<std::string>& problems) {
    (void)NavSettings::fromJson(section, problems);
}
// The variable exists so that the registration runs during static initialisation, before main.
[[maybe_unused]] const bool kNavigationSectionRegistered = SceneSections::add("navigation", checkNavigationSection);
} // namespace

void Navigation::applyScene(const nlohmann::json& doc) {
    sceneLabel_ = doc.is_object() && doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>()
                                                                                     : std::string();
    // Problems found here are dropped, not reported; the section check registered above is where
    // they are collected.
    std::vector<std::string> checkedAlready;
    settings_ = NavSettings::fromScene(doc, checkedAlready);
}

// Obstacles registered here are not yet cut into the new mesh: their ids stay 0 until
// syncObstacles runs in a later step or through updateObstaclesNow.
void Navigation::sceneLoaded() {
    registerSceneComponents();
    rebuild();
}

// Only the live mesh goes. The layers in memo_ stay, so loading the same scene again can skip the
// build, and components stay registered until they are destroyed.
void Navigation::sceneUnloading() { dropMesh(); }

void Navigation::registerSceneComponents() {
    for (GameObject* o : engine_.objects()) {
        if (o->destroying()) continue;
        for (NavMeshObstacle* ob : o->getComponents<NavMeshObstacle>()) addObstacle(*ob);
        for (NavMeshAgent* ag : o->getComponents<NavMeshAgent>()) addAgent(*ag);
    }
}

// The lists hold raw pointers, so a component has to leave them here before its memory goes. Other
// component types match neither cast and pass through.
void Navigation::componentDestroyed(Component& c) {
    if (auto* o = dynamic_cast<NavMeshObstacle*>(&c)) removeObstacle(*o);
    if (auto* a = dynamic_cast<NavMeshAgent*>(&c)) removeAgent(*a);
}

// ---- building ---------------------------------------------------------------

NavGeometry Navigation::gatherGeometry() const { return gatherSceneGeometry(engine_); }

// Ids and orphans belong to the tile cache inside the mesh and mean nothing without it. With the
// ids at 0, every obstacle that still carves is cut again into the next mesh.
void Navigation::dropMesh() {
    for (ObstacleEntry& e : obstacles_) e.id = 0;
    orphans_.clear();
    mesh_.reset();
    ++meshSerial_;
}

// Returns true when stored layers were reused and false when they were just built; buildFrom needs
// this to decide whether a second attempt makes sense. The copy in memory is used even when
// settings_.cache is off, which only skips the two file lookups.
bool Navigation::buildLayersFor(const NavGeometry& g, uint64_t hash, std::shared_ptr<const NavTileLayers>& layers) {
    if (memo_ && memoHash_ == hash) {
        layers = memo_;
        report_.source = NavBuildReport::Source::MemoryCache;
        return true;
    }
    if (settings_.cache && readPrebuilt(hash, layers)) return true;
    const std::filesystem::path file = settings_.cache ? cacheFile() : std::filesystem::path();
    if (!file.empty()) {
        auto fromFile = std::make_shared<NavTileLayers>();
        report_.cacheRead = NavMeshCache::read(file, hash, *fromFile);
        if (report_.cacheRead == NavCacheRead::Hit) {
            layers = std::move(fromFile);
            report_.source = NavBuildReport::Source::DiskCache;
            return true;
        }
        // A missing or outdated file is normal and passes silently; only a damaged one is worth a
        // warning.
        if (report_.cacheRead == NavCacheRead::Damaged)
            warn(sceneLabel_, "navigation cache " + file.string() + " is damaged; building the mesh again");
    }
    layers = std::make_shared<NavTileLayers>(NavMeshBuilder::buildLayers(g, settings_));
    report_.source = NavBuildReport::Source::Built;
    return false;
}

// The mesh built with the project serves every start, the first included, for
// as long as the scene is what it was built from; after a change to the house
// it no longer matches and is passed over without a word.
bool Navigation::readPrebuilt(uint64_t hash, std::shared_ptr<const NavTileLayers>& layers) {
    const auto file =
        engine_.assets().find(std::string(kPrebuiltFolder) + "/" + NavMeshCache::fileNameFor(engine_.sceneName()));
    if (!file) return false;
    auto fromFile = std::make_shared<NavTileLayers>();
    const NavCacheRead read = NavMeshCache::read(*file, hash, *fromFile);
    if (read == NavCacheRead::Damaged)
        warn(sceneLabel_, "walkable mesh " + file->string() + " is damaged; building it again");
    if (read != NavCacheRead::Hit) return false;
    // Set only on a hit, so that after a failed lookup here the field is free to tell what the
    // disk cache said.
    report_.cacheRead = read;
    report_.source = NavBuildReport::Source::Prebuilt;
    layers = std::move(fromFile);
    return true;
}

// The old mesh is dropped before anything else, so an empty scene or a failed build leaves no mesh
// rather than an outdated one. A NavBuildError ends up in report_.error and does not reach the
// caller.
void Navigation::buildFrom(const NavGeometry& g) {
    const auto t0 = std::chrono::steady_clock::now();
    dropMesh();
    report_ = NavBuildReport{};
    report_.triangles = g.triangleCount();
    // No geometry is not an error: the report keeps source None and an empty error text.
    if (g.empty()) return;

    const uint64_t hash = NavMeshCache::inputHash(g, settings_);
    std::shared_ptr<const NavTileLayers> layers;
    try {
        const bool reused = buildLayersFor(g, hash, layers);
        // Geometry may yield no layers at all. Then there is no mesh and no error, but the empty
        // result is still remembered in memo_.
        if (!layers->layers.empty()) {
            try {
                mesh_ = TiledNavMesh::create(*layers);
            } catch (const NavBuildError& e) {
                // Freshly built layers would fail the same way a second time, so the error goes on
                // to the outer handler.
                if (!reused) throw;
                // Stored layers that passed their checks but still do not load: build afresh.
                warn(sceneLabel_, std::string("navigation cache refused (") + e.what() + "); building the mesh again");
                report_.cacheRead = NavCacheRead::Damaged;
                memo_.reset();
                layers = std::make_shared<NavTileLayers>(NavMeshBuilder::buildLayers(g, settings_));
                // Marking the source as Built also makes the block below write the new layers to
                // the disk cache when caching is on.
                report_.source = NavBuildReport::Source::Built;
                mesh_ = TiledNavMesh::create(*layers);
            }
        }
        // Reused layers are not written again. As this comes after create, layers that it refused
        // never reach the disk.
        if (report_.source == NavBuildReport::Source::Built && settings_.cache && !cacheFile().empty()) {
            std::string err;
            report_.cacheWritten = NavMeshCache::write(cacheFile(), hash, *layers, err);
            if (!report_.cacheWritten) warn(sceneLabel_, "navigation cache not saved: " + err);
        }
        memo_ = layers;
        memoHash_ = hash;
    } catch (const NavBuildError& e) {
        mesh_.reset();
        report_.error = e.what();
        warn(sceneLabel_, std::string("no walkable area: ") + e.what());
    }
    // Raised even when the build failed. dropMesh has raised it once already, so a build that gets
    // this far moves the serial by two.
    ++meshSerial_;
    if (mesh_) {
        report_.tileLayers = mesh_->tileLayerCount();
        report_.polygons = mesh_->polygonCount();
    }
    report_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// ---- queries ------------------------------------------------------------------

std::optional<Vec3> Navigation::samplePosition(const Vec3& point, float maxDistance, int areaMask) const {
    if (!mesh_) return std::nullopt;
    return mesh_->samplePosition(point, maxDistance, areaMask);
}

NavMeshPath Navigation::findPath(const Vec3& from, const Vec3& to, int areaMask) const {
    NavMeshPath p;
    calculatePath(from, to, areaMask, p);
    return p;
}

// A partial path also returns true; callers who need to arrive must look at path.status. The path
// is cleared first, so without a mesh it comes back with no corners and status Invalid.
bool Navigation::calculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const {
    path.clear();
    if (!mesh_) return false;
    return mesh_->findPath(from, to, path, areaMask) != NavMeshPathStatus::Invalid;
}

NavMeshRayHit Navigation::raycast(const Vec3& from, const Vec3& to, int areaMask) const {
    // Without a mesh a ray counts as stopped where it starts, with distance 0, so callers see
    // blocked ground and not a free way.
    if (!mesh_) {
        NavMeshRayHit h;
        h.hit = true;
        h.position = from;
        return h;
    }
    return mesh_->raycast(from, to, areaMask);
}

// ---- obstacles ------------------------------------------------------------------

void Navigation::addObstacle(NavMeshObstacle& o) {
    if (o.gameObject().isTemplate()) return;
    for (const ObstacleEntry& e : obstacles_)
        if (e.obstacle == &o) return;
    obstacles_.push_back({&o});
    o.nav_ = this;
}

// The cut outlives the component: only its id is kept, so the obstacle itself may be destroyed
// right after this call.
void Navigation::removeObstacle(NavMeshObstacle& o) {
    auto it =
        std::find_if(obstacles_.begin(), obstacles_.end(), [&](const ObstacleEntry& e) { return e.obstacle == &o; });
    if (it == obstacles_.end()) return;
    if (it->id && mesh_) orphans_.push_back(it->id); // taken out of the mesh by the next steps
    o.nav_ = nullptr;
    obstacles_.erase(it);
}

// An id alone is not enough, as it is given out when the cut is queued, before tiles are rebuilt.
// The mesh must be up to date as a whole, so a pending change of another obstacle also gives
// false.
bool Navigation::obstacleCarved(const NavMeshObstacle& o) const {
    for (const ObstacleEntry& e : obstacles_)
        if (e.obstacle == &o) return e.id != 0 && mesh_ && mesh_->upToDate();
    return false;
}

// Counts cuts that have been handed to the mesh, including those whose tiles are still waiting to
// be rebuilt.
int Navigation::carvedObstacleCount() const {
    int n = 0;
    for (const ObstacleEntry& e : obstacles_) n += e.id != 0;
    return n;
}

// Works in each box's own frame, with the box grown by the walker's radius so that the walker can
// be treated as a point. Take half.x and half.z 1 and radius 0.3: the faces lie at 1.3. A walker
// at x -1.4, z 0 stepping to x -1.2 is put back to -1.3, while its movement along z is kept.
Vec3 Navigation::blockStep(const Vec3& feet, const Vec3& step, float radius, float height) const {
    Vec3 out = step;
    for (const ObstacleEntry& e : obstacles_) {
        const NavMeshObstacle& o = *e.obstacle;
        if (!o.blocking || o.carving || o.shape != NavMeshObstacleShape::Box || !o.isActiveAndEnabled()) continue;
        const Transform& t = o.transform();
        const Quat q = t.rotation();
        // A value of 0.999 allows a tilt of about 2.5 degrees.
        if ((q * kUp).y < 0.999f) continue; // only upright boxes stand in the way
        const Vec3 c = t.transformPoint(o.center);
        const Vec3 half = 0.5f * glm::abs(o.size * t.lossyScale());
        // The walker's span from feet to head does not meet the box's height range, so it passes
        // under or over.
        if (feet.y + height < c.y - half.y || feet.y > c.y + half.y) continue;
        const Quat inv = glm::inverse(q);
        const Vec3 a = inv * (feet - c);
        // Uses out and not step, so each box sees the movement as the boxes before it left it.
        Vec3 b = inv * (feet + out - c);
        const float ex = half.x + radius, ez = half.z + radius;
        const auto inside = [&](const Vec3& p, float margin) {
            return std::abs(p.x) < ex - margin && std::abs(p.z) < ez - margin;
        };
        // A walker the box moved onto (a swinging leaf) may walk out of it;
        // one held at its face is not inside (the face is only a float away).
        if (inside(a, 0.01f) || !inside(b, 0)) continue;
        // Slide along the face it would cross.
        if (std::abs(a.x) - ex > std::abs(a.z) - ez) b.x = std::copysign(ex, a.x);
        else b.z = std::copysign(ez, a.z);
        // Back to world space. The vertical part is then restored, because a slight tilt of the
        // box would otherwise leak into it.
        out = q * (b - a);
        out.y = step.y;
    }
    return out;
}

// Works out the volume to cut, in the form carve expects. It is widened by the agent radius, since
// agents are moved as points on the mesh, and reaches down by the climb height while its top stays
// where it was.
Navigation::ObstacleShape Navigation::shapeOf(const NavMeshObstacle& o) const {
    const Transform& t = o.transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 c = t.transformPoint(o.center);
    const Vec3 size = glm::abs(o.size) * scale;
    const float r = settings_.agentRadius;
    const float climb = settings_.agentClimb;
    ObstacleShape s{};
    s.kind = o.shape;
    if (o.shape == NavMeshObstacleShape::Cylinder) {
        // Walkers keep their radius off it; the cut reaches down to the floor it stands on.
        s.radius = 0.5f * std::max(size.x, size.z) + r;
        s.height = size.y + climb;
        // With size.y 2, climb 0.4 and the centre at height 1, the cut starts at -0.4 and is 2.4
        // high, so it still ends at 2. Rotation is not used for a cylinder.
        s.a = c - Vec3(0, 0.5f * size.y + climb, 0);
        return s;
    }
    const Quat q = t.rotation();
    const Vec3 up = q * kUp;
    Vec3 half = 0.5f * size;
    if (up.y > 0.999f) {
        const Vec3 f = q * kForward;
        s.oriented = true;
        s.yaw = std::atan2(f.x, f.z);
        // Lowering the centre by half the climb and adding the same half to the extent moves only
        // the bottom: centre 1 and half height 1 with climb 0.4 become 0.8 and 1.2, which spans
        // -0.4 to 2.
        s.a = c - Vec3(0, 0.5f * climb, 0);
        s.b = half + Vec3(r, 0.5f * climb, r);
        return s;
    }
    // Tipped over: the upright box around it.
    Vec3 lo(1e30f), hi(-1e30f);
    // The three bits of i pick the signs of x, y and z: i = 5 is the corner at +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner =
            c + q * Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    s.a = lo - Vec3(r, climb, r);
    s.b = hi + Vec3(r, 0, r);
    return s;
}

// Needs a mesh. Returns 0 when the tile cache refuses the obstacle.
uint32_t Navigation::carve(const ObstacleShape& s) {
    if (s.kind == NavMeshObstacleShape::Cylinder) return mesh_->addCylinder(s.a, s.radius, s.height);
    if (s.oriented) return mesh_->addOrientedBox(s.a, s.b, s.yaw);
    return mesh_->addBox(s.a, s.b);
}

// Brings the cuts in line with the components, a limited number of changes per call. What does not
// fit waits for a later call, and a refused removal leaves its id in place to be tried again.
void Navigation::syncObstacles() {
    // One obstacle touches at most 8 tiles and the cache tracks 64 tiles a
    // batch: hand it a few changes at a time, and only once it is idle.
    if (!mesh_ || !mesh_->upToDate()) return;
    int budget = kObstacleChangesPerBatch;
    while (budget > 0 && !orphans_.empty()) {
        if (!mesh_->removeObstacle(orphans_.back())) return;
        orphans_.pop_back();
        --budget;
    }
    for (ObstacleEntry& e : obstacles_) {
        if (budget <= 0) return;
        NavMeshObstacle& o = *e.obstacle;
        // Must stay the same test as in obstaclesSettled; if they differed, updateObstaclesNow
        // could use up its rounds without settling.
        const bool want = o.carving && o.isActiveAndEnabled() && !o.gameObject().destroying();
        if (!want) {
            if (!e.id) continue;
            if (!mesh_->removeObstacle(e.id)) return;
            e.id = 0;
            --budget;
            continue;
        }
        if (e.id && e.unchangedSince(o)) continue;
        const ObstacleShape s = shapeOf(o);
        // The seen values are stored even when the move turns out too small to matter, while
        // e.shape stays the shape last cut. Small moves therefore add up: with a threshold of 0.1
        // and steps of 0.04, the third step recuts.
        e.seenStamp = o.transform().worldStamp();
        e.seenKind = o.shape;
        e.seenCenter = o.center;
        e.seenSize = o.size;
        if (e.id) {
            if (!reshaped(e, s)) continue;
            if (!mesh_->removeObstacle(e.id)) return;
            e.id = 0;
            // A moved obstacle counts twice, once for the removal and once for the new cut, so
            // four of them use up a full budget of 8.
            --budget;
        }
        // A refused cut leaves the id at 0 and costs no budget; the next call tries it again.
        e.id = carve(s);
        e.shape = s;
        if (e.id) --budget;
    }
}

// Compares with the shape last cut, not with the last one seen. A negative moveThreshold counts as
// 0.
bool Navigation::reshaped(const ObstacleEntry& e, const ObstacleShape& s) const {
    const float moved = std::max(glm::distance(s.a, e.shape.a), glm::distance(s.b, e.shape.b));
    // The remainder takes the short way round the circle: yaws of 3.1 and -3.1 are about 0.08
    // apart, not 6.2.
    const float turned = std::abs(std::remainder(s.yaw - e.shape.yaw, 6.2831853f));
    return s.kind != e.shape.kind || s.oriented != e.shape.oriented ||
           moved > std::max(0.0f, e.obstacle->moveThreshold) || turned > 0.05f ||
           std::abs(s.radius - e.shape.radius) > 1e-3f || std::abs(s.height - e.shape.height) > 1e-3f;
}

// True when another syncObstacles would change nothing. Moves below the threshold count as
// settled, and so does having no mesh.
bool Navigation::obstaclesSettled() const {
    if (!mesh_) return true;
    if (!mesh_->upToDate() || !orphans_.empty()) return false;
    for (const ObstacleEntry& e : obstacles_) {
        const NavMeshObstacle& o = *e.obstacle;
        const bool want = o.carving && o.isActiveAndEnabled() && !o.gameObject().destroying();
        if (want != (e.id != 0)) return false;
        if (want && !e.unchangedSince(o) && reshaped(e, shapeOf(o))) return false;
    }
    return true;
}

void Navigation::updateObstaclesNow() {
    if (!mesh_) return;
    // A cut that keeps being refused would never settle, so the rounds are capped: 20 obstacles
    // and 2 orphans give at most 30.
    const size_t rounds = obstacles_.size() + orphans_.size() + 8;
    for (size_t i = 0; i < rounds && !obstaclesSettled(); ++i) {
        syncObstacles();
        // Finishes the batch before the next round, since syncObstacles does nothing while the
        // mesh has work left.
        mesh_->updateAll();
    }
}

// ---- agents -----------------------------------------------------------------------

void Navigation::addAgent(NavMeshAgent& a) {
    if (a.gameObject().isTemplate()) return;
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    a.nav_ = this;
}

void Navigation::removeAgent(NavMeshAgent& a) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
    a.nav_ = nullptr;
}

// Obstacles go first, so that agents step on the mesh as it stands after this step's rebuilds.
// Tiles beyond the limit are left for the next step, and new obstacle changes wait until they are
// done.
void Navigation::fixedStep(float dt) {
    if (mesh_) {
        syncObstacles();
        mesh_->update(kTileBuildsPerStep);
    }
    // Loops over a copy, because a step may lead to addAgent or removeAgent, which would
    // invalidate iterators into agents_.
    for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_))
        if (a->isActiveAndEnabled()) engine_.guarded(a, "navigation step", [&] { a->navStep(dt); });
}

} // namespace morva
