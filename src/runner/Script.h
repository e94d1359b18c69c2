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
    std::function<void(const std::string&)> out; // print/trace lines (stdout by default)
    std::function<void(const std::string&)> err; // failures (stderr by default)
    // Runs one frame; the runner uses engine.frame(dt) unless this is set.
    std::function<void(float)> stepFrame;

    struct FailureWithMessage {
        std::string message;
    }; // a failed expectation: exit 1
    struct Error {
        std::string message;
    }; // a script error: exit 2

    using Words = std::vector<std::string>;
    // One command of the language. This one table is the interpreter, the
    // list in --help and the table in the README.
    struct Command {
        const char* name;
        const char* args; // as in a usage line: [optional], "..." repeats
        const char* does;
        void (*run)(ScriptRunner&, const Words&); // words[0] is the command
        std::string usage() const { return *args ? std::string(name) + " " + args : std::string(name); }
    };
    static const std::vector<Command>& commands();

private:
    void execute(const Words& words);
    void frames(long n);
    Value evalValue(const std::string& token, bool forExpect = false);
    bool compare(const Value& actual, const std::string& op, const Value& expected) const;
    void expectCompare(const std::string& what, const Value& actual, const std::string& op,
                       const Value& expected) const;

    Engine& engine_;
    ScriptHost& host_;
    float dt_;
};

// The commands for --help ("  frames N    run N frames" lines) and as the
// README's Markdown table.
std::string scriptCommandsHelp();
std::string scriptCommandsMarkdown();

// Splits a command line into words, keeping "quoted text" and (x, y, z) together.
std::vector<std::string> splitScriptLine(const std::string& line);

} // namespace morva
