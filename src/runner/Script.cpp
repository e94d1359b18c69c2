/*
 * Runs an automation script line by line against a live engine and turns the outcome into an exit
 * code. runText splits a line into words; execute finds the command in the table from commands(),
 * checks the word count and calls its function, which may come back into frames, evalValue or
 * expectCompare. Trouble travels up as exceptions, which runText turns into a message and a code.
 * A script is not checked beforehand, so the lines ahead of a faulty one have already acted on the
 * game.
 */
#include "runner/Script.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/FileRead.h"
#include "runner/Numbers.h"
#include "runner/ScriptPath.h"

namespace morva {

namespace {

// Far above any script a person writes; a device or a stray big file is refused.
constexpr std::size_t maxScriptBytes = 4u << 20;

// Reads a vector as an array of floats from its first member, which relies on the components lying
// next to each other. Values of other types count as free of NaN.
bool hasNaN(const Value& v) {
    auto any = [](const float* p, int n) {
        for (int i = 0; i < n; ++i)
            if (std::isnan(p[i])) return true;
        return false;
    };
    if (v.is<float>()) return std::isnan(v.as<float>());
    if (v.is<Vec2>()) return any(&v.as<Vec2>().x, 2);
    if (v.is<Vec3>()) return any(&v.as<Vec3>().x, 3);
    if (v.is<Color>()) return any(&v.as<Color>().r, 4);
    return false;
}

} // namespace

// Quotes stay in the words, since later steps use them to tell text from a path: print "Big
// Door".x # note becomes the two words print and "Big Door".x. A # outside quotes ends the line
// even in the middle of a word.
std::vector<std::string> splitScriptLine(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false;
    int paren = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '#') break;
        if (!quoted && c == '(') ++paren;
        if (!quoted && c == ')') --paren;
        if (!quoted && paren == 0 && (c == ' ' || c == '\t')) {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else if (!quoted && paren > 0 && (c == ' ' || c == '\t')) {
            continue; // "(1, 0, 2)" is one word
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
    out = [](const std::string& s) {
        std::printf("%s\n", s.c_str());
        std::fflush(stdout);
    };
    err = [](const std::string& s) { std::fprintf(stderr, "%s\n", s.c_str()); };
}

int ScriptRunner::runFile(const std::string& path) {
    std::string text;
    try {
        text = readRegularFile(path, maxScriptBytes);
    } catch (const FileReadError& e) {
        err(std::string("morva: cannot read script ") + e.what());
        return 2;
    }
    return runText(text, path);
}

int ScriptRunner::runText(const std::string& text, const std::string& label) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline removes the line feed alone, so a script with Windows line ends would keep a
        // carriage return on its last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = label + ":" + std::to_string(number) + ": " + line;
        // Error and FailureWithMessage are plain structs and not std::exceptions, so they need
        // handlers of their own. The first exception ends the script.
        try {
            auto words = splitScriptLine(line);
            if (words.empty()) continue;
            if (trace) out("[" + std::to_string(number) + "] " + line);
            execute(words);
        } catch (const Error& e) {
            err(where + "\n  error: " + e.message);
            return 2;
        } catch (const FailureWithMessage& f) {
            err(where + "\n  failed: " + f.message);
            return 1;
        } catch (const SceneError& e) {
            err(where + "\n  scene error: " + e.what());
            return 2;
        } catch (const std::exception& e) {
            err(where + "\n  error: " + e.what());
            return 2;
        }
    }
    return 0;
}

void ScriptRunner::execute(const Words& w) {
    for (const Command& c : commands()) {
        if (w[0] != c.name) continue;
        // The usage line says how many words follow: [optional] ones, "..." any more.
        size_t least = 0, most = 0;
        // "OBJECT OTHER [(x,y,z)]" gives least 2 and most 3; "PATH.operation [ARGS...]" gives
        // least 1 and no upper limit. A most of SIZE_MAX is left alone, as adding one would wrap
        // it to 0. An argument in the usage line must hold no blanks, or it counts as two.
        std::istringstream args(c.args);
        for (std::string a; args >> a;) {
            if (a.find("...") != std::string::npos) most = SIZE_MAX;
            if (a[0] != '[') ++least;
            if (most != SIZE_MAX) ++most;
        }
        if (w.size() - 1 < least || w.size() - 1 > most) throw Error{"usage: " + c.usage()};
        return c.run(*this, w);
    }
    throw Error{"unknown command " + w[0]};
}

// A quit request ends the loop early without an error, and the script's later commands still run.
void ScriptRunner::frames(long n) {
    for (long i = 0; i < n && !engine_.quitRequested(); ++i) {
        if (stepFrame) stepFrame(dt_);
        else engine_.frame(dt_);
    }
}

