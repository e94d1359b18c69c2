// The script language's commands: one row each, with the usage line and the
// sentence that --help and the README show.
#include <climits>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "runner/Numbers.h"
#include "runner/Script.h"
#include "runner/ScriptHost.h"
#include "runner/ScriptPath.h"

namespace morva {

namespace {

using Error = ScriptRunner::Error;
using Words = ScriptRunner::Words;

// Parsing as long long lets a number too large for int reach the range check, and limits within
// int keep the cast exact. A bad number is a script error, exit code 2.
int whole(const std::string& s, const char* what, long long lo = INT_MIN, long long hi = INT_MAX) {
    const auto n = parseWhole<long long>(s);
    if (!n || *n < lo || *n > hi)
        throw Error{std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi) + ": " + s};
    return static_cast<int>(*n);
}

float real(const std::string& s) {
    const auto d = parseReal(s);
    if (!d || !std::isfinite(static_cast<float>(*d))) throw Error{"not a finite number: " + s};
    return static_cast<float>(*d);
}

// Reads w[i] and w[i + 1] unchecked, since execute has already matched the word count to the usage
// line.
Vec2 pixel(const Words& w, size_t i) { return Vec2(real(w[i]), real(w[i + 1])); }

// Turns the host's replies into the script's terms: empty is success, and anything else is a
// failed expectation, exit code 1.
void fail(const std::string& why) {
    if (!why.empty()) throw ScriptRunner::FailureWithMessage{why};
}

} // namespace

