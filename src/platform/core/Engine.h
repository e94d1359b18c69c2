#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"

namespace morva {

class SettingsStore;
class Behaviour;

struct EngineOptions {
    uint64_t seed = 1;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool verbose = false;
    bool headless = true;
};

// One running game: its objects, services, clock, random source and scene.
// Nothing in it is global, so tests can run several side by side.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& options() const { return options_; }

    // ---- services -------------------------------------------------------
    template <class S> S& addService(std::unique_ptr<S> s) {
        S& ref = *s;
        serviceIndex_[std::type_index(typeid(S))] = s.get();
        services_.push_back(std::move(s));
        return ref;
    }
    template <class S> S* findService() const {
        auto it = serviceIndex_.find(std::type_index(typeid(S)));
        return it == serviceIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }
    template <class S> S& service() const {
        if (S* s = findService<S>()) return *s;
        throw MissingReference("engine has no service " + readableTypeName(typeid(S)));
    }
    const std::vector<std::unique_ptr<Service>>& services() const { return services_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s);
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Assets& assets() { return assets_; }
    const Assets& assets() const { return assets_; }
    SettingsStore& settings() const;
    void setSettings(std::unique_ptr<SettingsStore> s);
    bool hasSettings() const { return settings_ != nullptr; }

    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int w, int h) {
        screenW_ = w;
        screenH_ = h;
    }

    // ---- objects --------------------------------------------------------
    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
    // An active object with exactly this name, first in creation order.
    GameObject* find(const std::string& name) const;
    // Also inactive ones; "A/B" walks from a root. For tools and scripts.
    GameObject* findAny(const std::string& nameOrPath) const;
    std::vector<GameObject*> findWithTag(const std::string& tag) const;
    GameObject* findWithTagFirst(const std::string& tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : objects_)
            if (!o->destroying() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    GameObject* findTemplate(const std::string& name) const;
    // Copies an object or template (with its children); the copy is named
    // "<name>(Clone)" and references inside the copied tree point into the copy.
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation);
    void destroy(GameObject& obj, float delaySeconds = 0);
    void destroy(Component& c);
    void dontDestroyOnLoad(GameObject& root);
    const std::vector<GameObject*>& objects() const { return objects_; } // creation order
    std::vector<GameObject*> roots() const;
    GameObject* resolve(uint32_t index, uint32_t generation) const;

    // ---- scenes -----------------------------------------------------------
    // Takes effect at the end of the current frame.
    void loadScene(const std::string& nameOrPath);
    // Loads now (start-up, tests); throws SceneError and leaves the engine as it was.
    void loadSceneNow(const std::string& nameOrPath);
    const std::string& sceneName() const { return sceneName_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    std::filesystem::path scenePath(const std::string& nameOrPath) const;

    // ---- frame ------------------------------------------------------------
    void frame(float dt);
    bool paused() const { return paused_; }
    void setPaused(bool p); // window in the background: no time passes
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Runs f as one call of component c: a MissingReference (or any other
    // exception) abandons that call only. Returns false when it failed.
    template <class F> bool guarded(const Component* c, const char* what, F&& f) {
        try {
            f();
            return true;
        } catch (const MissingReference& e) {
            reportFailure(c, what, e.what());
            return false;
        } catch (const std::exception& e) {
            // Not the game's usual missing reference: a setting that could not
            // be stored, a bug. Still only that call stops, but it is said.
            reportFailure(c, what, e.what(), true);
            return false;
        }
    }
    // Counts a stopped call; prints it with --verbose, and an unexpected
    // error (loud) once per distinct message in any case.
    void reportFailure(const Component* c, const char* what, const std::string& message, bool loud = false);
    size_t failureCount() const { return failures_; }
    void setVerbose(bool v) { options_.verbose = v; }
    bool verbose() const { return options_.verbose; }
    std::function<void(const std::string&)> failureSink; // --trace sees failures here
    std::function<void(const std::string&)> traceSink;   // --trace: behaviours say why they changed state

    // ---- used by GameObject / Component / loader --------------------------
    void activationChanged(GameObject& root);
    void enabledChanged(Component& c);
    // Moves whenever objects or components come or go, switch on or off, or
    // change parent: what mirrors the scene's make-up (the interface layout)
    // is redone only when it moved, not looked over every frame.
    uint64_t structureStamp() const { return structureStamp_; }
    void finishBuilt(const std::vector<GameObject*>& created, bool sceneLoad); // onCreated + activation
    void discardUnbuilt(const std::vector<GameObject*>& created);              // rollback of a failed build
    void registerTemplate(GameObject& root);
    // Copies a tree (objects, components, field values) under parent, not yet
    // live, recording original -> copy in map; references inside the tree
    // still name the originals until remapClone points them into the copy.
    // Call under a BuildGuard. makeObject, when set, makes each copied object
    // (the scene loader counts them); copied hears each component copy.
    using CloneMap = std::unordered_map<const GameObject*, GameObject*>;
    struct CloneHooks {
        std::function<GameObject&(const std::string& name, GameObject* parent)> makeObject;
        std::function<void(const Component& original, Component& copy)> copied;
    };
    GameObject& cloneTree(const GameObject& src, GameObject* parent, CloneMap& map, const CloneHooks& hooks = {});
    static void remapClone(const CloneMap& map);
    void renamed(GameObject& obj, const std::string& oldName);
    struct BuildGuard {
        explicit BuildGuard(Engine& e) : e_(e) { ++e_.building_; }
        ~BuildGuard() { --e_.building_; }
        Engine& e_;
    };

private:
    friend class GameObject;
    void runActivation(GameObject& obj, bool parentActive);
    // Brings a component's calls in step with its object: awake when first
    // active, then onEnable or onDisable as it goes live or not.
    void syncLife(Component& c, bool active);
    // A component's end: switched off, its sequences stopped, onDestroy if it
    // ever woke, and every service lets go of it.
    void teardown(Component& c);
    void destroyNow(GameObject& obj);
    void destroyTrees(const std::vector<GameObject*>& roots);
    void unindexNames(const std::unordered_set<GameObject*>& gone);
    void processDestroys();
    void processSceneLoad();
    void unloadScene(const std::unordered_set<GameObject*>& keep = {});
    void rebuildTickList();
    template <class F> void forEachLive(std::vector<Component*>& list, const char* what, F&& f);

    EngineOptions options_;
    Time time_;
    Random random_;
    Scheduler scheduler_;
    Assets assets_;
    std::unique_ptr<SettingsStore> settings_;
    std::vector<std::unique_ptr<Service>> services_;
    std::unordered_map<std::type_index, Service*> serviceIndex_;

    struct Slot {
        std::unique_ptr<GameObject> obj;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> objects_; // live scene objects, creation order
    // Scene objects by name, each list in creation order: lookups by name are
    // what behaviours do most.
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    uint64_t nextSerial_ = 1;
    void indexName(GameObject& o);
    void unindexName(GameObject& o, const std::string& name);
    std::vector<GameObject*> templates_;
    struct SlotId {
        uint32_t index;
        uint32_t generation;
    };
    std::vector<SlotId> toDestroy_;
    struct Delayed {
        uint32_t index;
        uint32_t generation;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<Component*> componentsToDestroy_;

    // Live components by pass: all that still await their start, and those
    // whose class has an update, fixed update or late update of its own.
    std::vector<Component*> startList_, updateList_, fixedList_, lateList_;
    bool tickDirty_ = true;
    uint64_t structureStamp_ = 1;
    void structureChanged() {
        tickDirty_ = true;
        ++structureStamp_;
    }
    int building_ = 0;
    double fixedAccumulator_ = 0;

    std::string sceneName_;
    std::string pendingScene_;
    std::unordered_set<std::string> saidAloud_;
    bool paused_ = false;
    bool quitRequested_ = false;
    size_t failures_ = 0;
    int screenW_ = 1280, screenH_ = 720;
};

} // namespace morva
