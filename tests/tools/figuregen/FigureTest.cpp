// Morva's figure: the committed scene is what the generator writes, and her
// skinned body follows her bones as her clips move them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "figuregen/Figure.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"

using namespace morva;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFigureScene = "assets/scenes/look/MorvaFigure.json";

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Morva as her scene file makes her, without the house: the object the
// figure hangs on, her head, and her clip player.
struct FigureWorld {
    fs::path dir = fs::temp_directory_path() / ("morva-figure-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    FigureWorld() {
        fs::create_directories(dir / "look");
        fs::copy_file(kFigureScene, dir / "look" / "MorvaFigure.json", fs::copy_options::overwrite_existing);
        std::ofstream(dir / "Figure.json") << R"({"include": ["Base.json", "look/MorvaFigure.json"]})";
        std::ofstream(dir / "Base.json") << R"({"objects": [{"name": "MorvaParent", "children": [
            {"name": "Morva", "components": [{"type": "Animation"}], "children": [{"name": "Head"}]}]}]})";
        engine->assets() = Assets::standard("/proc/self/exe");
        engine->addService(std::make_unique<AnimationSystem>(*engine));
        engine->loadSceneNow((dir / "Figure.json").string());
    }
    ~FigureWorld() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    GameObject& morva() { return *engine->findAny("Morva"); }
    GameObject& bone(const std::string& name) {
        if (name == "Head") return *morva().findChild("Head");
        return *morva().findDescendant(figuregen::bonePath(figuregen::boneIndex(name)));
    }
    SkinnedMeshRenderer& body() { return morva().findChild("Body")->requireComponent<SkinnedMeshRenderer>(); }
};

float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

} // namespace

TEST(MorvaFigure, CommittedSceneIsWhatTheGeneratorWrites) {
    const std::string committed = slurp(kFigureScene);
    ASSERT_FALSE(committed.empty()) << kFigureScene << " is missing";
    EXPECT_TRUE(committed == figuregen::figureScene().dump(1) + "\n")
        << kFigureScene << " differs from the generator's output: edit tools/figuregen and build the target figure";
}

TEST(MorvaFigure, BindPoseLeavesTheBodyAsModelledAndEveryBoneAtItsJoint) {
    FigureWorld w;
    SkinnedMeshRenderer& body = w.body();
    ASSERT_TRUE(body.meshData()) << "the generated body meshes/morva.skin did not load";
    const SkinnedMeshData& mesh = *body.meshData();
    ASSERT_EQ(mesh.bones.size(), figuregen::skeleton().size());
    std::vector<Mat4> palette;
    body.skinMatrices(palette);
    ASSERT_EQ(palette.size(), mesh.bones.size());
    for (size_t i = 0; i < mesh.bones.size(); ++i) {
        SCOPED_TRACE(mesh.bones[i].name);
        // The joint the mesh was bound at is where the scene puts the bone.
        const Vec3 joint = Vec3(glm::inverse(mesh.bones[i].inverseBind)[3]);
        EXPECT_LT(distance(w.bone(mesh.bones[i].name).transform().position(), joint), 1e-4f);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(palette[i][c][r], c == r ? 1.0f : 0.0f, 1e-4f);
    }
    // The figure stands on the floor, upright, as tall as her rules have her.
    EXPECT_NEAR(mesh.bounds.min.y, 0, 0.03f);
    EXPECT_GT(mesh.bounds.max.y, 2.25f);
    EXPECT_LT(mesh.bounds.max.y, 2.45f);
}

TEST(MorvaFigure, AClipFramePutsTheJointsWhereTheClipSaysAndTheBodyFollows) {
    // A key of each clip: the joints the engine's clip player and transforms
    // give, against the generator's own pose at that time.
    const struct {
        const char* clip;
        int key;
    } cases[] = {{"Walk", 3}, {"Walk", 9}, {"idle", 4}, {"Hit", 4}, {"lookBed", 10}, {"arrowHit", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " key " + std::to_string(c.key));
        FigureWorld w;
        const figuregen::ClipDef* def = nullptr;
        for (const auto& d : figuregen::clips())
            if (d.name == c.clip) def = &d;
        ASSERT_TRUE(def);
        const float t = def->length * float(c.key) / float(def->keys);
        Animation& anim = w.morva().requireComponent<Animation>();
        ASSERT_TRUE(anim.play(c.clip));
        w.engine->frame(1.0f / 60);
        anim.setClipNormalizedTime(c.clip, t / def->length);
        w.engine->frame(0);
        const std::vector<Mat4> expected = figuregen::solve(def->pose(t));
        for (const char* joint : {"Hips", "ShinL", "FootR", "HandR", "FingersL", "Head"}) {
            SCOPED_TRACE(joint);
            const Vec3 want = Vec3(expected[static_cast<size_t>(figuregen::boneIndex(joint))][3]);
            EXPECT_LT(distance(w.bone(joint).transform().position(), want), 2e-3f);
        }
        // Every vertex held by one bone alone goes where that bone takes it:
        // as far from the bone as it was bound, and the fingertips off the bind pose.
        SkinnedMeshRenderer& body = w.body();
        const SkinnedMeshData& mesh = *body.meshData();
        std::vector<Mat4> palette;
        body.skinMatrices(palette);
        size_t checked = 0;
        for (size_t v = 0; v < mesh.positions.size(); ++v) {
            if (mesh.weights[v].x < 0.999f) continue;
            const size_t b = mesh.joints[v][0];
            const Vec3 joint = Vec3(glm::inverse(mesh.bones[b].inverseBind)[3]);
            const Vec3 skinned = Vec3(palette[b] * Vec4(mesh.positions[v], 1));
            const Vec3 boneNow = w.bone(mesh.bones[b].name).transform().position();
            ASSERT_NEAR(distance(skinned, boneNow), distance(mesh.positions[v], joint), 1e-3f) << "vertex " << v;
            ++checked;
        }
        EXPECT_GT(checked, 500u);
    }
}
