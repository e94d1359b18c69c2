#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Sequence.h"

namespace morva {

class Engine;
class Behaviour;

// Runs the timed sequences of all behaviours: resumes each whose wait is over,
// at the point of the frame its wait names.
class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    std::shared_ptr<SequenceState> start(Behaviour& owner, Sequence seq);
    void stop(const std::shared_ptr<SequenceState>& s);
    void stopOwnedBy(const Behaviour& owner);
    void stopAll();

    void resumeFrame();     // after updates: time waits, frame waits, other-sequence waits
    void resumeFixedStep(); // after each physics step

    size_t runningCount() const;
    size_t countOwnedBy(const Behaviour& owner) const;
    double scaledTime() const;
    double unscaledTime() const;

private:
    void resume(const std::shared_ptr<SequenceState>& s);
    void finish(const std::shared_ptr<SequenceState>& s);
    bool due(const SequenceState& s, bool fixedPass) const;
    void compact();

    Engine& engine_;
    std::vector<std::shared_ptr<SequenceState>> running_;
    uint64_t nextId_ = 1;
};

} // namespace morva
