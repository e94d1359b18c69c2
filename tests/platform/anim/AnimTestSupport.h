#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

namespace morva::animtest {

// A component with one field of each kind a clip can drive.
class AnimTestLamp : public Component {
public:
    float intensity = 1;
    bool lit = true;
    int level = 0;
    Color tint{1, 1, 1, 1};
    Vec3 offset{0, 0, 0};
    std::string label;
};

// Counts the clip events it receives.
class AnimTestListener : public Behaviour {
public:
    int steps = 0;
    int opened = 0;
    std::vector<float> stepTimes;
    void step();
    void doorOpened() { ++opened; }
    float clock = 0; // set by the test before each frame
};

ClipDataPtr makeClip(const std::string& name, float length, WrapMode wrap, const std::vector<std::string>& curves,
                     const std::vector<std::string>& events = {});

// An engine with the animation service and a few helpers.
struct AnimWorld {
    AnimWorld();
    Engine engine;
    AnimationSystem* system = nullptr;
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Builds a scene from JSON text and makes it live; throws SceneError.
    void load(const std::string& jsonText);
};

} // namespace morva::animtest