// The functions index their words without checks because execute first counts them against the
// args column, so a change to that text changes what is accepted. The lambdas must capture
// nothing, or they would not convert to the function pointer in Command. They can use the runner's
// private members because they are written inside one of its member functions.
const std::vector<ScriptRunner::Command>& ScriptRunner::commands() {
    using R = ScriptRunner;
    static const std::vector<Command> table{
        {"frames", "N", "run N frames (0 to 2147483647)", [](R& r, const Words& w) { r.frames(whole(w[1], "N", 0)); }},
        {"wait", "SECONDS", "run frames for this much game time",
         [](R& r, const Words& w) {
             const double s = real(w[1]);
             // Rounds up to whole frames, with a small allowance for float error. With a frame
             // time of 0.1, "wait 0.3" divides to about 3.00000007, which would round up to 4 but
             // gives 3 after the subtraction. Zero seconds gives no frames.
             const double n = std::ceil(s / r.dt_ - 1e-6);
             // Checked before the cast, because converting a double that does not fit a long is
             // undefined.
             if (s < 0 || n > INT_MAX)
                 throw Error{"SECONDS must be from 0 to " +
                             std::to_string(static_cast<long long>(INT_MAX * double(r.dt_)))};
             r.frames(static_cast<long>(n));
         }},
        {"load", "SCENE", "load a scene by name or file, now",
         [](R& r, const Words& w) { r.engine_.loadSceneNow(unquote(w[1])); }},
        {"touch", "ID X Y", "put finger ID down at pixel (X, Y)",
         [](R& r, const Words& w) { r.host_.fingerDown(whole(w[1], "ID"), pixel(w, 2)); }},
        {"move", "ID X Y", "move finger ID to pixel (X, Y)",
         [](R& r, const Words& w) { r.host_.fingerMove(whole(w[1], "ID"), pixel(w, 2)); }},
        {"release", "ID", "lift finger ID", [](R& r, const Words& w) { r.host_.fingerUp(whole(w[1], "ID")); }},
        {"tap", "X Y", "touch and lift at pixel (X, Y), one frame each",
         [](R& r, const Words& w) {
             // Down and up get a frame each, so the game runs once with the finger held before it
             // lifts. This is the same finger 0 that "touch 0" uses.
             r.host_.fingerDown(0, pixel(w, 1));
             r.frames(1);
             r.host_.fingerUp(0);
             r.frames(1);
         }},
        {"press", "OBJECT", "press an on-screen button as a finger would",
         [](R& r, const Words& w) { fail(r.host_.press(pathObject(r.engine_, w[1]))); }},
        {"key", "NAME down|up", "press or release a desktop key",
         [](R& r, const Words& w) {
             // The usage line fixes the number of words but not what they say, so the choice is
             // tested here.
             if (w[2] != "down" && w[2] != "up") throw Error{"usage: key NAME down|up"};
             r.host_.key(unquote(w[1]), w[2] == "down");
         }},
        {"place", "OBJECT OTHER [(x,y,z)]", "move OBJECT to OTHER, plus an offset in OTHER's frame, facing it",
         [](R& r, const Words& w) {
             GameObject& o = pathObject(r.engine_, w[1]);
             const Transform& t = pathObject(r.engine_, w[2]).transform();
             Vec3 offset(0);
             if (w.size() == 4) {
                 const Value v = r.evalValue(w[3]);
                 if (!v.is<Vec3>()) throw Error{"offset must be (x,y,z)"};
                 offset = v.as<Vec3>();
             }
             // The offset turns with OTHER. If OTHER is at (5,0,0) without rotation, the offset
             // (0,0,2) gives (5,0,2), and the direction back to it is (0,0,-2).
             const Vec3 pos = t.position() + t.rotation() * offset;
             // Kept when there is no direction to face: without an offset, or with a purely
             // vertical one, OBJECT takes OTHER's rotation.
             Quat rot = t.rotation();
             Vec3 toOther = t.position() - pos;
             // Height is dropped so that OBJECT turns towards OTHER without tilting up or down.
             toOther.y = 0;
             if (glm::length(toOther) > 1e-4f) rot = lookRotation(toOther);
             r.host_.place(o, pos, rot);
         }},
        {"set", "PATH VALUE", "write a property or field",
         [](R& r, const Words& w) { writePath(r.engine_, w[1], r.evalValue(w[2])); }},
        {"print", "PATH", "print a value",
         [](R& r, const Words& w) { r.out(w[1] + " = " + readPath(r.engine_, w[1]).toString()); }},
        {"expect", "PATH OP VALUE", "fail unless it holds; OP is == != < <= > >= or ~= (within 0.01)",
         [](R& r, const Words& w) { r.expectCompare(w[1], readPath(r.engine_, w[1]), w[2], r.evalValue(w[3], true)); }},
        {"expect-active", "OBJECT", "fail unless the object is active, its parents too",
         [](R& r, const Words& w) {
             GameObject& o = pathObject(r.engine_, w[1]);
             if (!o.activeInHierarchy())
                 fail(o.path() + " is " + (o.activeSelf() ? "active under an inactive parent" : "inactive"));
         }},
        {"expect-inactive", "OBJECT", "fail if the object is active, its parents too",
         [](R& r, const Words& w) {
             GameObject& o = pathObject(r.engine_, w[1]);
             if (o.activeInHierarchy()) fail(o.path() + " is active");
         }},
        {"expect-missing", "OBJECT", "fail if the object exists",
         [](R& r, const Words& w) {
             // findPathObject is used because a null result is the passing case here. The text it
             // may leave in missing is not needed.
             std::string missing;
             if (GameObject* o = findPathObject(r.engine_, w[1], missing)) fail(o->path() + " exists");
         }},
        {"setpref", "KEY VALUE", "store a setting (a whole number)",
         [](R& r, const Words& w) { r.engine_.settings().set(unquote(w[1]), whole(w[2], "VALUE")); }},
        {"expect-pref", "KEY OP VALUE", "fail unless the stored setting compares so",
         [](R& r, const Words& w) {
             const int actual = r.engine_.settings().get(unquote(w[1]));
             r.expectCompare("pref " + w[1], Value(actual), w[2], r.evalValue(w[3], true));
         }},
        {"screenshot", "FILE", "write a PNG of the last frame",
         [](R& r, const Words& w) {
             // A picture that cannot be written is a script error with exit code 2, unlike a
             // refused press, which fails with 1.
             const std::string why = r.host_.screenshot(unquote(w[1]));
             if (!why.empty()) throw Error{"screenshot " + w[1] + " not written: " + why};
         }},
        {"choose", "PATH INDEX", "pick entry INDEX of a drop-down, as a player would",
         [](R& r, const Words& w) {
             // Found by type name, so this code needs no UI headers, and the host casts it to the
             // real type. A missing component is a script error, a refused entry a failed
             // expectation.
             Component* d = pathObject(r.engine_, w[1]).getComponent("Dropdown");
             if (!d) throw Error{"no drop-down at " + w[1]};
             fail(r.host_.choose(*d, whole(w[2], "INDEX")));
         }},
        {"toggle", "PATH on|off", "switch a toggle, as a player would",
         [](R& r, const Words& w) {
             if (w[2] != "on" && w[2] != "off") throw Error{"usage: toggle PATH on|off"};
             Component* t = pathObject(r.engine_, w[1]).getComponent("Toggle");
             if (!t) throw Error{"no toggle at " + w[1]};
             fail(r.host_.toggle(*t, w[2] == "on"));
         }},
        {"call", "PATH.operation [ARGS...]", "call a behaviour's operation; one that is a sequence starts",
         [](R& r, const Words& w) {
             auto [comp, name] = pathOperation(r.engine_, w[1]);
             // A component without type information is treated like one that lacks the operation.
             const OpInfo* op = comp->type() ? comp->type()->op(name) : nullptr;
             if (!op) throw Error{comp->typeName() + " has no operation " + name};
             // The command and the path take two words: "call Door.open 2 true" has four and so
             // passes two arguments.
             if (w.size() - 2 != op->params.size())
                 throw Error{name + " takes " + std::to_string(op->params.size()) + " argument(s)"};
             ValueList args;
             for (size_t i = 0; i < op->params.size(); ++i)
                 args.push_back(coerceValue(r.evalValue(w[2 + i]), op->params[i], name));
             // Stays empty unless the operation returns a value, so the trace line below is left
             // out for calls that give none. The arguments were evaluated before guarded is
             // entered, so a bad one stops the script.
             Value result;
             r.engine_.guarded(comp, name.c_str(), [&] { result = op->call(*comp, args); });
             if (r.trace && !result.isNone()) r.out("  -> " + result.toString());
         }},
    };
    return table;
}

std::string scriptCommandsHelp() {
    std::string s;
    for (const auto& c : ScriptRunner::commands()) {
        std::string u = "  " + c.usage();
        // Pads the usage to 33 characters so that the descriptions line up: "  frames N" has 10
        // and gets 23 blanks. A usage too long for that still gets one blank.
        u.resize(std::max<size_t>(u.size() + 1, 33), ' ');
        s += u + c.does + "\n";
    }
    return s;
}

std::string scriptCommandsMarkdown() {
    std::string s = "| Command | Does |\n|---|---|\n";
    for (const auto& c : ScriptRunner::commands()) {
        std::string u;
        // A bare | would end the table cell, so the one in "key NAME down|up" gets a backslash.
        // The does text is copied unchanged and must hold no |.
        for (char ch : c.usage()) u += ch == '|' ? std::string("\\|") : std::string(1, ch);
        s += "| `" + u + "` | " + c.does + " |\n";
    }
    return s;
}

} // namespace morva
