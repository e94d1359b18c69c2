/*
 * Reads the string notation of parameters, states and transitions into definitions.
 * FieldTraits::from() parses each line of a Value into a list without an owner; assigning that
 * list to one inside an Animator copies it and calls definitionChanged(). The parsers see a single
 * line, so they check its form only, and names are matched across lists later by the Animator.
 * They rely on fail() leaving by an exception, since the code after it uses what was just checked.
 */
#include "platform/anim/AnimatorGraph.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipData.h"
#include "platform/anim/TextParse.h"

namespace morva {

namespace {

using animtext::fail;
using animtext::trim;

// Splits on runs of whitespace only, so operators need spaces around them: "speed>2" stays one
// word and is then refused as a parameter name.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A digit may come first. The cast is needed because std::isalnum is undefined for negative char
// values.
bool isName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// The whole string must be used up: "1.5x" stops at the x and fails. The "inf" and "nan" that
// strtof accepts fail too. out may be overwritten even when the result is false.
bool readNumber(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

} // namespace

// For "speed: float = 1" the colon gives the name speed and the rest "float = 1"; the '=' then
// splits that into the type float and the default 1.
AnimatorParameterDef parseAnimatorParameter(const std::string& raw) {
    const std::string text = trim(raw);
    const size_t colon = text.find(':');
    if (colon == std::string::npos) fail(text, "expected \"name: bool|float|int|trigger [= default]\"");
    AnimatorParameterDef p;
    p.name = trim(text.substr(0, colon));
    if (!isName(p.name)) fail(text, "\"" + p.name + "\" is not a parameter name (letters, digits, _)");
    std::string rest = trim(text.substr(colon + 1));
    std::string def;
    if (const size_t eq = rest.find('='); eq != std::string::npos) {
        def = trim(rest.substr(eq + 1));
        rest = trim(rest.substr(0, eq));
    }
    if (rest == "bool") p.type = AnimatorParameterType::Bool;
    else if (rest == "float") p.type = AnimatorParameterType::Float;
    else if (rest == "int") p.type = AnimatorParameterType::Int;
    else if (rest == "trigger") p.type = AnimatorParameterType::Trigger;
    else fail(text, "unknown parameter type \"" + rest + "\" (bool, float, int or trigger)");
    // With no default text the value stays 0. Otherwise readNumber() fills p.value before the
    // whole-number test reads it, so an int accepts 2.0 and refuses 2.5.
    if (!def.empty()) {
        if (p.type == AnimatorParameterType::Bool) {
            if (def != "true" && def != "false") fail(text, "a bool default is true or false");
            p.value = def == "true" ? 1.0f : 0.0f;
        } else if (p.type == AnimatorParameterType::Trigger) {
            fail(text, "a trigger has no default");
        } else if (!readNumber(def, p.value) ||
                   (p.type == AnimatorParameterType::Int && p.value != std::round(p.value))) {
            fail(text, "the default \"" + def + "\" is not " +
                           (p.type == AnimatorParameterType::Int ? "a whole number" : "a number"));
        }
    }
    return p;
}

AnimatorStateDef parseAnimatorState(const std::string& raw) {
    const std::string text = trim(raw);
    AnimatorStateDef s;
    const size_t colon = text.find(':');
    // Without a colon the position is npos and substr() takes the entire text, so "idle" alone is
    // a complete state.
    s.name = trim(text.substr(0, colon));
    if (s.name.empty()) fail(text, "a state needs a name");
    if (s.name == "any") fail(text, "\"any\" is reserved for transitions from every state");
    if (colon == std::string::npos) return s;
    // Options are split at whitespace, so key, '=' and value must be written together: "speed =
    // 1.5" fails on the word "speed". A key given twice keeps its last value.
    for (const std::string& w : words(text.substr(colon + 1))) {
        const size_t eq = w.find('=');
        const std::string key = w.substr(0, eq);
        const std::string val = eq == std::string::npos ? std::string() : w.substr(eq + 1);
        if (eq == std::string::npos || val.empty()) fail(text, "expected key=value, got \"" + w + "\"");
        if (key == "clip") s.clip = val;
        else if (key == "speed") {
            if (!readNumber(val, s.speed)) fail(text, "speed \"" + val + "\" is not a number");
        } else if (key == "multiplier") {
            // Whether this parameter exists and is a float is left to
            // Animator::definitionChanged().
            s.speedParameter = val;
        } else {
            fail(text, "unknown state option \"" + key + "\" (clip, speed, multiplier)");
        }
    }
    return s;
}

// "Walk -> Run when speed > 2 and mode == 1" gives from Walk, to Run and the conditions speed
// Greater 2 and mode Equals 1, with exitTime left at -1 and fade at 0.25.
AnimatorTransitionDef parseAnimatorTransition(const std::string& raw) {
    const std::string text = trim(raw);
    AnimatorTransitionDef t;
    t.source = text;
    const auto w = words(text);
    if (w.size() < 3 || w[1] != "->") fail(text, "expected \"From -> To [when conditions] [exit t] [fade s]\"");
    // An empty from stands for "any"; Animator::build() turns it into index -1.
    t.from = w[0] == "any" ? std::string() : w[0];
    t.to = w[2];
    if (t.to == "any") fail(text, "a transition cannot go to \"any\"");
    // The options after the target may come in any order. A repeated exit or fade keeps the last
    // value, while a second "when" is refused.
    size_t i = 3;
    bool haveFade = false;
    while (i < w.size()) {
        const std::string& kw = w[i];
        if (kw == "when") {
            if (!t.conditions.empty()) fail(text, "one \"when\" per transition; join conditions with \"and\"");
            ++i;
            for (;;) {
                // The word before i is "when" or the joining "and", which the message quotes.
                if (i >= w.size()) fail(text, "a condition is missing after \"" + w[i - 1] + "\"");
                AnimatorCondition c;
                std::string p = w[i++];
                // A lone "!" is not taken as a negation; it goes on to isName() and is refused
                // there.
                if (p.size() > 1 && p[0] == '!') {
                    c.negated = true;
                    p = p.substr(1);
                }
                if (!isName(p)) fail(text, "\"" + p + "\" is not a parameter name");
                c.parameter = p;
                // A negated name takes no operator. In "!speed > 2" the ">" is left over, and the
                // outer loop refuses it as unexpected.
                if (!c.negated && i < w.size() && (w[i] == ">" || w[i] == "<" || w[i] == "==" || w[i] == "!=")) {
                    const std::string op = w[i++];
                    if (i >= w.size() || !readNumber(w[i], c.value))
                        fail(text, "\"" + p + " " + op + "\" needs a number after it");
                    ++i;
                    c.compared = true;
                    c.op = op == ">"    ? ConditionOp::Greater
                           : op == "<"  ? ConditionOp::Less
                           : op == "==" ? ConditionOp::Equals
                                        : ConditionOp::NotEquals;
                } else {
                    c.op = c.negated ? ConditionOp::IsFalse : ConditionOp::IsTrue;
                }
                t.conditions.push_back(c);
                // Anything but a joining word ends the conditions and goes back to the outer loop
                // as the next option.
                if (i < w.size() && (w[i] == "and" || w[i] == "&&")) {
                    ++i;
                    continue;
                }
                break;
            }
        } else if (kw == "exit" || kw == "fade") {
            float v = 0;
            // The order of the tests matters: the word must exist before it is read, and v is set
            // by readNumber() before its sign is checked.
            if (i + 1 >= w.size() || !readNumber(w[i + 1], v) || v < 0)
                fail(text, "\"" + kw + "\" needs a number of " + (kw == "exit" ? "state lengths" : "seconds") +
                               ", 0 or more");
            if (kw == "exit") t.exitTime = v;
            else {
                t.fade = v;
                haveFade = true;
            }
            i += 2;
        } else {
            fail(text, "unexpected \"" + kw + "\" (when, exit, fade)");
        }
    }
    (void)haveFade;
    // An empty condition list counts as fulfilled, so without this the transition would fire on
    // the first frame it is tested. A written "exit 0" is not below 0 and is kept.
    if (t.conditions.empty() && t.exitTime < 0) t.exitTime = 1;
    return t;
}

namespace {

// Ties each definition type to its parser, so that FieldTraits::from() is written once for all
// three lists. A new definition type needs a specialization here and one of lineWord().
template <class Def> Def parseLine(const std::string& s);
template <> AnimatorParameterDef parseLine<AnimatorParameterDef>(const std::string& s) {
    return parseAnimatorParameter(s);
}
template <> AnimatorStateDef parseLine<AnimatorStateDef>(const std::string& s) { return parseAnimatorState(s); }
template <> AnimatorTransitionDef parseLine<AnimatorTransitionDef>(const std::string& s) {
    return parseAnimatorTransition(s);
}

template <class Def> const char* lineWord();
template <> const char* lineWord<AnimatorParameterDef>() { return "parameter"; }
template <> const char* lineWord<AnimatorStateDef>() { return "state"; }
template <> const char* lineWord<AnimatorTransitionDef>() { return "transition"; }

} // namespace

template <class Def> Value FieldTraits<AnimatorList<Def>>::to(const AnimatorList<Def>& l) {
    // Hands back the lines as they were read, not text rebuilt from defs, so spacing and spelling
    // survive a round trip.
    return valueOfStrings(l.lines);
}

// One bad line rejects the whole list. lines and defs stay parallel, with entry i of one
// describing entry i of the other.
template <class Def> AnimatorList<Def> FieldTraits<AnimatorList<Def>>::from(const Value& v) {
    AnimatorList<Def> l;
    l.lines = stringsOf(v);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        try {
            l.defs.push_back(parseLine<Def>(l.lines[i]));
        } catch (const std::invalid_argument& e) {
            // Puts the kind and a position counted from 1 before the message, as in "state 2 ...".
            throw std::invalid_argument(std::string(lineWord<Def>()) + " " + std::to_string(i + 1) + " " + e.what());
        }
    }
    return l;
}

// owner is left alone on purpose of the check below: the lists made by from() have none, and
// copying that null would end the cross-checking. Both vectors are copied first because
// definitionChanged() reads them.
template <class Def> AnimatorList<Def>& AnimatorList<Def>::operator=(const AnimatorList& o) {
    lines = o.lines;
    defs = o.defs;
    if (owner) owner->definitionChanged();
    return *this;
}

// The template bodies live in this file, so other files can link only against the types
// instantiated here. A new list type needs a line in both groups.
template struct AnimatorList<AnimatorParameterDef>;
template struct AnimatorList<AnimatorStateDef>;
template struct AnimatorList<AnimatorTransitionDef>;
template struct FieldTraits<AnimatorParameterList>;
template struct FieldTraits<AnimatorStateList>;
template struct FieldTraits<AnimatorTransitionList>;

} // namespace morva
