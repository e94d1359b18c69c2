/*
 * Owns the game objects and drives them through creation, activation, frame calls, destruction and
 * scene changes. Objects sit in numbered slots whose generation rises when they are freed, so an
 * old handle stops resolving. While a copy or scene is being built, activation is held back;
 * finishBuilt then announces the new objects and wakes them. Hooks may change the object tree
 * while lists are being walked, so tick lists are rebuilt on demand and ordinary destroys wait for
 * the end of the frame, as do scene loads.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unordered_set>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/store/SettingsStore.h"

namespace morva {

Engine::Engine(EngineOptions options)
    : options_(options), random_(options.seed), scheduler_(*this), screenW_(options.screenWidth),
      screenH_(options.screenHeight) {}

Engine::~Engine() {
    // Sequences go first, so none is left to resume on an object that is being torn down.
    scheduler_.stopAll();
    // Tear down objects before services, so components can still unregister.
    destroyTrees(roots());
    // Passed as a copy, since destroyTrees takes its list by reference and also erases from
    // templates_.
    destroyTrees(std::vector<GameObject*>(templates_));
    services_.clear();
}

void Engine::setTimeScale(float s) {
    // Negative scales become 0. At 0 the scaled time stands still and no new fixed steps build up,
    // but frame still calls update, with a deltaTime of 0.
    time_.timeScale = std::max(0.0f, s);
    for (auto& svc : services_) svc->timeScaleChanged(time_.timeScale);
}

SettingsStore& Engine::settings() const {
    if (!settings_) throw MissingReference("engine has no settings store");
    return *settings_;
}

void Engine::setSettings(std::unique_ptr<SettingsStore> s) { settings_ = std::move(s); }

void Engine::setPaused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    for (auto& svc : services_) svc->pausedChanged(p);
}

// ---- objects ----------------------------------------------------------------

GameObject& Engine::createObject(const std::string& name, GameObject* parent) {
    uint32_t index;
    // Freed slots are reused, last freed first. The slot keeps the generation that was raised at
    // freeing, so a handle to slot 5, generation 2 does not find the new object in slot 5,
    // generation 3.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.obj = std::make_unique<GameObject>(*this, name);
    GameObject& o = *slot.obj;
    o.index_ = index;
    o.generation_ = slot.generation;
    o.serial_ = nextSerial_++;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        // A child made under a template is a template too, and so stays out of objects_ and the
        // name index.
        o.template_ = parent->template_;
    }
    if (!o.template_) {
        objects_.push_back(&o);
        indexName(o);
    }
    structureChanged();
    // During a build this is left to finishBuilt, which runs once the fields are set.
    if (parent && !building_) activationChanged(o);
    return o;
}

GameObject* Engine::resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return (s.obj && s.generation == generation) ? s.obj.get() : nullptr;
}

void Engine::indexName(GameObject& o) {
    auto& list = byName_[o.name_];
    // Objects that share a name stay in creation order even after renames: if serials 3 and 9 are
    // called "Leg" and serial 5 is renamed to "Leg", it goes between them. find therefore returns
    // the oldest active match.
    auto at = std::upper_bound(list.begin(), list.end(), &o,
                               [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    list.insert(at, &o);
}

void Engine::unindexName(GameObject& o, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &o), list.end());
    if (list.empty()) byName_.erase(it);
}

// Call this after name_ has changed: the old name is needed to find the entry to remove, while
// indexName reads the new one from the object.
void Engine::renamed(GameObject& o, const std::string& oldName) {
    if (o.template_) return;
    unindexName(o, oldName);
    indexName(o);
}

GameObject* Engine::find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->destroying_ && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* Engine::findAny(const std::string& nameOrPath) const {
    // A name with a slash is a path from a root: "Canvas/Menu/Title" looks for "Menu/Title" below
    // each root called "Canvas" until one has it. Without a slash an active object is preferred,
    // and an inactive one is returned only if there is none.
    const auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        const std::string rootName = nameOrPath.substr(0, slash);
        for (GameObject* o : objects_)
            if (!o->parent_ && !o->destroying_ && o->name_ == rootName)
                if (GameObject* d = o->findDescendant(nameOrPath.substr(slash + 1))) return d;
        return nullptr;
    }
    if (GameObject* o = find(nameOrPath)) return o;
    auto it = byName_.find(nameOrPath);
    if (it != byName_.end())
        for (GameObject* o : it->second)
            if (!o->destroying_) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (!o->destroying_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
    return out;
}

GameObject* Engine::findWithTagFirst(const std::string& tag) const {
    for (GameObject* o : objects_)
        if (!o->destroying_ && o->tag_ == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* Engine::findTemplate(const std::string& name) const {
    for (GameObject* t : templates_)
        if (t->name_ == name) return t;
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (!o->parent_) out.push_back(o);
    return out;
}

// Takes a whole tree out of play. Its objects leave objects_ and the name index, so they get no
// frame calls and the name and tag searches miss them; only the root is listed in templates_,
// where findTemplate looks.
void Engine::registerTemplate(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    std::unordered_set<GameObject*> marked;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->template_ = true;
        marked.insert(o);
        for (GameObject* c : o->children_) stack.push_back(c);
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [&](GameObject* o) { return marked.count(o) > 0; }),
                   objects_.end());
    unindexNames(marked);
    templates_.push_back(&root);
    structureChanged();
}

GameObject& Engine::cloneTree(const GameObject& src, GameObject* parent, CloneMap& map, const CloneHooks& hooks) {
    GameObject& o = hooks.makeObject ? hooks.makeObject(src.name_, parent) : createObject(src.name_, parent);
    o.tag_ = src.tag_;
    o.layer_ = src.layer_;
    o.activeSelf_ = src.activeSelf_;
    o.transform_.setLocalPosition(src.transform_.localPosition());
    o.transform_.setLocalRotation(src.transform_.localRotation());
    o.transform_.setLocalScale(src.transform_.localScale());
    // Records which copy belongs to which source, so that remapClone can later redirect references
    // inside the tree.
    map[&src] = &o;
    for (auto& c : src.components_) {
        const TypeInfo* ti = c->type_;
        if (!ti || !ti->create) continue;
        Component& nc = o.attach(ti->create(), ti);
        nc.enabled_ = c->enabled_;
        // Values are copied as they are, so a reference still points into the source tree. It
        // cannot be redirected yet, because the object it names may not have been copied so far.
        for (const FieldInfo* f : ti->allFields())
            if (f->set && f->get) f->set(nc, f->get(*c));
        if (hooks.copied) hooks.copied(*c, nc);
    }
    for (GameObject* child : src.children_)
        if (!child->destroying_) cloneTree(*child, &o, map, hooks);
    return o;
}

namespace {

Value remapRefs(const Value& v, const Engine::CloneMap& map) {
    if (v.is<ObjectRef>()) {
        auto it = map.find(v.as<ObjectRef>().get());
        // Only references to copied objects change. If a door's field points to its own handle,
        // the copy's field gets the copied handle; a field pointing to an object outside the tree
        // keeps its target.
        return it == map.end() ? v : Value(ObjectRef(it->second));
    }
    if (v.is<ValueList>()) {
        ValueList out;
        for (auto& e : v.as<ValueList>()) out.push_back(remapRefs(e, map));
        return out;
    }
    return v;
}

bool holdsReferences(const FieldInfo& f) {
    auto isRef = [](FieldKind k) { return k == FieldKind::Object || k == FieldKind::Component; };
    // Limits the second pass to fields that can hold a reference, so the setters of other fields
    // are not called again.
    return isRef(f.kind) || (f.kind == FieldKind::List && isRef(f.elementKind));
}

} // namespace

void Engine::remapClone(const CloneMap& map) {
    for (auto& [src, dst] : map) {
        (void)src;
        for (auto& c : dst->components_) {
            if (!c->type_) continue;
            for (const FieldInfo* f : c->type_->allFields())
                if (f->get && f->set && holdsReferences(*f)) f->set(*c, remapRefs(f->get(*c), map));
        }
    }
}

GameObject& Engine::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    CloneMap map;
    GameObject* root;
    {
        // Holds activation back until the whole tree is copied, its references redirected and its
        // name and place set, so awake sees the finished copy.
        BuildGuard guard(*this);
        root = &cloneTree(original, parent, map);
        root->setName(original.name_ + "(Clone)");
        remapClone(map);
        root->transform_.setPosition(position);
        root->transform_.setRotation(rotation);
    }
    std::vector<GameObject*> created;
    for (auto& [src, dst] : map) created.push_back(dst);
    // The map is keyed by pointers, so its own order may differ from run to run; slot numbers give
    // the hooks in finishBuilt an order that does not depend on addresses.
    std::sort(created.begin(), created.end(), [](GameObject* a, GameObject* b) { return a->index_ < b->index_; });
    finishBuilt(created, false);
    return *root;
}

GameObject& Engine::instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation) {
    GameObject* t = findTemplate(templateName);
    if (!t) throw MissingReference("no template named \"" + templateName + "\"");
    GameObject& copy = instantiate(*t, position, rotation);
    copy.setName(templateName + "(Clone)");
    return copy;
}

void Engine::destroy(GameObject& obj, float delaySeconds) {
    if (obj.destroying_) return;
    if (delaySeconds > 0) {
        // Stored as slot and generation, not as a pointer, because the object may be gone by then.
        // The due time is in scaled time: a delay of 2 asked for at time 10 falls due at 12, and
        // waits longer if time is slowed.
        delayed_.push_back({obj.index_, obj.generation_, time_.time + delaySeconds});
        return;
    }
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The whole tree is marked at once, so searches and frame calls skip it from now on, but
        // its memory stays until processDestroys. Only the root is queued, since destroyTrees
        // finds the children itself.
        o->destroying_ = true;
        for (GameObject* c : o->children_) stack.push_back(c);
    }
    toDestroy_.push_back({obj.index_, obj.generation_});
    structureChanged();
}

void Engine::destroy(Component& c) {
    // Queued once however often it is asked for; a second entry would point to a component already
    // freed by the first.
    if (std::find(componentsToDestroy_.begin(), componentsToDestroy_.end(), &c) == componentsToDestroy_.end())
        componentsToDestroy_.push_back(&c);
}

void Engine::dontDestroyOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent_) root = root->parent_;
    // The mark goes on the topmost parent because unloadScene looks at roots only, so the whole
    // tree around obj survives.
    root->persistent_ = true;
}

void Engine::destroyNow(GameObject& obj) { destroyTrees({&obj}); }

void Engine::destroyTrees(const std::vector<GameObject*>& roots) {
    // Every object of the trees, children before their parent, in a loop:
    // trees made at run time can be deep.
    std::vector<GameObject*> order;
    {
        std::vector<std::pair<GameObject*, bool>> stack;
        for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back({*r, false});
        while (!stack.empty()) {
            // Each object is visited twice: first to push its children above it, then, when they
            // are done, to be listed. A parent P with children A and B gives the order A, B, P.
            auto [o, childrenDone] = stack.back();
            stack.pop_back();
            if (childrenDone) {
                order.push_back(o);
                continue;
            }
            stack.push_back({o, true});
            for (auto c = o->children_.rbegin(); c != o->children_.rend(); ++c) stack.push_back({*c, false});
        }
    }
    // The engine's lists are swept once at the end, not once per object (a
    // scene of 100,000 objects would take seconds); the objects stay in
    // memory until then, so a callback meeting one in a list finds it
    // destroying rather than freed.
    const std::unordered_set<GameObject*> gone(order.begin(), order.end());
    auto isGone = [&](GameObject* o) { return gone.count(o) != 0; };
    for (GameObject* o : order) {
        // Its children are done: a parent's onDestroy sees a consistent tree.
        std::erase_if(o->children_, isGone);
        o->destroying_ = true;
        for (auto& c : o->components_) teardown(*c);
        // A parent that is going too drops its children in its own turn, so only a surviving
        // parent is updated here.
        if (o->parent_ && !isGone(o->parent_)) {
            auto& sib = o->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        }
        // Raised after teardown, so handles to the object still resolve while its onDisable and
        // onDestroy run.
        ++slots_[o->index_].generation; // handles to it fail from now on
    }
    std::erase_if(objects_, isGone);
    std::erase_if(templates_, isGone);
    unindexNames(gone);
    for (GameObject* o : order) {
        freeSlots_.push_back(o->index_);
        slots_[o->index_].obj.reset();
    }
    structureChanged();
}

void Engine::unindexNames(const std::unordered_set<GameObject*>& gone) {
    // Many objects share a name ("Leg" in every chair): one pass per name.
    // Templates are not in the index; looking for them there costs nothing.
    std::unordered_set<std::string> names;
    // The names are read from the objects themselves, so this must run before they are freed.
    for (GameObject* o : gone) names.insert(o->name_);
    for (const std::string& n : names)
        if (auto it = byName_.find(n); it != byName_.end()) {
            std::erase_if(it->second, [&](GameObject* o) { return gone.count(o) != 0; });
            if (it->second.empty()) byName_.erase(it);
        }
}

void Engine::processDestroys() {
    // Delayed destroys come first, so those now due join toDestroy_ and are carried out in this
    // same call.
    if (!delayed_.empty()) {
        std::vector<Delayed> keep;
        for (auto& d : delayed_) {
            GameObject* o = resolve(d.index, d.generation);
            if (!o) continue; // already gone
            if (time_.time + 1e-9 >= d.at) destroy(*o);
            else keep.push_back(d);
        }
        delayed_ = std::move(keep);
    }
    // The queue is emptied before the walk, so a component that a hook asks to destroy meanwhile
    // waits for the next call.
    for (Component* c : std::exchange(componentsToDestroy_, {})) {
        GameObject& o = c->gameObject();
        // The object's own destroy will tear this component down; doing it here as well would run
        // that work twice.
        if (o.destroying_) continue;
        teardown(*c);
        auto& list = o.components_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
        ++o.componentStamp_;
        structureChanged();
    }
    // Repeats until nothing is left, since an onDestroy may destroy further objects.
    while (!toDestroy_.empty()) {
        auto batch = std::exchange(toDestroy_, {});
        for (const SlotId& id : batch)
            // Objects freed with a destroyed parent no longer resolve.
            if (GameObject* o = resolve(id.index, id.generation)) destroyNow(*o);
    }
}

// ---- lifecycle ----------------------------------------------------------------

void Engine::activationChanged(GameObject& root) {
    ++structureStamp_;
    // Templates are never woken, and an object under construction gets its turn when finishBuilt
    // calls this again.
    if (building_ || root.template_) return;
    const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy() : true;
    runActivation(root, parentActive);
    structureChanged();
    for (auto& svc : services_) svc->activationChanged(root);
}

// Ends a component in a fixed order: onDisable if it was live, then its sequences, then onDestroy
// if it was ever awoken, and last the services. The live flag is cleared before the hook, so a
// nested change cannot deliver onDisable twice.
void Engine::teardown(Component& c) {
    if (c.live_) {
        c.live_ = false;
        guarded(&c, "onDisable", [&] { c.onDisable(); });
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) scheduler_.stopOwnedBy(*b);
    if (c.awoken_) guarded(&c, "onDestroy", [&] { c.onDestroy(); });
    for (auto& svc : services_) svc->componentDestroyed(c);
}

// Brings the hooks a component has received in line with its present state. awake depends on the
// object alone: a disabled component on an active object is awoken now, but gets onEnable only
// when it is switched on.
void Engine::syncLife(Component& c, bool active) {
    if (active && !c.awoken_) {
        c.awoken_ = true;
        guarded(&c, "awake", [&] { c.awake(); });
    }
    // awake may have switched things off again
    const bool shouldLive = active && c.enabled_ && c.gameObject().activeInHierarchy();
    if (shouldLive && !c.live_) {
        c.live_ = true;
        guarded(&c, "onEnable", [&] { c.onEnable(); });
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        guarded(&c, "onDisable", [&] { c.onDisable(); });
    }
}

void Engine::runActivation(GameObject& obj, bool parentActive) {
    const bool active = parentActive && obj.activeSelf_ && !obj.template_ && !obj.destroying_;
    // Walked by index, with the size read anew each time, because a hook may add components and an
    // iterator could then be invalid. The children below are copied for the same reason.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        syncLife(*c, active);
        // An inactive object loses its sequences. Merely disabling a behaviour goes through
        // enabledChanged, which leaves them running.
        if (!active)
            if (auto* b = dynamic_cast<Behaviour*>(c)) scheduler_.stopOwnedBy(*b);
    }
    for (GameObject* child : std::vector<GameObject*>(obj.children_)) runActivation(*child, active);
}

void Engine::enabledChanged(Component& c) {
    structureChanged();
    if (building_) return;
    GameObject& o = c.gameObject();
    // On an inactive object the flag is only stored; runActivation reads it when the object
    // becomes active.
    if (o.template_ || o.destroying_ || !o.activeInHierarchy()) return;
    syncLife(c, true);
}

void Engine::finishBuilt(const std::vector<GameObject*>& created, bool sceneLoad) {
    // onCreated reaches every new object before any of them is awoken, so an awake can count on
    // the others having registered with their services.
    for (GameObject* o : created)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            guarded(c, "onCreated", [&] { c->onCreated(); });
        }
    if (sceneLoad)
        for (auto& svc : services_) svc->sceneLoaded();
    std::unordered_set<GameObject*> set(created.begin(), created.end());
    // Only the tops of the new trees are activated, since activation walks down by itself. A copy
    // placed under an existing parent counts as a top, because that parent is not in the set.
    for (GameObject* o : created)
        if (!o->parent_ || !set.count(o->parent_)) activationChanged(*o);
}

void Engine::discardUnbuilt(const std::vector<GameObject*>& created) {
    BuildGuard guard(*this);
    // Whole scenes come through here when a check fails or a scratch build
    // ends: one pass over the lists, not one per object.
    std::unordered_set<GameObject*> gone;
    for (GameObject* o : created)
        if (resolve(o->index_, o->generation_) == o) gone.insert(o);
    for (GameObject* o : gone) {
        // Nothing was live yet: free without lifecycle calls.
        for (GameObject* c : std::vector<GameObject*>(o->children_))
            if (!gone.count(c)) c->setParent(nullptr, false);
        // A surviving parent must not keep a pointer to an object that is about to be freed.
        if (o->parent_ && !gone.count(o->parent_)) {
            auto& sib = o->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        }
    }
    auto isGone = [&](GameObject* o) { return gone.count(o) != 0; };
    unindexNames(gone);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), isGone), objects_.end());
    templates_.erase(std::remove_if(templates_.begin(), templates_.end(), isGone), templates_.end());
    // Freed in reverse because free slots are taken from the back: objects made in slots 4, 5 and
    // 6 are returned as 6, 5, 4, so the next three objects get 4, 5 and 6 again.
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        GameObject* o = *it;
        if (!gone.count(o)) continue;
        Slot& slot = slots_[o->index_];
        ++slot.generation;
        freeSlots_.push_back(o->index_);
        o->children_.clear();
        slot.obj.reset();
    }
    structureChanged();
}

void Engine::rebuildTickList() {
    startList_.clear();
    updateList_.clear();
    fixedList_.clear();
    lateList_.clear();
    for (GameObject* o : objects_) {
        if (o->destroying_) continue;
        for (auto& c : o->components_) {
            if (!c->live_) continue;
            const TypeInfo* t = c->type_;
            if (!c->started_) startList_.push_back(c.get());
            // A component without type information goes on every list, as nothing tells which
            // hooks it has.
            if (!t || t->hasUpdate) updateList_.push_back(c.get());
            if (!t || t->hasFixedUpdate) fixedList_.push_back(c.get());
            if (!t || t->hasLateUpdate) lateList_.push_back(c.get());
        }
    }
    tickDirty_ = false;
}

template <class F> void Engine::forEachLive(std::vector<Component*>& list, const char* what, F&& f) {
    if (tickDirty_) rebuildTickList();
    // A copy: calls may add or remove components, which only marks the lists dirty.
    const std::vector<Component*> snapshot = list;
    for (Component* c : snapshot) {
        // Checked again at its turn, because an earlier call in this pass may have switched the
        // component off or destroyed its object.
        if (!c->live_ || c->owner_->destroying_) continue;
        guarded(c, what, [&] { f(*c); });
    }
}

void Engine::reportFailure(const Component* c, const char* what, const std::string& message, bool loud) {
    ++failures_;
    // Unless verbose is set, a loud failure is printed once per message text, so an error repeated
    // each frame does not flood the output. The count and failureSink still get every one.
    const bool sayIt = options_.verbose || (loud && saidAloud_.insert(message).second);
    if (!sayIt && !failureSink) return;
    std::string who = c ? c->typeName() + " on \"" + c->gameObject().path() + "\"" : "engine";
    std::string line = std::string(what) + " of " + who + " stopped: " + message;
    if (sayIt) std::fprintf(stderr, "morva: %s\n", line.c_str());
    if (failureSink) failureSink(line);
}

// ---- frame --------------------------------------------------------------------

void Engine::frame(float dt) {
    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;

    for (auto& svc : services_) svc->beginFrame();

    auto runStarts = [&] {
        if (tickDirty_) rebuildTickList();
        if (startList_.empty()) return;
        forEachLive(startList_, "start", [](Component& c) {
            if (!c.started_) {
                // Set before the call, so a start that fails is not tried again on the next frame.
                c.started_ = true;
                c.start();
            }
        });
        // If a start changed the structure, the next rebuild leaves out the started ones anyway.
        if (!tickDirty_)
            startList_.erase(
                std::remove_if(startList_.begin(), startList_.end(), [](Component* c) { return c->started_; }),
                startList_.end());
    };
    runStarts();

    fixedAccumulator_ += time_.deltaTime;
    const float fixedDt = time_.fixedDeltaTime;
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    // Runs as many fixed steps as the scaled time covers and carries the rest over: with a step of
    // 0.02 and a frame of 0.05, two steps run and about 0.01 remains. The small tolerance keeps
    // rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-7 >= fixedDt && fixedDt > 0) {
        if (steps >= time_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0; // too far behind: drop the rest rather than spiral
            break;
        }
        time_.inFixedStep = true;
        // Code called within a step reads the step length as deltaTime; the frame's own value is
        // put back after the loop.
        time_.deltaTime = fixedDt;
        time_.fixedTime += fixedDt;
        forEachLive(fixedList_, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
        for (auto& svc : services_) svc->fixedStep(fixedDt);
        scheduler_.resumeFixedStep();
        time_.inFixedStep = false;
        fixedAccumulator_ -= fixedDt;
        ++steps;
    }
    time_.deltaTime = frameDelta;

    // Components that went live during the fixed steps get their start here, ahead of this frame's
    // updates.
    runStarts();
    forEachLive(updateList_, "update", [](Component& c) { c.update(); });
    scheduler_.resumeFrame();
    for (auto& svc : services_) svc->frame(time_.deltaTime);
    forEachLive(lateList_, "lateUpdate", [](Component& c) { c.lateUpdate(); });
    for (auto& svc : services_) svc->lateFrame(time_.deltaTime);

    // Destroys and scene loads come after all frame calls, so these free nothing while the lists
    // above are being walked.
    processDestroys();
    for (auto& svc : services_) svc->endFrame();
    processSceneLoad();
    ++time_.frameCount;
}

// ---- scenes -------------------------------------------------------------------

std::filesystem::path Engine::scenePath(const std::string& nameOrPath) const {
    namespace fs = std::filesystem;
    // "Menu" is looked up as scenes/Menu.json in the asset roots, while "Menu.json" or
    // "levels/one" is taken as a path just as it stands. An empty result means that no such scene
    // was found.
    const bool looksLikePath =
        nameOrPath.find('/') != std::string::npos || (nameOrPath.size() > 5 && nameOrPath.ends_with(".json"));
    if (looksLikePath) return fs::path(nameOrPath);
    if (auto p = assets_.find("scenes/" + nameOrPath + ".json")) return *p;
    return {};
}

// Only notes the request, which is carried out at the end of the frame; a later call in the same
// frame replaces it.
void Engine::loadScene(const std::string& nameOrPath) { pendingScene_ = nameOrPath; }

void Engine::processSceneLoad() {
    if (pendingScene_.empty()) return;
    // Cleared before loading, so a failed scene is not retried each frame, and a request made by
    // the new scene's awake is kept for the next frame.
    const std::string name = std::exchange(pendingScene_, {});
    try {
        loadSceneNow(name);
    } catch (const std::exception& e) {
        // The running scene stays, whatever went wrong with the new one: a
        // broken file must not end the game.
        std::fprintf(stderr, "morva: scene \"%s\" not loaded, the running scene stays: %s\n", name.c_str(), e.what());
        ++failures_;
    }
}

// The new scene's objects are already in the engine's lists at this point, so keep must name them
// or they would be destroyed with the old ones.
void Engine::unloadScene(const std::unordered_set<GameObject*>& keep) {
    for (auto& svc : services_) svc->sceneUnloading();
    std::vector<GameObject*> going;
    for (GameObject* r : roots())
        if (!r->persistent_ && !keep.count(r)) going.push_back(r);
    for (GameObject* t : templates_)
        if (!keep.count(t)) going.push_back(t);
    destroyTrees(going);
    toDestroy_.clear();
    delayed_.clear();
    componentsToDestroy_.clear();
}

void Engine::loadSceneNow(const std::string& nameOrPath) {
    const auto path = scenePath(nameOrPath);
    if (path.empty()) throw SceneError("no scene named \"" + nameOrPath + "\" in the assets");
    nlohmann::json doc = SceneLoader::readFile(path, assets_);
    // The scene is built next to the running one, not yet live, its sections
    // checked with it: a bad file throws here and the running scene, objects
    // and service settings alike, stays as it was. Only then do the services
    // take their sections.
    for (auto& svc : services_) svc->sceneBuilding();
    std::vector<GameObject*> created = SceneLoader::build(*this, doc, path.string());
    unloadScene(std::unordered_set<GameObject*>(created.begin(), created.end()));
    // Without a "name" entry the file name serves, so Menu.json becomes "Menu".
    sceneName_ = doc.value("name", path.stem().string());
    for (auto& svc : services_) svc->applyScene(doc);
    // Comes after applyScene, so the new components wake with the scene's service settings in
    // place.
    finishBuilt(created, true);
}

} // namespace morva
