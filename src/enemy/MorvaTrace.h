#pragma once
#include <string>

namespace morva {

class Engine;

// What Morva is doing, as one word, for --trace: the flags of her behaviour
// make up these modes, and each change is printed once with its cause.
enum class MorvaMode { Patrol, Heard, Search, Hunt, Follow, Lost, Capture, KnockedOut, Blind };
const char* morvaModeName(MorvaMode m);

class MorvaTrace {
public:
    // What happened in this step; the causes of one step are printed together.
    void cause(const std::string& why) { cause_ += (cause_.empty() ? "" : ", ") + why; }
    // Prints "morva <time> s <from> -> <to>: <causes>" when the mode changed,
    // and forgets the step's causes either way.
    void mode(Engine& engine, MorvaMode now);
    bool hasCause() const { return !cause_.empty(); }
    MorvaMode current() const { return mode_; }
    void reset() {
        mode_ = MorvaMode::Patrol;
        cause_.clear();
    }

private:
    MorvaMode mode_ = MorvaMode::Patrol;
    std::string cause_;
};

} // namespace morva
