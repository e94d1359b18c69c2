#pragma once
#include <string>
#include <vector>

#include "platform/core/Registry.h"

namespace morva {

class Animator;

// The scene-file notation of a state machine, three lists of strings:
//   "parameters":  ["walking: bool", "speed: float = 1", "mode: int", "attack: trigger"]
//   "states":      ["idle", "Walk: clip=SpiderWalk speed=1.5 multiplier=speed", "die"]
//   "transitions": ["idle -> Walk when walking", "Walk -> idle when !walking",
//                   "any -> attack when attack fade 0.1", "attack -> idle exit 1",
//                   "Walk -> Run when speed > 2 and mode == 1"]
// A state plays the clip of its own name unless clip= names another.
// Transitions are tried in order, "any" ones first; "exit t" waits until the
// state's normalized time reaches t; "fade s" cross-fades over s seconds (0.25
// by default). A transition without conditions leaves at the end (exit 1).

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float value = 0; // the default
};

struct AnimatorStateDef {
    std::string name;
    std::string clip; // empty: the clip named like the state
    float speed = 1;
    std::string speedParameter; // a float parameter multiplying the speed
};

enum class ConditionOp { IsTrue, IsFalse, Greater, Less, Equals, NotEquals, Triggered };

struct AnimatorCondition {
    std::string parameter;
    ConditionOp op = ConditionOp::IsTrue;
    float value = 0;
    bool negated = false;  // written with '!'
    bool compared = false; // written with an operator
};

struct AnimatorTransitionDef {
    std::string source;
    std::string from; // empty for "any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1; // < 0: none
    float fade = 0.25f;
};

AnimatorParameterDef parseAnimatorParameter(const std::string& text);
AnimatorStateDef parseAnimatorState(const std::string& text);
AnimatorTransitionDef parseAnimatorTransition(const std::string& text);

// The three lists as reflected fields. Each line is checked as it is read;
// when one list is set the references into the lists that come before it
// (parameters, then states, then transitions) are checked too, so a scene
// naming an unknown state or parameter fails to load.
template <class Def> struct AnimatorList {
    std::vector<std::string> lines;
    std::vector<Def> defs;
    Animator* owner = nullptr;

    AnimatorList() = default;
    explicit AnimatorList(Animator* o) : owner(o) {}
    AnimatorList(const AnimatorList& o) : lines(o.lines), defs(o.defs) {}
    AnimatorList& operator=(const AnimatorList& o);
};
using AnimatorParameterList = AnimatorList<AnimatorParameterDef>;
using AnimatorStateList = AnimatorList<AnimatorStateDef>;
using AnimatorTransitionList = AnimatorList<AnimatorTransitionDef>;

template <class Def> struct FieldTraits<AnimatorList<Def>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind elementKind = FieldKind::String;
    static Value to(const AnimatorList<Def>& l);
    static AnimatorList<Def> from(const Value& v);
};

} // namespace morva
