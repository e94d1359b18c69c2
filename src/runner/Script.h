#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace morva {

class Engine;
class ScriptHost;

// The line-based automation language of `morva --headless --script FILE`.
// One command a line, '#' starts a comment. Exit codes: 0 when every line
// ran, 1 at the first failed expectation, 2 for a script or scene error.
class ScriptRunner {
public:
    ScriptRunner(Engine& engine, ScriptHost& host, float frameDt);

    int runFile(const std::string& path);
    int runText(const std::string& text, const std::string& label);

    bool trace = false;
    std::function<void(const std::string&)> out;  // print/trace lines (stdout by default)
    std::function<void(const std::string&)> err;  // failures (stderr by default)
    // Runs one frame; the runner uses engine.frame(dt) unless this is set.
    std::function<void(float)> stepFrame;

    struct FailureWithMessage { std::string message; };  // a failed expectation: exit 1
    struct Error { std::string message; };                // a script error: exit 2

private:
    void execute(const std::vector<std::string>& words, const std::string& line);
    void frames(int n);
    Value evalValue(const std::string& token);
    Value readPath(const std::string& path);
    void writePath(const std::string& path, const Value& v);
    GameObject& object(const std::string& token);
    bool compare(const Value& actual, const std::string& op, const Value& expected) const;

    Engine& engine_;
    ScriptHost& host_;
    float dt_;
};

// Splits a command line into words, keeping "quoted text" and (x, y, z) together.
std::vector<std::string> splitScriptLine(const std::string& line);

} // namespace morva
