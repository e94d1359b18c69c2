#include "runner/Script.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"
#include "runner/ScriptHost.h"

namespace morva {

namespace {

std::string unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

bool isNumber(const std::string& s, bool& isInt) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    if (*end != '\0') return false;
    isInt = s.find_first_of(".eE") == std::string::npos;
    return true;
}

// Splits a path on dots outside quotes and parentheses.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    bool quoted = false;
    for (char c : path) {
        if (c == '"') quoted = !quoted;
        if (c == '.' && !quoted) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

}  // namespace

std::vector<std::string> splitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false;
    int paren = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '#' ) break;
        if (!quoted && c == '(') ++paren;
        if (!quoted && c == ')') --paren;
        if (!quoted && paren == 0 && (c == ' ' || c == '\t')) {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else if (!quoted && paren > 0 && (c == ' ' || c == '\t')) {
            continue;  // "(1, 0, 2)" is one word
        } else {
            cur += c;
        }
    }
    if (quoted) throw ScriptRunner::Error{"unterminated quote"};
    if (paren != 0) throw ScriptRunner::Error{"unbalanced parentheses"};
    if (!cur.empty()) words.push_back(cur);
    return words;
}

ScriptRunner::ScriptRunner(Engine& engine, ScriptHost& host, float frameDt)
    : engine_(engine), host_(host), dt_(frameDt) {
    out = [](const std::string& s) { std::printf("%s\n", s.c_str()); std::fflush(stdout); };
    err = [](const std::string& s) { std::fprintf(stderr, "%s\n", s.c_str()); };
}

int ScriptRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        err("morva: cannot open script " + path);
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return runText(ss.str(), path);
}

int ScriptRunner::runText(const std::string& text, const std::string& label) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            auto words = splitScriptLine(line);
            if (words.empty()) continue;
            if (trace) out("[" + std::to_string(number) + "] " + line);
            execute(words, line);
        } catch (const Error& e) {
            err(label + ":" + std::to_string(number) + ": " + line + "\n  error: " + e.message);
            return 2;
        } catch (const FailureWithMessage& f) {
            err(label + ":" + std::to_string(number) + ": " + line + "\n  failed: " + f.message);
            return 1;
        } catch (const SceneError& e) {
            err(label + ":" + std::to_string(number) + ": " + line + "\n  scene error: " + e.what());
            return 2;
        } catch (const std::exception& e) {
            err(label + ":" + std::to_string(number) + ": " + line + "\n  error: " + e.what());
            return 2;
        }
    }
    return 0;
}

void ScriptRunner::frames(int n) {
    for (int i = 0; i < n && !engine_.quitRequested(); ++i) {
        if (stepFrame) stepFrame(dt_);
        else engine_.frame(dt_);
    }
}

GameObject& ScriptRunner::object(const std::string& token) {
    const std::string name = unquote(token);
    if (GameObject* o = engine_.findAny(name)) return *o;
    throw Error{"no object \"" + name + "\""};
}

// ---- paths --------------------------------------------------------------------

namespace {

struct Cursor {
    GameObject* obj = nullptr;
    Component* comp = nullptr;
};

}  // namespace

static Cursor startCursor(Engine& e, const std::string& first) {
    Cursor c;
    if (!first.empty() && first[0] == '@') {
        const std::string type = first.substr(1);
        const TypeInfo* t = Registry::global().find(type);
        if (!t) throw ScriptRunner::Error{"no component type " + type};
        for (GameObject* o : e.objects())
            if (Component* comp = o->getComponent(*t)) {
                c.comp = comp;
                c.obj = o;
                return c;
            }
        throw ScriptRunner::Error{"no object carries " + type};
    }
    const std::string name = unquote(first);
    c.obj = e.findAny(name);
    if (!c.obj) throw ScriptRunner::Error{"no object \"" + name + "\""};
    return c;
}