// A literal, or else a path read now. Literals in an expectation may be
// infinite or NaN (a comparison with NaN never holds); values given to the
// game must be finite.
Value ScriptRunner::evalValue(const std::string& token, bool forExpect) {
    if (token == "true") return true;
    if (token == "false") return false;
    if (token == "null" || token == "none") return Value();
    auto real = [&](const std::string& s) -> std::optional<float> {
        const auto d = parseReal(s);
        if (!d) return std::nullopt;
        const float f = static_cast<float>(*d);
        // Tested after narrowing, so that 1e39, which fits a double but not a float, is refused
        // too.
        if (!forExpect && !std::isfinite(f)) throw Error{"not a finite number: " + s};
        return f;
    };
    // Whole numbers are tried before reals, so 1 becomes an int and 1.0 a float. 3000000000 does
    // not fit 32 bits and is an error, not a rounded float.
    if (auto i = parseWhole<long long>(token)) {
        if (*i < INT32_MIN || *i > INT32_MAX) throw Error{"integer out of range: " + token};
        return static_cast<int>(*i);
    }
    if (auto f = real(token)) return *f;
    if (token.size() >= 2 && token.front() == '(' && token.back() == ')') {
        std::vector<float> xs;
        // splitScriptLine has already dropped the blanks, which matters because parseReal accepts
        // none in front of a number.
        std::stringstream ss(token.substr(1, token.size() - 2));
        for (std::string part; std::getline(ss, part, ',');) {
            const auto f = real(part);
            if (!f) throw Error{"not a number in " + token + ": " + part};
            xs.push_back(*f);
        }
        if (xs.size() == 2) return Vec2(xs[0], xs[1]);
        if (xs.size() == 3) return Vec3(xs[0], xs[1], xs[2]);
        if (xs.size() == 4) return Color{xs[0], xs[1], xs[2], xs[3]};
        throw Error{"a vector has 2, 3 or 4 numbers: " + token};
    }
    // Quoted text alone is text; a quoted object name with a path after it is read.
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"' && splitPath(token).size() == 1)
        return token.substr(1, token.size() - 2);
    // Whatever is left is taken as a path, so plain text needs its quotes.
    return readPath(engine_, token);
}

// Chooses a rule by the types of both sides and throws Error for a pair that has none. NaN is
// settled first and makes even != false.
bool ScriptRunner::compare(const Value& a, const std::string& op, const Value& b) const {
    if (hasNaN(a) || hasNaN(b)) return false;
    const bool numeric = (a.is<int>() || a.is<float>()) && (b.is<int>() || b.is<float>());
    if (numeric) {
        const double x = a.toFloat(), y = b.toFloat();
        if (op == "~=") return std::fabs(x - y) <= 0.01;
        const bool exact = a.is<int>() && b.is<int>();
        // Two ints must match exactly; a float on either side brings a tolerance, so 1.000005 == 1
        // holds. The strict < and > have none, so 1.000005 > 1 holds as well.
        const double eps = exact ? 0 : 1e-5;
        if (op == "==") return std::fabs(x - y) <= eps;
        if (op == "!=") return std::fabs(x - y) > eps;
        if (op == "<") return x < y;
        if (op == "<=") return x <= y + eps;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y - eps;
    }
    // Judged component by component: (1.0005,0,2) equals (1,0,2), but (1.002,0,2) does not.
    auto vecEq = [](const float* p, const float* q, int n) {
        for (int i = 0; i < n; ++i)
            if (std::fabs(p[i] - q[i]) > 0.001f) return false;
        return true;
    };
    // A reference compared with null or a name must be on the left, where expect puts the value it
    // read. One that no longer leads to an object matches no name, so != against a name holds.
    bool eq;
    if (a.is<Vec3>() && b.is<Vec3>()) eq = vecEq(&a.as<Vec3>().x, &b.as<Vec3>().x, 3);
    else if (a.is<Vec2>() && b.is<Vec2>()) eq = vecEq(&a.as<Vec2>().x, &b.as<Vec2>().x, 2);
    else if (a.is<Color>() && b.is<Color>()) eq = vecEq(&a.as<Color>().r, &b.as<Color>().r, 4);
    else if (a.is<ObjectRef>() && b.isNone()) eq = !a.as<ObjectRef>().valid();
    else if (a.is<ObjectRef>() && b.is<ObjectRef>()) eq = a.as<ObjectRef>().get() == b.as<ObjectRef>().get();
    else if (a.is<ObjectRef>() && b.is<std::string>()) // a reference against an object's name
        eq = a.as<ObjectRef>().get() &&
             (a.as<ObjectRef>()->name() == b.as<std::string>() || a.as<ObjectRef>()->path() == b.as<std::string>());
    else if (a.is<bool>() && b.is<bool>()) eq = a.as<bool>() == b.as<bool>();
    else if (a.is<std::string>() && b.is<std::string>()) eq = a.as<std::string>() == b.as<std::string>();
    else throw Error{"cannot compare " + a.toString() + " with " + b.toString()};
    if (op == "==" || op == "~=") return eq;
    if (op == "!=") return !eq;
    throw Error{"operator " + op + " needs numbers"};
}

void ScriptRunner::expectCompare(const std::string& what, const Value& actual, const std::string& op,
                                 const Value& expected) const {
    // Checked before comparing, so a mistyped operator is a script error with exit code 2 and not
    // a failed expectation with 1. It also lets the numeric branch of compare count on a known
    // operator.
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "~="};
    bool known = false;
    for (const char* o : ops) known |= (op == o);
    if (!known) throw Error{"unknown operator " + op};
    if (!compare(actual, op, expected))
        throw FailureWithMessage{"actual " + what + " = " + actual.toString() +
                                 (hasNaN(actual) || hasNaN(expected) ? " (a comparison with NaN never holds)" : "")};
}

} // namespace morva
