/*
 * Assembles the engine for a run and gives scripts a way to act on it. makeGameEngine turns the
 * parsed options into engine options, sets the assets and the settings store, and then calls
 * addGameServices, so both are in place when the services are constructed. The engine takes
 * ownership of the services, and the rest of the code looks them up through it. GameHost passes a
 * script's finger, key and button commands on to them, and answers with an empty string or a
 * reason. validateScenes needs just the engine's assets.
 */
#include "runner/Game.h"

#include <cstdio>
#include <cstdlib>

#include "app/StoredSettings.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/AppServices.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScreenTexture.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiService.h"

namespace morva {

// Built on the first call and shared from then on, so callers may keep the reference.
// validateScenes also makes file names of these: "Menu" is looked up as scenes/Menu.json.
const std::vector<std::string>& gameScenes() {
    static const std::vector<std::string> scenes{"Splash", "Menu", "Scene", "EndScene"};
    return scenes;
}

void addGameServices(Engine& engine, bool headless, const std::filesystem::path& navCache) {
    // Order matters where services read each other in the same hook: input
    // first (touches for the frame), then the UI that routes them.
    engine.addService(std::make_unique<Input>(engine));
    engine.addService(std::make_unique<UiService>(engine));
    engine.addService(std::make_unique<PhysicsWorld>(engine));
    NavigationOptions nav;
    // Headless runs stay free of outside state unless a cache is asked for.
    nav.cacheDir = !navCache.empty() ? navCache : headless ? std::filesystem::path() : Navigation::defaultCacheDir();
    engine.addService(std::make_unique<Navigation>(engine, nav));
    engine.addService(std::make_unique<AnimationSystem>(engine));
    engine.addService(std::make_unique<AudioSystem>(engine));
    auto& app = engine.addService(std::make_unique<AppServices>(engine));
    app.setRecordOnly(headless);
    auto& renderer = engine.addService(std::make_unique<Renderer>(engine));
    // The renderer pulls the draw list through this callback by reference, with no copy. The
    // lambda holds a raw pointer to a service the engine owns, so the UI service must be added
    // before this lookup and must still exist when the renderer calls.
    UiService* ui = engine.findService<UiService>();
    renderer.setUiSource([ui]() -> const UiDrawList& { return ui->drawList(); });
}

std::unique_ptr<Engine> makeGameEngine(const Options& o, const char* argv0) {
    EngineOptions eo;
    eo.seed = o.seed;
    eo.screenWidth = o.screenWidth;
    eo.screenHeight = o.screenHeight;
    eo.verbose = o.verbose;
    // Checking scene files needs no window or sound card.
    const bool headless = o.headless || o.validate;
    eo.headless = headless;
    auto engine = std::make_unique<Engine>(eo);
    // Roots are added in search order, with the command line's folder ahead of the standard ones,
    // so its files take the place of the game's own.
    Assets assets;
    if (!o.assetsDir.empty()) assets.addRoot(o.assetsDir);
    const Assets standard = Assets::standard(argv0);
    for (auto& r : standard.roots()) assets.addRoot(r);
    engine->assets() = assets;
    // Checking files reads no settings: opening the store could move a
    // damaged settings file aside.
    if (!o.validate) {
        const auto dir =
            o.settingsDir.empty() ? SettingsStore::defaultDirectory() : std::filesystem::path(o.settingsDir);
        engine->setSettings(std::make_unique<SettingsStore>(dir));
    }
    addGameServices(*engine, headless);
    if (auto* r = engine->findService<Renderer>()) {
        if (o.render) r->setRenderEveryFrame(true);
        // The display settings hold for every scene; the options screen changes them live.
        if (engine->hasSettings()) {
            const StoredSettings stored(engine->settings());
            r->setBrightness(stored.brightness());
            r->setShowFrameTime(stored.showFrameTime());
        }
    }
    return engine;
}

namespace {

class GameHost : public ScriptHost {
public:
    explicit GameHost(Engine& e) : e_(e) {}
    void fingerDown(int id, Vec2 p) override { e_.service<Input>().fingerDown(id, p); }
    void fingerMove(int id, Vec2 p) override { e_.service<Input>().fingerMove(id, p); }
    void fingerUp(int id) override { e_.service<Input>().fingerUp(id); }
    void key(const std::string& k, bool down) override { e_.service<Input>().key(k, down); }

    // Answers "" when the press went through, else a reason, which the script's press command
    // turns into a failed expectation. An inactive object is turned down first, then one with
    // neither a Selectable nor a ScreenTexture, and last a press that the UI service refused.
    std::string press(GameObject& obj) override {
        if (!obj.activeInHierarchy()) return "\"" + obj.path() + "\" is not active";
        const bool usable = obj.getComponent<Selectable>() || obj.getComponent<ScreenTexture>();
        if (!usable) return "\"" + obj.path() + "\" has no button";
        // Down, up and click as a finger gives them, so hold-to-act buttons see the press too.
        if (e_.service<UiService>().press(obj)) return "";
        return "\"" + obj.path() + "\" is not " + (obj.getComponent<Selectable>() ? "interactable" : "on screen");
    }
    // The script finds the component by type name and hands it over as the base type, so the cast
    // decides whether it is a drop-down.
    std::string choose(Component& c, int index) override {
        auto* d = dynamic_cast<Dropdown*>(&c);
        if (!d) return "not a drop-down";
        return d->choose(index) ? "" : "the drop-down refused entry " + std::to_string(index);
    }
    std::string toggle(Component& c, bool on) override {
        auto* t = dynamic_cast<Toggle*>(&c);
        if (!t) return "not a toggle";
        return t->setOn(on) ? "" : "the toggle refused";
    }
    std::string screenshot(const std::string& file) override {
        auto* r = e_.findService<Renderer>();
        if (!r) return "no renderer";
        return r->screenshot(file) ? "" : r->lastError();
    }
    // An object with an agent needs both steps: the transform takes position and rotation, and
    // warp tells the agent of the jump.
    void place(GameObject& obj, const Vec3& p, const Quat& rot) override {
        obj.transform().setPosition(p);
        obj.transform().setRotation(rot);
        if (auto* agent = obj.getComponent<NavMeshAgent>()) agent->warp(p);
    }

private:
    Engine& e_;
};

} // namespace

std::unique_ptr<ScriptHost> makeScriptHost(Engine& engine) { return std::make_unique<GameHost>(engine); }

// A game scene missing from the assets ends the run before a single file is checked, while
// problems inside files are gathered over the whole list. Two files with 0 and 3 messages print
// one "ok" line on stdout and three lines on stderr, and give 2.
int validateScenes(const std::vector<std::string>& files, const Engine& engine) {
    std::vector<std::string> list = files;
    if (list.empty())
        for (const auto& name : gameScenes()) {
            auto p = engine.assets().find("scenes/" + name + ".json");
            if (!p) {
                std::fprintf(stderr, "scene \"%s\": not found in the assets\n", name.c_str());
                return 2;
            }
            list.push_back(p->string());
        }
    int problems = 0;
    for (const auto& f : list) {
        auto msgs = SceneLoader::validate(f, engine.assets());
        for (auto& m : msgs) std::fprintf(stderr, "%s\n", m.c_str());
        problems += static_cast<int>(msgs.size());
        if (msgs.empty()) std::printf("%s: ok\n", f.c_str());
    }
    return problems ? 2 : 0;
}

} // namespace morva