// Walks every segment but the last; returns the cursor and the last segment.
static std::pair<Cursor, std::string> walk(Engine& e, const std::string& path) {
    auto parts = splitPath(path);
    Cursor c = startCursor(e, parts[0]);
    if (parts.size() == 1) return {c, ""};
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        const std::string& seg = parts[i];
        if (!c.comp) {
            Component* comp = c.obj->getComponent(seg);
            if (!comp) throw ScriptRunner::Error{"\"" + c.obj->path() + "\" has no component " + seg};
            c.comp = comp;
            continue;
        }
        const FieldInfo* f = c.comp->type() ? c.comp->type()->field(seg) : nullptr;
        if (!f) throw ScriptRunner::Error{c.comp->typeName() + " has no field " + seg};
        Value v = f->get(*c.comp);
        if (!v.is<ObjectRef>()) throw ScriptRunner::Error{seg + " is not a reference"};
        GameObject* target = v.as<ObjectRef>().get();
        if (!target) throw ScriptRunner::Error{c.comp->typeName() + "." + seg + " is empty"};
        c.obj = target;
        c.comp = nullptr;
        if (f->kind == FieldKind::Component) {
            c.comp = target->getComponent(f->componentType);
            if (!c.comp) throw ScriptRunner::Error{seg + " points to an object without " + f->componentType};
        }
    }
    return {c, parts.back()};
}

// One channel of a colour or vector value: "Image.color.a", "position.y".
static bool readChannel(const Value& v, char ch, Value& out) {
    if (v.is<Color>()) {
        const Color& c = v.as<Color>();
        const float* f = ch == 'r' ? &c.r : ch == 'g' ? &c.g : ch == 'b' ? &c.b : ch == 'a' ? &c.a : nullptr;
        if (f) out = *f;
        return f != nullptr;
    }
    const int i = ch == 'x' ? 0 : ch == 'y' ? 1 : ch == 'z' ? 2 : -1;
    if (i < 0) return false;
    if (v.is<Vec3>()) out = v.as<Vec3>()[i];
    else if (v.is<Vec2>() && i < 2) out = v.as<Vec2>()[i];
    else return false;
    return true;
}

Value ScriptRunner::readPath(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot + 2 == path.size() && std::string("rgbaxyz").find(path.back()) != std::string::npos) {
        Value whole = readPath(path.substr(0, dot));
        Value part;
        if (readChannel(whole, path.back(), part)) return part;
    }
    auto [c, last] = walk(engine_, path);
    if (last.empty()) return c.comp ? Value(ObjectRef(c.obj)) : Value(ObjectRef(c.obj));
    if (!c.comp) {
        GameObject& o = *c.obj;
        Transform& t = o.transform();
        if (last == "active" || last == "activeSelf") return o.activeSelf();
        if (last == "activeInHierarchy") return o.activeInHierarchy();
        if (last == "tag") return o.tag();
        if (last == "name") return o.name();
        if (last == "position") return t.position();
        if (last == "localPosition") return t.localPosition;
        if (last == "rotation" || last == "eulerAngles") return t.eulerAngles();
        if (last == "localEulerAngles") return t.localEulerAngles();
        if (last == "localScale") return t.localScale;
        if (last == "layer") return o.layer();
        Component* comp = o.getComponent(last);
        if (comp) return Value(ObjectRef(c.obj));
        throw Error{"\"" + o.path() + "\" has no property or component " + last};
    }
    if (last == "enabled") return c.comp->enabled();
    const FieldInfo* f = c.comp->type() ? c.comp->type()->field(last) : nullptr;
    if (!f) throw Error{c.comp->typeName() + " has no field " + last};
    return f->get(*c.comp);
}

static Value coerce(const Value& v, FieldKind kind, const std::string& what) {
    auto bad = [&] { return ScriptRunner::Error{"cannot set " + what + " (" + fieldKindName(kind) + ") to " + v.toString()}; };
    switch (kind) {
        case FieldKind::Bool: if (v.is<bool>()) return v; throw bad();
        case FieldKind::Int:
        case FieldKind::Enum:
            if (v.is<int>()) return v;
            throw bad();
        case FieldKind::Float: if (v.is<int>() || v.is<float>()) return v.toFloat(); throw bad();
        case FieldKind::String: if (v.is<std::string>()) return v; throw bad();
        case FieldKind::Vec2:
            if (v.is<Vec2>()) return v;
            throw bad();
        case FieldKind::Vec3: if (v.is<Vec3>()) return v; throw bad();
        case FieldKind::Color:
            if (v.is<Color>()) return v;
            if (v.is<Vec3>()) return Color{v.as<Vec3>().x, v.as<Vec3>().y, v.as<Vec3>().z, 1};
            throw bad();
        case FieldKind::Object:
        case FieldKind::Component:
            if (v.is<ObjectRef>() || v.isNone()) return v.isNone() ? Value(ObjectRef()) : v;
            throw bad();
        case FieldKind::List: if (v.is<ValueList>()) return v; throw bad();
    }
    throw bad();
}

