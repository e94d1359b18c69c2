#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace morva {

// Listeners a widget calls when the user acts on it. Each call is guarded on
// its own, in the name of the component that registered it (when given), so
// one failing listener stops only itself. A listener whose owner component
// has gone away is dropped instead of being called.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Listener fn, const Component* owner = nullptr) {
        entries_.push_back({nextId_, std::move(fn), owner, owner ? ObjectRef(&owner->gameObject()) : ObjectRef()});
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    // `widget` answers for listeners registered without an owner.
    void invoke(const Component& widget, const char* what, Args... args) {
        const std::vector<Entry> snapshot = entries_; // listeners may add or remove listeners
        for (const Entry& e : snapshot) {
            if (e.owner && !ownerAlive(e)) {
                removeListener(e.id);
                continue;
            }
            widget.engine().guarded(e.owner ? e.owner : &widget, what, [&] { e.fn(args...); });
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        const Component* owner;
        ObjectRef ownerObject;
    };
    static bool ownerAlive(const Entry& e) {
        const GameObject* o = e.ownerObject.get();
        if (!o) return false;
        for (const auto& c : o->components())
            if (c.get() == e.owner) return true;
        return false;
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace morva
