#include "runner/Game.h"

#include <cstdio>

#include "platform/core/SceneLoader.h"
#include "platform/store/SettingsStore.h"

namespace morva {

std::unique_ptr<Engine> makeGameEngine(const Options& o, const char* argv0) {
    EngineOptions eo;
    eo.seed = o.seed;
    eo.screenWidth = o.screenWidth;
    eo.screenHeight = o.screenHeight;
    eo.verbose = o.verbose;
    eo.headless = o.headless;
    auto engine = std::make_unique<Engine>(eo);
    Assets assets;
    if (!o.assetsDir.empty()) assets.addRoot(o.assetsDir);
    const Assets standard = Assets::standard(argv0);
    for (auto& r : standard.roots()) assets.addRoot(r);
    engine->assets() = assets;
    const auto dir = o.settingsDir.empty() ? SettingsStore::defaultDirectory() : std::filesystem::path(o.settingsDir);
    engine->setSettings(std::make_unique<SettingsStore>(dir));
    return engine;
}

namespace {

class GameHost : public ScriptHost {
public:
    explicit GameHost(Engine& e) : e_(e) {}
    void fingerDown(int, Vec2) override { unavailable("touch input"); }
    void fingerMove(int, Vec2) override { unavailable("touch input"); }
    void fingerUp(int) override { unavailable("touch input"); }
    void key(const std::string&, bool) override { unavailable("keys"); }
    std::string press(GameObject&) override { return "buttons are not available in this build"; }
    std::string choose(Component&, int) override { return "drop-downs are not available in this build"; }
    std::string toggle(Component&, bool) override { return "toggles are not available in this build"; }
    std::string screenshot(const std::string&) override { return "rendering is not available in this build"; }
    void place(GameObject& obj, const Vec3& p, const Quat& r) override {
        obj.transform().setPosition(p);
        obj.transform().setRotation(r);
    }

private:
    [[noreturn]] static void unavailable(const char* what) {
        throw std::runtime_error(std::string(what) + " are not available in this build");
    }
    Engine& e_;
};

}  // namespace

std::unique_ptr<ScriptHost> makeScriptHost(Engine& engine) { return std::make_unique<GameHost>(engine); }

int validateScenes(const std::vector<std::string>& files, const Engine& engine) {
    std::vector<std::string> list = files;
    if (list.empty())
        for (const auto& name : Engine::buildScenes()) {
            auto p = engine.assets().find("scenes/" + name + ".json");
            if (!p) {
                std::fprintf(stderr, "scene \"%s\": not found in the assets\n", name.c_str());
                return 2;
            }
            list.push_back(p->string());
        }
    int problems = 0;
    for (const auto& f : list) {
        auto msgs = SceneLoader::validate(f);
        for (auto& m : msgs) std::fprintf(stderr, "%s\n", m.c_str());
        problems += static_cast<int>(msgs.size());
        if (msgs.empty()) std::printf("%s: ok\n", f.c_str());
    }
    return problems ? 2 : 0;
}

} // namespace morva