void ScriptRunner::writePath(const std::string& path, const Value& v) {
    auto [c, last] = walk(engine_, path);
    if (last.empty()) throw Error{"cannot assign to an object"};
    if (!c.comp) {
        GameObject& o = *c.obj;
        Transform& t = o.transform();
        if (last == "active" || last == "activeSelf") return o.setActive(coerce(v, FieldKind::Bool, last).toBool());
        if (last == "tag") return o.setTag(coerce(v, FieldKind::String, last).as<std::string>());
        if (last == "name") return o.setName(coerce(v, FieldKind::String, last).as<std::string>());
        if (last == "position") return t.setPosition(coerce(v, FieldKind::Vec3, last).as<Vec3>());
        if (last == "localPosition") { t.localPosition = coerce(v, FieldKind::Vec3, last).as<Vec3>(); return; }
        if (last == "rotation" || last == "eulerAngles") return t.setEulerAngles(coerce(v, FieldKind::Vec3, last).as<Vec3>());
        if (last == "localEulerAngles") return t.setLocalEulerAngles(coerce(v, FieldKind::Vec3, last).as<Vec3>());
        if (last == "localScale") { t.localScale = coerce(v, FieldKind::Vec3, last).as<Vec3>(); return; }
        if (last == "layer") {
            int l = coerce(v, FieldKind::Int, last).toInt();
            if (l < 0 || l > 31) throw Error{"layer must be 0..31"};
            return o.setLayer(l);
        }
        throw Error{"\"" + o.path() + "\" has no settable property " + last};
    }
    if (last == "enabled") return c.comp->setEnabled(coerce(v, FieldKind::Bool, last).toBool());
    const FieldInfo* f = c.comp->type() ? c.comp->type()->field(last) : nullptr;
    if (!f) throw Error{c.comp->typeName() + " has no field " + last};
    if (!f->set) throw Error{c.comp->typeName() + "." + last + " is read-only"};
    Value x = coerce(v, f->kind, c.comp->typeName() + "." + last);
    if (f->kind == FieldKind::Component && x.is<ObjectRef>() && x.as<ObjectRef>().get() &&
        !x.as<ObjectRef>()->getComponent(f->componentType))
        throw Error{x.toString() + " has no " + f->componentType};
    f->set(*c.comp, x);
}

Value ScriptRunner::evalValue(const std::string& token) {
    if (token == "true") return true;
    if (token == "false") return false;
    if (token == "null" || token == "none") return Value();
    bool isInt = false;
    if (isNumber(token, isInt)) {
        if (isInt) {
            long long n = std::strtoll(token.c_str(), nullptr, 10);
            if (n < INT32_MIN || n > INT32_MAX) throw Error{"integer out of range: " + token};
            return static_cast<int>(n);
        }
        return static_cast<float>(std::strtod(token.c_str(), nullptr));
    }
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"' && token.find('.') == std::string::npos)
        return unquote(token);
    if (token.size() >= 2 && token.front() == '(' && token.back() == ')') {
        std::vector<float> xs;
        std::stringstream ss(token.substr(1, token.size() - 2));
        for (std::string part; std::getline(ss, part, ',');) {
            bool dummy;
            if (!isNumber(part, dummy)) throw Error{"not a number in " + token + ": " + part};
            xs.push_back(static_cast<float>(std::strtod(part.c_str(), nullptr)));
        }
        if (xs.size() == 2) return Vec2(xs[0], xs[1]);
        if (xs.size() == 3) return Vec3(xs[0], xs[1], xs[2]);
        if (xs.size() == 4) return Color{xs[0], xs[1], xs[2], xs[3]};
        throw Error{"a vector has 2, 3 or 4 numbers: " + token};
    }
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        // A quoted object name alone (no path) is text; with a path it is read.
        if (splitPath(token).size() == 1) return unquote(token);
    }
    return readPath(token);
}

