/*
 * Checks where a scene's navigation mesh comes from: a new build, the cache folder, a file among
 * the assets, or memory. loadWith() uses a fresh world each time, so a repeated load can only
 * profit from what is on disk; the memory test loads twice in one world instead. The build report
 * tells the source and what reading the cache found. Whatever state a stored file is in, the load
 * must end with a usable mesh.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "NavTestSupport.h"

namespace morva {
namespace {

using navtest::NavWorld;
using navtest::TempDir;
namespace fs = std::filesystem;

using Source = NavBuildReport::Source;

// Binary mode keeps every byte as it is. A file that cannot be opened gives an empty vector.
std::vector<char> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeAll(const fs::path& p, const std::vector<char>& bytes) {
    // Truncating matters because a damaged version can be shorter than the file it replaces.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Loads the floor scene in a fresh engine using dir as cache; returns the build report.
NavBuildReport loadWith(const fs::path& dir, const std::string& scene = navtest::kFloorBox,
                        float* pathLength = nullptr) {
    // The report is returned by value, so it outlives this world.
    NavWorld w(dir);
    w.load(scene);
    // The path length lets callers compare two meshes by how they behave, not just by their
    // counts.
    if (pathLength) *pathLength = w.nav->findPath({-4, 0, 0}, {4, 0, 0}).length();
    return w.nav->lastBuild();
}

TEST(NavCache, SecondLoadUsesTheStoredMesh) {
    TempDir dir;
    float built = 0, cached = 0;
    const NavBuildReport first = loadWith(dir.path, navtest::kFloorBox, &built);
    EXPECT_EQ(first.source, Source::Built);
    EXPECT_EQ(first.cacheRead, NavCacheRead::Missing);
    EXPECT_TRUE(first.cacheWritten);
    EXPECT_TRUE(fs::exists(dir.path / "NavFloorBox.navmesh"));

    // A new world has nothing in memory, so a hit here proves that the file was read.
    const NavBuildReport second = loadWith(dir.path, navtest::kFloorBox, &cached);
    EXPECT_EQ(second.source, Source::DiskCache);
    EXPECT_EQ(second.cacheRead, NavCacheRead::Hit);
    EXPECT_EQ(second.polygons, first.polygons);
    EXPECT_EQ(second.tileLayers, first.tileLayers);
    EXPECT_FLOAT_EQ(cached, built);
}

TEST(NavCache, DamagedFileIsRebuiltNeverTrusted) {
    TempDir dir;
    loadWith(dir.path);
    // Named after the scene's own name, not its file, so changed copies of the scene share this
    // cache file.
    const fs::path file = dir.path / "NavFloorBox.navmesh";
    const std::vector<char> good = readAll(file);
    // The cases below cut 100 bytes off or keep only 40, so the file must be long enough for that
    // to shorten it.
    ASSERT_GT(good.size(), 200u);

    struct Case {
        const char* what;
        std::function<std::vector<char>(std::vector<char>)> damage;
    } cases[] = {
        {"one flipped byte in a layer",
         [](std::vector<char> b) {
             // XOR with a nonzero value is sure to change the byte, whatever it was.
             b[b.size() / 2] ^= 0x5a;
             return b;
         }},
        {"cut short",
         [](std::vector<char> b) {
             b.resize(b.size() - 100);
             return b;
         }},
        {"only the header",
         [](std::vector<char> b) {
             b.resize(40);
             return b;
         }},
        {"empty", [](std::vector<char>) { return std::vector<char>{}; }},
        {"wrong magic",
         [](std::vector<char> b) {
             b[0] = 'X';
             return b;
         }},
        {"junk appended",
         [](std::vector<char> b) {
             // The original bytes are all intact here; extra length alone must count as damage.
             b.insert(b.end(), 16, char(0));
             return b;
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from the good bytes, so damage does not add up.
        writeAll(file, c.damage(good));
        const NavBuildReport r = loadWith(dir.path);
        EXPECT_EQ(r.cacheRead, NavCacheRead::Damaged) << c.what;
        EXPECT_EQ(r.source, Source::Built) << c.what;
        EXPECT_GT(r.polygons, 0) << c.what;
        // The rebuilt mesh replaced the damaged file.
        EXPECT_EQ(readAll(file), good) << c.what;
        EXPECT_EQ(loadWith(dir.path).source, Source::DiskCache) << c.what;
    }
}

TEST(NavCache, ChangedSceneOrSettingsMakeTheFileStale) {
    TempDir dir;
    loadWith(dir.path);
    // The same scene with the box moved, then with another agent radius.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(navtest::kFloorBox));
    doc["objects"][1]["position"] = {2, 1, 0};
    const fs::path moved = dir.path / "moved.json";
    std::ofstream(moved) << doc.dump();
    nlohmann::json wider = nlohmann::json::parse(std::ifstream(navtest::kFloorBox));
    wider["navigation"]["agentRadius"] = 0.4;
    const fs::path widerFile = dir.path / "wider.json";
    std::ofstream(widerFile) << wider.dump();

    // Both copies keep the scene's name and so use one cache file. The moved box finds the
    // original's mesh, and the wider radius then finds the mesh of the moved box: stale each time,
    // rebuilt, and a hit on the next load.
    for (const fs::path& scene : {moved, widerFile}) {
        const NavBuildReport r = loadWith(dir.path, scene.string());
        EXPECT_EQ(r.cacheRead, NavCacheRead::Stale) << scene;
        EXPECT_EQ(r.source, Source::Built) << scene;
        EXPECT_EQ(loadWith(dir.path, scene.string()).source, Source::DiskCache) << scene;
    }
    // Switched off in the scene: neither read nor written.
    nlohmann::json off = nlohmann::json::parse(std::ifstream(navtest::kFloorBox));
    off["navigation"]["cache"] = false;
    // With the old name the file from the earlier loads would still be there and hide whether this
    // load wrote one.
    off["name"] = "NavNoCache";
    const fs::path offFile = dir.path / "off.json";
    std::ofstream(offFile) << off.dump();
    EXPECT_EQ(loadWith(dir.path, offFile.string()).source, Source::Built);
    EXPECT_FALSE(fs::exists(dir.path / "NavNoCache.navmesh"));
}

// A mesh built with the project sits among the assets (navmesh/NAME.navmesh):
// it serves the first start already, with no cache folder at all, and only
// while it matches the scene; otherwise the mesh is built as before.
TEST(NavCache, MeshBuiltWithTheProjectServesWhileItMatches) {
    TempDir made;
    loadWith(made.path);
    const std::vector<char> good = readAll(made.path / "NavFloorBox.navmesh");
    // The same scene with the box moved: its own mesh is stale for the original.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(navtest::kFloorBox));
    doc["objects"][1]["position"] = {2, 1, 0};
    const fs::path moved = made.path / "moved.json";
    std::ofstream(moved) << doc.dump();
    // A folder of its own, because both meshes have the same file name and the second would
    // overwrite the first.
    TempDir other;
    loadWith(other.path, moved.string());
    const std::vector<char> stale = readAll(other.path / "NavFloorBox.navmesh");

    struct Case {
        const char* what;
        std::vector<char> file;
        Source source;
        NavCacheRead read;
    } cases[] = {
        {"the scene's own", good, Source::Prebuilt, NavCacheRead::Hit},
        {"made from a house changed since", stale, Source::Built, NavCacheRead::Missing},
        {"damaged", std::vector<char>(good.begin(), good.begin() + 200), Source::Built, NavCacheRead::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir assets;
        fs::create_directories(assets.path / Navigation::kPrebuiltFolder);
        writeAll(assets.path / Navigation::kPrebuiltFolder / "NavFloorBox.navmesh", c.file);
        NavWorld w; // no cache folder: a headless start
        // The root must be added before the load, since the mesh is looked up while the scene
        // loads.
        w.engine.assets().addRoot(assets.path);
        w.load(navtest::kFloorBox);
        EXPECT_EQ(w.nav->lastBuild().source, c.source);
        EXPECT_EQ(w.nav->lastBuild().cacheRead, c.read);
        EXPECT_GT(w.nav->lastBuild().polygons, 0);
        EXPECT_NEAR(w.nav->findPath({-4, 0, 0}, {4, 0, 0}).length(), 8, 1.5f);
    }
}

TEST(NavCache, ReloadingTheSameSceneReusesTheMeshInMemory) {
    NavWorld w; // no cache folder
    w.load(navtest::kFloorBox);
    EXPECT_EQ(w.nav->lastBuild().source, Source::Built);
    // The same world again: with no cache folder, only the mesh kept in memory can save a new
    // build.
    w.load(navtest::kFloorBox);
    EXPECT_EQ(w.nav->lastBuild().source, Source::MemoryCache);
    EXPECT_TRUE(w.nav->hasMesh());
    // The walker of the new scene is on the new mesh.
    EXPECT_TRUE(w.agent("Walker").isOnNavMesh());
    EXPECT_TRUE(w.agent("Walker").setDestination({5, 0, 0}));
}

TEST(NavCache, FileNamesComeOnlyFromSafeCharacters) {
    struct Case {
        const char* scene;
        // Characters such as dots, slashes and spaces each become one underscore: "../../" is six
        // characters and gives six. An empty name falls back to "scene".
        const char* file;
    } cases[] = {
        {"Scene", "Scene.navmesh"}, {"../../etc/passwd", "______etc_passwd.navmesh"},
        {"/abs", "_abs.navmesh"},   {"", "scene.navmesh"},
        {"Hus 2", "Hus_2.navmesh"},
    };
    for (const Case& c : cases) EXPECT_EQ(NavMeshCache::fileNameFor(c.scene), c.file) << c.scene;
}

TEST(NavCache, UnwritableFolderStillGivesAMesh) {
    TempDir dir;
    // A plain file stands where a folder is needed, so creating "sub" below it fails whatever
    // rights the user has.
    const fs::path blocker = dir.path / "file";
    std::ofstream(blocker) << "not a folder";
    const NavBuildReport r = loadWith(blocker / "sub");
    EXPECT_EQ(r.source, Source::Built);
    // The failed write shows only in this flag; the mesh just built is used all the same.
    EXPECT_FALSE(r.cacheWritten);
    EXPECT_GT(r.polygons, 0);
}

} // namespace
} // namespace morva
