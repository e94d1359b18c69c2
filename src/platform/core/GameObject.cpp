/*
 * Keeps a scene node's own state and its links to parent, children and components. Changes of
 * name, activity, parent or component list are stored first and then reported to the engine, so it
 * sees the finished state. A changed tag moves a process-wide counter instead.
 */
#include "platform/core/GameObject.h"

#include "platform/core/CountedField.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

namespace {
std::atomic<uint64_t> gTagWrites{0};
} // namespace

uint64_t GameObject::tagWrites() { return gTagWrites.load(std::memory_order_relaxed); }

void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    tag_ = std::move(t);
    gTagWrites.fetch_add(1, std::memory_order_relaxed);
}

void GameObject::setName(std::string n) {
    if (n == name_) return;
    // The engine hears of this after the change, so the old name must be saved to go with it.
    std::string old = std::exchange(name_, std::move(n));
    engine_.renamed(*this, old);
}

void GameObject::setLayer(int l) {
    if (l < 0 || l > 31) throw std::out_of_range("layer must be 0..31");
    if (l != layer_) noteCountedFieldWrite(); // colliders take their object's layer
    layer_ = l;
}

// One inactive ancestor is enough to make the object inactive; a template part is inactive
// whatever the flags say.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return !template_;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    engine_.activationChanged(*this);
}

void GameObject::setParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_) return;
    // Starts at p itself and runs before anything is changed, so a refused call leaves the tree
    // intact. A cycle would make the parent walks here endless.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) throw std::invalid_argument("an object cannot become its own descendant");
    // Read while the old parent still applies. Scale is not carried over.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    transform_.markMoved();
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    engine_.activationChanged(*this);
}

GameObject* GameObject::findChild(const std::string& n) const {
    for (GameObject* c : children_)
        if (c->name_ == n && !c->destroying_) return c;
    return nullptr;
}

GameObject* GameObject::findDescendant(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    // For "A/B" the passes look up "A" from 0, then "B" from 2. With "A/" the last pass seeks a
    // child with an empty name.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        cur = cur->findChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    // A loop, not a recursion: trees made at run time have no depth limit.
    size_t size = 0;
    for (const GameObject* o = this; o; o = o->parent_) size += o->name_.size() + 1;
    // Filled from the end: for "Root/Child" size is 11, Child goes to 5 and Root to 0, leaving the
    // slash at 4.
    std::string out(size - 1, '/');
    for (const GameObject* o = this; o; o = o->parent_) {
        size -= o->name_.size() + 1;
        out.replace(size, o->name_.size(), o->name_);
    }
    return out;
}

Component* GameObject::getComponent(const std::string& typeName) const {
    const TypeInfo* t = Registry::global().find(typeName);
    return t ? getComponent(*t) : nullptr;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (type.matches(*c)) return c.get();
    return nullptr;
}

Component& GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) throw std::invalid_argument("cannot create abstract component type " + type.name);
    return attach(type.create(), &type);
}

Component& GameObject::attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    c->owner_ = this;
    c->type_ = type ? type : Registry::global().findFor(*c);
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Outdates the answers getComponent<T> has kept, nulls included, before the engine is told.
    ++componentStamp_;
    engine_.enabledChanged(ref);
    return ref;
}

} // namespace morva