bool ScriptRunner::compare(const Value& a, const std::string& op, const Value& b) const {
    const bool numeric = (a.is<int>() || a.is<float>()) && (b.is<int>() || b.is<float>());
    if (numeric) {
        const double x = a.toFloat(), y = b.toFloat();
        if (op == "~=") return std::fabs(x - y) <= 0.01;
        const bool exact = a.is<int>() && b.is<int>();
        const double eps = exact ? 0 : 1e-5;
        if (op == "==") return std::fabs(x - y) <= eps;
        if (op == "!=") return std::fabs(x - y) > eps;
        if (op == "<") return x < y;
        if (op == "<=") return x <= y + eps;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y - eps;
    }
    auto vecEq = [](const float* p, const float* q, int n) {
        for (int i = 0; i < n; ++i)
            if (std::fabs(p[i] - q[i]) > 0.001f) return false;
        return true;
    };
    bool eq;
    if (a.is<Vec3>() && b.is<Vec3>()) eq = vecEq(&a.as<Vec3>().x, &b.as<Vec3>().x, 3);
    else if (a.is<Vec2>() && b.is<Vec2>()) eq = vecEq(&a.as<Vec2>().x, &b.as<Vec2>().x, 2);
    else if (a.is<Color>() && b.is<Color>()) eq = vecEq(&a.as<Color>().r, &b.as<Color>().r, 4);
    else if (a.is<ObjectRef>() && b.isNone()) eq = !a.as<ObjectRef>().valid();
    else if (a.is<ObjectRef>() && b.is<ObjectRef>())
        eq = a.as<ObjectRef>().get() == b.as<ObjectRef>().get();
    else if (a.is<ObjectRef>() && b.is<std::string>())  // a reference against an object's name
        eq = a.as<ObjectRef>().get() && (a.as<ObjectRef>()->name() == b.as<std::string>() ||
                                         a.as<ObjectRef>()->path() == b.as<std::string>());
    else if (a.is<bool>() && b.is<bool>()) eq = a.as<bool>() == b.as<bool>();
    else if (a.is<std::string>() && b.is<std::string>()) eq = a.as<std::string>() == b.as<std::string>();
    else throw Error{"cannot compare " + a.toString() + " with " + b.toString()};
    if (op == "==" || op == "~=") return eq;
    if (op == "!=") return !eq;
    throw Error{"operator " + op + " needs numbers"};
}

// ---- commands -------------------------------------------------------------------

