/*
 * Turns the fields of a scene clip into a shared, cached definition and finds such definitions by
 * name. setName() and setLength() drop the cache themselves, while the public fields can change
 * unannounced, so data() compares them with what the cache was built from.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace morva {

void AnimationClip::setName(std::string n) {
    if (n.empty()) throw std::invalid_argument("a clip needs a name");
    name_ = std::move(n);
    cache_.reset();
}

void AnimationClip::setLength(float seconds) {
    // NaN would pass the `< 0` test, so isfinite() has to reject it.
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("the length must be 0 (up to the last key) or more seconds");
    length_ = seconds;
    cache_.reset();
}

ClipDataPtr AnimationClip::data() const {
    const bool stale =
        !cache_ || cache_->wrapMode != wrapMode || cachedCurves_ != curves.lines || cachedEvents_ != events.lines;
    if (stale) {
        // A new object is built instead of changing the cached one, so a player still holding the
        // earlier definition keeps it unchanged.
        auto d = std::make_shared<AnimationClipData>();
        d->name = name_;
        d->length = length_;
        d->wrapMode = wrapMode;
        d->curves = curves.curves;
        d->events = events.events;
        cache_ = std::move(d);
        cachedCurves_ = curves.lines;
        cachedEvents_ = events.lines;
    }
    return cache_;
}

ClipDataPtr findClip(const GameObject& owner, const std::string& name) {
    for (auto* c : owner.getComponents<AnimationClip>())
        if (c->name() == name) return c->data();
    for (GameObject* o : owner.engine().objects()) {
        // The owner was already searched above. Inactive objects are not filtered out, since
        // shared clip libraries are often inactive.
        if (o == &owner || o->destroying()) continue;
        for (auto* c : o->getComponents<AnimationClip>())
            if (c->name() == name) return c->data();
    }
    return nullptr;
}

// clang-format off
// clang-format off
MORVA_REGISTER(AnimationClip,
               .property("name", &AnimationClip::name, &AnimationClip::setName)
               .property("length", &AnimationClip::length, &AnimationClip::setLength)
               MORVA_FIELD(wrapMode)
               MORVA_FIELD(curves)
               MORVA_FIELD(events))
// clang-format on
// clang-format on

} // namespace morva
