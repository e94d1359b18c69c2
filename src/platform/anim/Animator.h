#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/anim/ClipPlayer.h"

namespace morva {

// A state machine of clips driven by named parameters. Each state plays one
// clip (an AnimationClip on this object or, by name, anywhere in the scene);
// transitions fire on parameter conditions and exit times and cross-fade.
// A once clip holds its last pose while its state lasts.
//   { "type": "Animator", "defaultState": "idle",
//     "parameters": ["walking: bool", "attack: trigger"],
//     "states": ["idle", "Walk: speed=1.2", "attack"],
//     "transitions": ["idle -> Walk when walking", "Walk -> idle when !walking",
//                     "any -> attack when attack", "attack -> idle exit 1"] }
class Animator : public AnimatedComponent {
public:
    Animator();

    std::string defaultState; // empty: the first state
    float speed = 1;          // multiplies every state's speed
    AnimatorParameterList parameters{this};
    AnimatorStateList states{this};
    AnimatorTransitionList transitions{this};

    // Parameters. Unknown names and wrong types change nothing (reported in --verbose).
    void setBool(const std::string& name, bool value);
    void setFloat(const std::string& name, float value);
    void setInteger(const std::string& name, int value);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool getBool(const std::string& name) const;
    float getFloat(const std::string& name) const;
    int getInteger(const std::string& name) const;
    bool getBool(const std::string& name) { return std::as_const(*this).getBool(name); }
    float getFloat(const std::string& name) { return std::as_const(*this).getFloat(name); }
    int getInteger(const std::string& name) { return std::as_const(*this).getInteger(name); }

    // Switches to the state now (from its start); already in it: nothing
    // changes. False for an unknown state.
    bool play(const std::string& stateName);
    bool crossFade(const std::string& stateName, float fadeTime);
    std::string currentState() const;
    float normalizedTime() const; // of the current state
    bool isInState(const std::string& stateName) const { return currentState() == stateName; }
    // The clip state behind a state, for its speed or time.
    AnimationState* state(const std::string& stateName);

    // Checks the three lists against each other (called when one is set).
    void definitionChanged();

protected:
    void advance(float dt) override;

private:
    struct Param {
        AnimatorParameterDef def;
        float value = 0;
    };
    struct Condition {
        int param;
        ConditionOp op;
        float value;
    };
    struct Transition {
        AnimatorTransitionDef def;
        int from = -1; // -1: any
        int to = 0;
        std::vector<Condition> conditions;
    };
    void build();
    void ensureBuilt() {
        if (!built_) build();
    }
    Param* param(const std::string& name, AnimatorParameterType type, const char* what);
    const Param* param(const std::string& name) const;
    bool conditionsHold(const Transition& t) const;
    void enter(int state, float fade);
    void updateSpeeds();

    ClipPlayer player_;
    bool built_ = false;
    std::vector<Param> params_;
    std::vector<Transition> transitions_;
    std::vector<AnimatorStateDef> stateDefs_;
    int current_ = -1;
};

} // namespace morva
