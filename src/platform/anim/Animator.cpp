/*
 * Runs a state machine of clips from three definition lists. Assigning a list cross-checks all of
 * them in definitionChanged() and clears built_; the next call that needs runtime data runs
 * build(), which turns names into indices in params_, stateDefs_ and transitions_. Setters change
 * params_, and advance() reads it once per frame, enters at most one state, refreshes the speeds
 * and then moves player_. Parameters of every type are held as a float, and current_ stays -1
 * until a state is entered.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"

namespace morva {

namespace {

const char* paramTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum. With no default label, a compiler can warn when a
    // new enumerator is not handled above.
    return "?";
}

// The op a written condition means for a parameter of this type, or why it cannot apply.
ConditionOp resolveCondition(const AnimatorCondition& c, AnimatorParameterType type, std::string& problem) {
    using T = AnimatorParameterType;
    // The written op is returned even when problem is set, so callers must test problem and not
    // the op. An int takes all four operators, a float only > and <.
    if (c.compared) {
        if (type == T::Bool || type == T::Trigger)
            problem = "\"" + c.parameter + "\" is a " + paramTypeName(type) + "; test it without an operator";
        else if (type == T::Float && (c.op == ConditionOp::Equals || c.op == ConditionOp::NotEquals))
            problem = "compare the float \"" + c.parameter + "\" with > or <";
        return c.op;
    }
    if (c.negated) {
        if (type != T::Bool)
            problem = "only a bool can be tested with '!' (\"" + c.parameter + "\" is a " + paramTypeName(type) + ")";
        return ConditionOp::IsFalse;
    }
    // The parser does not know parameter types and writes IsTrue for any bare name. Triggered is
    // the op advance() looks for when it clears used triggers, so the difference has to be made
    // here.
    if (type == T::Trigger) return ConditionOp::Triggered;
    if (type != T::Bool)
        problem = "the " + std::string(paramTypeName(type)) + " \"" + c.parameter + "\" needs a comparison (> <" +
                  (type == T::Int ? " == !=" : "") + ")";
    return ConditionOp::IsTrue;
}

} // namespace

Animator::Animator() : player_(*this) {}

// Throws std::invalid_argument at the first mismatch. The new list is already stored by then, and
// built_ is cleared before the checks, so the next use rebuilds either way. Lists must be set in
// the order parameters, states, transitions, because a name is looked up in what is stored at that
// moment.
void Animator::definitionChanged() {
    built_ = false;
    std::set<std::string> paramNames, stateNames;
    // Leaves out untouched when the name is unknown, so callers may read it only after a true
    // result.
    auto paramType = [&](const std::string& n, AnimatorParameterType& out) {
        for (const auto& p : parameters.defs)
            if (p.name == n) {
                out = p.type;
                return true;
            }
        return false;
    };
    for (const auto& p : parameters.defs)
        if (!paramNames.insert(p.name).second)
            throw std::invalid_argument("parameter \"" + p.name + "\" is defined twice");
    for (const auto& s : states.defs) {
        if (!stateNames.insert(s.name).second) throw std::invalid_argument("state \"" + s.name + "\" is defined twice");
        if (!s.speedParameter.empty()) {
            AnimatorParameterType t;
            if (!paramType(s.speedParameter, t))
                throw std::invalid_argument("state \"" + s.name + "\": no parameter \"" + s.speedParameter +
                                            "\" for its multiplier");
            if (t != AnimatorParameterType::Float)
                throw std::invalid_argument("state \"" + s.name + "\": the multiplier \"" + s.speedParameter +
                                            "\" must be a float");
        }
    }
    // defaultState is a plain string, so assigning it does not lead here; it is checked when a
    // list is set. With no states yet the check is skipped, which allows defaultState to be set
    // first.
    if (!states.defs.empty() && !defaultState.empty() && !stateNames.count(defaultState))
        throw std::invalid_argument("the default state \"" + defaultState + "\" is not among the states");
    for (size_t i = 0; i < transitions.defs.size(); ++i) {
        const auto& t = transitions.defs[i];
        // Counts from 1 for the message: the first entry, i = 0, is reported as "transition 1".
        const std::string where = "transition " + std::to_string(i + 1) + " \"" + t.source + "\": ";
        if (!t.from.empty() && !stateNames.count(t.from))
            throw std::invalid_argument(where + "no state \"" + t.from + "\"");
        if (!stateNames.count(t.to)) throw std::invalid_argument(where + "no state \"" + t.to + "\"");
        for (const auto& c : t.conditions) {
            AnimatorParameterType type;
            if (!paramType(c.parameter, type))
                throw std::invalid_argument(where + "no parameter \"" + c.parameter + "\"");
            std::string problem;
            // Only problem matters here. The resolved op is dropped, and build() works it out
            // again for the runtime condition.
            resolveCondition(c, type, problem);
            if (!problem.empty()) throw std::invalid_argument(where + problem);
        }
    }
}

// Starts the machine afresh: parameters return to their defaults and current_ to -1, so replacing
// a list while running loses the present state. Unlike definitionChanged(), it reports problems
// and carries on.
void Animator::build() {
    built_ = true;
    current_ = -1;
    params_.clear();
    for (const auto& p : parameters.defs)
        params_.push_back({p, p.type == AnimatorParameterType::Trigger ? 0.0f : p.value});
    stateDefs_ = states.defs;
    Animation* sibling = gameObject().getComponent<Animation>();
    for (const auto& s : stateDefs_) {
        // "Walk: clip=SpiderWalk" looks for SpiderWalk, while plain "idle" looks for a clip called
        // idle.
        const std::string clipName = s.clip.empty() ? s.name : s.clip;
        ClipDataPtr clip;
        // A clip that the Animation on the same object holds under this name wins; findClip() is
        // asked only when that gives nothing.
        if (sibling)
            if (const AnimationState* st = sibling->state(clipName)) clip = st->clipData();
        if (!clip) clip = findClip(gameObject(), clipName);
        // The state is kept even without a clip, so its index and name stay valid for transitions,
        // play() and crossFade().
        if (!clip)
            engine().reportFailure(this, "states", "state \"" + s.name + "\": no clip named \"" + clipName + "\"");
        AnimationState& st = player_.addState(s.name, clip);
        st.holdAtEnd_ = true;
    }
    transitions_.clear();
    // Unknown names give -2 because -1 already stands for "any" in Transition::from.
    auto stateIndex = [&](const std::string& n) {
        for (size_t i = 0; i < stateDefs_.size(); ++i)
            if (stateDefs_[i].name == n) return static_cast<int>(i);
        return -2;
    };
    for (const auto& d : transitions.defs) {
        Transition t;
        t.def = d;
        t.from = d.from.empty() ? -1 : stateIndex(d.from);
        t.to = stateIndex(d.to);
        bool ok = t.from != -2 && t.to >= 0;
        for (const auto& c : d.conditions) {
            int pi = -1;
            for (size_t i = 0; i < params_.size(); ++i)
                if (params_[i].def.name == c.parameter) pi = static_cast<int>(i);
            std::string problem;
            const ConditionOp op =
                pi >= 0 ? resolveCondition(c, params_[static_cast<size_t>(pi)].def.type, problem) : c.op;
            if (pi < 0 || !problem.empty()) ok = false;
            t.conditions.push_back({pi, op, c.value});
        }
        // Mismatches can still turn up here, since a list that failed in definitionChanged() stays
        // stored. Only the misfit transition is dropped. Every condition kept therefore has a
        // valid index into params_, which conditionsHold() uses without a check.
        if (ok) transitions_.push_back(std::move(t));
        else
            engine().reportFailure(this, "transitions",
                                   "transition \"" + d.source + "\" does not fit the states and parameters");
    }
}

// ---- parameters -------------------------------------------------------------

Animator::Param* Animator::param(const std::string& name, AnimatorParameterType type, const char* what) {
    // A setter may be the first use of the machine. Building now keeps its value, as advance()
    // will then find built_ set and not reset the parameters.
    ensureBuilt();
    for (auto& p : params_)
        if (p.def.name == name) {
            // Points into params_, so it is good only until the next build().
            if (p.def.type == type) return &p;
            engine().reportFailure(this, what, "parameter \"" + name + "\" is a " + paramTypeName(p.def.type));
            return nullptr;
        }
    engine().reportFailure(this, what, "no parameter \"" + name + "\"");
    return nullptr;
}

// Being const it cannot build, and it does not check the type. Null means either an unknown name
// or a machine not built yet; the getters then fall back to the definitions.
const Animator::Param* Animator::param(const std::string& name) const {
    if (built_) {
        for (auto& p : params_)
            if (p.def.name == name) return &p;
        return nullptr;
    }
    return nullptr;
}

void Animator::setBool(const std::string& name, bool value) {
    if (Param* p = param(name, AnimatorParameterType::Bool, "setBool")) p->value = value ? 1.0f : 0.0f;
}

void Animator::setFloat(const std::string& name, float value) {
    // NaN and infinity are dropped without a report and the old value stays. A NaN would make
    // every > and < test false and would spread into the clip speeds through a multiplier.
    if (!std::isfinite(value)) return;
    if (Param* p = param(name, AnimatorParameterType::Float, "setFloat")) p->value = value;
}

void Animator::setInteger(const std::string& name, int value) {
    if (Param* p = param(name, AnimatorParameterType::Int, "setInteger")) p->value = static_cast<float>(value);
}

void Animator::setTrigger(const std::string& name) {
    // Stays set across frames until a transition that tests it is taken or resetTrigger() clears
    // it.
    if (Param* p = param(name, AnimatorParameterType::Trigger, "setTrigger")) p->value = 1;
}

void Animator::resetTrigger(const std::string& name) {
    if (Param* p = param(name, AnimatorParameterType::Trigger, "resetTrigger")) p->value = 0;
}

bool Animator::getBool(const std::string& name) const {
    // Any type is accepted: an int of 2 or a trigger still waiting reads as true.
    if (const Param* p = param(name)) return p->value > 0.5f;
    for (const auto& d : parameters.defs) // before the first use: the default
        if (d.name == name) return d.type != AnimatorParameterType::Trigger && d.value > 0.5f;
    return false;
}

float Animator::getFloat(const std::string& name) const {
    if (const Param* p = param(name)) return p->value;
    for (const auto& d : parameters.defs)
        if (d.name == name) return d.value;
    return 0;
}

// Rounds to the nearest whole number, halves away from zero: a float of 2.5 gives 3 and -2.5 gives
// -3.
int Animator::getInteger(const std::string& name) const { return static_cast<int>(std::lround(getFloat(name))); }

// ---- states -------------------------------------------------------------------

bool Animator::play(const std::string& stateName) { return crossFade(stateName, 0); }

bool Animator::crossFade(const std::string& stateName, float fadeTime) {
    ensureBuilt();
    for (size_t i = 0; i < stateDefs_.size(); ++i)
        if (stateDefs_[i].name == stateName) {
            // Takes effect at once, not at the next frame. Called before the first advance(), it
            // replaces the start in defaultState, because current_ is no longer -1.
            if (current_ != static_cast<int>(i)) enter(static_cast<int>(i), fadeTime);
            return true;
        }
    return false;
}

std::string Animator::currentState() const {
    if (built_ && current_ >= 0) return stateDefs_[static_cast<size_t>(current_)].name;
    // Not entered yet: the state it will start in.
    if (!defaultState.empty()) return defaultState;
    return states.defs.empty() ? std::string() : states.defs.front().name;
}

float Animator::normalizedTime() const {
    if (!built_ || current_ < 0) return 0;
    const AnimationState* s = player_.state(stateDefs_[static_cast<size_t>(current_)].name);
    return s ? s->normalizedTime() : 0.0f;
}

AnimationState* Animator::state(const std::string& stateName) {
    ensureBuilt();
    return player_.state(stateName);
}

// index must be valid in stateDefs_. current_ changes immediately even with a fade, so from the
// next frame on transitions are tested from the new state while the blend may still be running. A
// fade of 0 or less cuts.
void Animator::enter(int index, float fade) {
    current_ = index;
    const std::string& name = stateDefs_[static_cast<size_t>(index)].name;
    if (fade > 0) player_.crossFade(name, fade, true);
    else player_.play(name, true);
}

// All conditions must hold, and an empty list holds, which lets a transition depend on its exit
// time alone. Triggers are only read here: were they cleared at this point, a later condition that
// fails would waste them.
bool Animator::conditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const float v = params_[static_cast<size_t>(c.param)].value;
        const float want = c.value;
        bool ok = false;
        switch (c.op) {
            case ConditionOp::IsTrue:
            case ConditionOp::Triggered: ok = v > 0.5f; break;
            case ConditionOp::IsFalse: ok = v <= 0.5f; break;
            case ConditionOp::Greater: ok = v > want; break;
            case ConditionOp::Less: ok = v < want; break;
            // Only ints get here, as resolveCondition() refuses == and != on floats. Both sides
            // are rounded, so a written 1.4 compares as 1.
            case ConditionOp::Equals: ok = std::lround(v) == std::lround(want); break;
            case ConditionOp::NotEquals: ok = std::lround(v) != std::lround(want); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Rewrites each state's speed every frame, so a speed set through state() lasts only until the
// next advance(). With a state speed of 1.5, a multiplier parameter at 2 and an animator speed of
// 0.5, the result is 1.5.
void Animator::updateSpeeds() {
    for (const auto& d : stateDefs_) {
        AnimationState* s = player_.state(d.name);
        if (!s) continue;
        float m = 1;
        if (!d.speedParameter.empty())
            for (const auto& p : params_)
                if (p.def.name == d.speedParameter) m = p.value;
        s->setSpeed(d.speed * m * speed);
    }
}

void Animator::advance(float dt) {
    ensureBuilt();
    if (stateDefs_.empty()) return;
    // The first frame only enters the start state; transitions are tested from the next frame on.
    // Index 0 remains the start when defaultState is empty or matches no state.
    if (current_ < 0) {
        int start = 0;
        for (size_t i = 0; i < stateDefs_.size(); ++i)
            if (stateDefs_[i].name == defaultState) start = static_cast<int>(i);
        enter(start, 0);
    } else {
        // "any" transitions first, then the current state's, in the order written; one per frame.
        const Transition* chosen = nullptr;
        for (int pass = 0; pass < 2 && !chosen; ++pass)
            for (const Transition& t : transitions_) {
                if (pass == 0 ? t.from != -1 : t.from != current_) continue;
                // Without this, "any -> hit when hurt" with a bool that stays true would enter hit
                // again every frame.
                if (t.from == -1 && t.to == current_) continue;
                // player_ moves at the end of advance(), so this is the time reached in the
                // previous frame. A negative exitTime means no waiting.
                if (t.def.exitTime >= 0 && normalizedTime() < t.def.exitTime) continue;
                if (!conditionsHold(t)) continue;
                chosen = &t;
                break;
            }
        if (chosen) {
            // Only the triggers of the transition taken are used up. Others stay set and can fire
            // a transition in a later frame.
            for (const Condition& c : chosen->conditions)
                if (c.op == ConditionOp::Triggered) params_[static_cast<size_t>(c.param)].value = 0;
            enter(chosen->to, chosen->def.fade);
        }
    }
    // Must come after enter() and before the player moves, so that a state just entered takes its
    // first step at the speed this frame's parameters give.
    updateSpeeds();
    player_.advance(dt);
}

// clang-format off
// clang-format off
MORVA_REGISTER(Animator,
               MORVA_FIELD(defaultState)
               MORVA_FIELD(speed)
               MORVA_FIELD(parameters)
               MORVA_FIELD(states)
               MORVA_FIELD(transitions)
               .property<std::string>("currentState", &Animator::currentState, nullptr)
               .property<float>("normalizedTime", &Animator::normalizedTime, nullptr)
               MORVA_OP(setBool)
               MORVA_OP(setFloat)
               MORVA_OP(setInteger)
               MORVA_OP(setTrigger)
               MORVA_OP(resetTrigger)
               .op("getBool", static_cast<bool (Animator::*)(const std::string&)>(&Animator::getBool))
               .op("getFloat", static_cast<float (Animator::*)(const std::string&)>(&Animator::getFloat))
               .op("getInteger", static_cast<int (Animator::*)(const std::string&)>(&Animator::getInteger))
               MORVA_OP(play)
               MORVA_OP(crossFade))
// clang-format on
// clang-format on

} // namespace morva
