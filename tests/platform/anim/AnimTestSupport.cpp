/*
 * Builds clips and scenes from text for the animation tests, and registers the test components so
 * that scenes, curves and events can refer to them and their members by name.
 */
#include "AnimTestSupport.h"

namespace morva::animtest {

// The recorded time is whatever the test last stored in clock, not a time read from the engine.
void AnimTestListener::step() {
    ++steps;
    stepTimes.push_back(clock);
}

ClipDataPtr makeClip(const std::string& name, float length, WrapMode wrap, const std::vector<std::string>& curves,
                     const std::vector<std::string>& events) {
    auto d = std::make_shared<AnimationClipData>();
    d->name = name;
    d->length = length;
    d->wrapMode = wrap;
    for (const auto& c : curves) d->curves.push_back(parseClipCurve(c));
    for (const auto& e : events) d->events.push_back(parseClipEvent(e));
    return d;
}

// The engine takes ownership of the service, and system is a plain pointer to it that must not
// outlive the engine.
AnimWorld::AnimWorld() { system = &engine.addService(std::make_unique<AnimationSystem>(engine)); }

// An error in parse or build throws before finishBuilt, so a faulty scene is not made live.
void AnimWorld::load(const std::string& jsonText) {
    auto doc = SceneLoader::parse(jsonText, "test scene");
    auto created = SceneLoader::build(engine, doc, "test scene");
    engine.finishBuilt(created, true);
}

} // namespace morva::animtest

using morva::animtest::AnimTestLamp;
using morva::animtest::AnimTestListener;
namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER(AnimTestLamp, MORVA_FIELD(intensity) MORVA_FIELD(lit) MORVA_FIELD(level) MORVA_FIELD(tint)
                                 MORVA_FIELD(offset) MORVA_FIELD(label))
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(AnimTestListener, MORVA_FIELD(steps) MORVA_OP(step) MORVA_OP(doorOpened))
// clang-format on
// clang-format on
} // namespace morva