void ScriptRunner::execute(const std::vector<std::string>& w, const std::string& line) {
    const std::string& cmd = w[0];
    auto need = [&](size_t n, const char* usage) {
        if (w.size() != n) throw Error{std::string("usage: ") + usage};
    };
    auto num = [&](const std::string& s) {
        bool isInt;
        if (!isNumber(s, isInt)) throw Error{"not a number: " + s};
        return std::strtod(s.c_str(), nullptr);
    };
    auto fail = [&](const std::string& msg) { throw FailureWithMessage{msg}; };
    (void)line;

    if (cmd == "frames") {
        need(2, "frames N");
        frames(static_cast<int>(num(w[1])));
    } else if (cmd == "wait") {
        need(2, "wait SECONDS");
        const double s = num(w[1]);
        frames(static_cast<int>(std::ceil(s / dt_ - 1e-6)));
    } else if (cmd == "load") {
        need(2, "load SCENE");
        engine_.loadSceneNow(unquote(w[1]));
    } else if (cmd == "touch" || cmd == "move") {
        need(4, "touch|move ID X Y");
        const Vec2 p(static_cast<float>(num(w[2])), static_cast<float>(num(w[3])));
        if (cmd == "touch") host_.fingerDown(static_cast<int>(num(w[1])), p);
        else host_.fingerMove(static_cast<int>(num(w[1])), p);
    } else if (cmd == "release") {
        need(2, "release ID");
        host_.fingerUp(static_cast<int>(num(w[1])));
    } else if (cmd == "tap") {
        need(3, "tap X Y");
        host_.fingerDown(0, Vec2(static_cast<float>(num(w[1])), static_cast<float>(num(w[2]))));
        frames(1);
        host_.fingerUp(0);
        frames(1);
    } else if (cmd == "press") {
        need(2, "press OBJECT");
        std::string why = host_.press(object(w[1]));
        if (!why.empty()) fail(why);
    } else if (cmd == "key") {
        need(3, "key NAME down|up");
        if (w[2] != "down" && w[2] != "up") throw Error{"key NAME down|up"};
        host_.key(unquote(w[1]), w[2] == "down");
    } else if (cmd == "place") {
        if (w.size() != 3 && w.size() != 4) throw Error{"usage: place OBJECT OTHER [(x,y,z)]"};
        GameObject& o = object(w[1]);
        GameObject& other = object(w[2]);
        Vec3 offset(0);
        if (w.size() == 4) {
            Value v = evalValue(w[3]);
            if (!v.is<Vec3>()) throw Error{"offset must be (x,y,z)"};
            offset = v.as<Vec3>();
        }
        const Transform& t = other.transform();
        const Vec3 pos = t.position() + t.rotation() * offset;
        Quat rot = t.rotation();
        Vec3 toOther = t.position() - pos;
        toOther.y = 0;
        if (glm::length(toOther) > 1e-4f) rot = lookRotation(toOther);
        host_.place(o, pos, rot);
    } else if (cmd == "set") {
        need(3, "set PATH VALUE");
        writePath(w[1], evalValue(w[2]));
    } else if (cmd == "print") {
        need(2, "print PATH");
        out(w[1] + " = " + readPath(w[1]).toString());
    } else if (cmd == "expect") {
        need(4, "expect PATH OP VALUE");
        static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "~="};
        bool known = false;
        for (const char* op : ops) known |= (w[2] == op);
        if (!known) throw Error{"unknown operator " + w[2]};
        Value actual = readPath(w[1]);
        Value expected = evalValue(w[3]);
        if (!compare(actual, w[2], expected)) fail("actual " + w[1] + " = " + actual.toString());
    } else if (cmd == "expect-active" || cmd == "expect-inactive") {
        need(2, "expect-active OBJECT");
        GameObject& o = object(w[1]);
        const bool want = cmd == "expect-active";
        if (o.activeInHierarchy() != want)
            fail(o.path() + " is " + (o.activeInHierarchy() ? "active" : (o.activeSelf() ? "active under an inactive parent" : "inactive")));
    } else if (cmd == "expect-missing") {
        need(2, "expect-missing OBJECT");
        if (GameObject* o = engine_.findAny(unquote(w[1]))) fail(o->path() + " exists");
    } else if (cmd == "setpref") {
        need(3, "setpref KEY VALUE");
        engine_.settings().set(unquote(w[1]), static_cast<int>(num(w[2])));
    } else if (cmd == "expect-pref") {
        need(4, "expect-pref KEY OP VALUE");
        const int actual = engine_.settings().get(unquote(w[1]));
        if (!compare(Value(actual), w[2], evalValue(w[3]))) fail("actual pref " + w[1] + " = " + std::to_string(actual));
    } else if (cmd == "screenshot") {
        need(2, "screenshot FILE");
        std::string why = host_.screenshot(unquote(w[1]));
        if (!why.empty()) out("screenshot " + w[1] + " not written: " + why);
    } else if (cmd == "choose" || cmd == "toggle") {
        need(3, cmd == "choose" ? "choose PATH INDEX" : "toggle PATH on|off");
        const char* kind = cmd == "choose" ? "Dropdown" : "Toggle";
        Component* comp = nullptr;
        if (splitPath(w[1]).size() == 1) {
            comp = object(w[1]).getComponent(kind);
        } else {
            auto [c, last] = walk(engine_, w[1]);
            if (!c.comp) comp = c.obj->getComponent(last);  // Object.Dropdown
            if (!comp) {
                Value v = readPath(w[1]);                    // a field holding the widget's object
                if (v.is<ObjectRef>() && v.as<ObjectRef>().get()) comp = v.as<ObjectRef>()->getComponent(kind);
            }
        }
        if (!comp) throw Error{"no " + std::string(cmd == "choose" ? "drop-down" : "toggle") + " at " + w[1]};
        std::string why;
        if (cmd == "choose") why = host_.choose(*comp, static_cast<int>(num(w[2])));
        else {
            if (w[2] != "on" && w[2] != "off") throw Error{"toggle PATH on|off"};
            why = host_.toggle(*comp, w[2] == "on");
        }
        if (!why.empty()) fail(why);
    } else if (cmd == "call") {
        if (w.size() < 2) throw Error{"usage: call PATH.operation [ARGS]"};
        auto [c, opName] = walk(engine_, w[1]);
        if (!c.comp) throw Error{"call needs Object.Component.operation or @Class.operation"};
        const OpInfo* op = c.comp->type() ? c.comp->type()->op(opName) : nullptr;
        if (!op) throw Error{c.comp->typeName() + " has no operation " + opName};
        if (w.size() - 2 != op->params.size())
            throw Error{opName + " takes " + std::to_string(op->params.size()) + " argument(s)"};
        ValueList args;
        for (size_t i = 0; i < op->params.size(); ++i) args.push_back(coerce(evalValue(w[2 + i]), op->params[i], opName));
        Value result;
        engine_.guarded(c.comp, opName.c_str(), [&] { result = op->call(*c.comp, args); });
        if (trace && !result.isNone()) out("  -> " + result.toString());
    } else {
        throw Error{"unknown command " + cmd};
    }
}

} // namespace morva
