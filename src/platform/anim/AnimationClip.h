#pragma once
#include <string>

#include "platform/anim/ClipData.h"
#include "platform/core/Component.h"

namespace morva {

// A clip defined in a scene file. On the object it animates it belongs to that
// object's players; on any other object (a shared library object, often
// inactive) players find it by name through their `clips` list.
//   { "type": "AnimationClip", "name": "Open", "length": 1, "wrapMode": "once",
//     "curves": ["Leaf/localEulerAngles.y: 0=0 1=-90"], "events": ["opened@1"] }
class AnimationClip : public Component {
public:
    // The scene-file fields. Curves and events are checked as they are set.
    std::string name() const { return name_; }
    void setName(std::string n);
    float length() const { return length_; }
    void setLength(float seconds);
    WrapMode wrapMode = WrapMode::Once;
    ClipCurveList curves;
    ClipEventList events;

    // The definition as players use it; rebuilt after a field changed.
    ClipDataPtr data() const;

private:
    std::string name_;
    float length_ = 0;
    mutable ClipDataPtr cache_;
    mutable std::vector<std::string> cachedCurves_, cachedEvents_;
};

// The clip named `name` for a player on `owner`: the owner's own AnimationClip
// components first, then those on any object of the scene in creation order.
ClipDataPtr findClip(const GameObject& owner, const std::string& name);

} // namespace morva
