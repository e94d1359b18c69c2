/*
 * Supplies two components for tests to attach to game objects: one logs its lifecycle calls and
 * counts updates, the other offers registered fields of many types.
 */
#pragma once
// Small behaviours that record what the engine did to them.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace morva::test {

// Every lifecycle call lands in one shared log, "name:event".
std::vector<std::string>& callLog();

class Recorder : public Behaviour {
public:
    std::string label = "r";
    int updates = 0;
    int fixedUpdates = 0;
    // With this set and target empty, update() throws after raising updates by one, so a call
    // still shows in the count.
    bool failInUpdate = false;
    ObjectRef target;
    void awake() override { callLog().push_back(label + ":awake"); }
    void onEnable() override { callLog().push_back(label + ":enable"); }
    void onDisable() override { callLog().push_back(label + ":disable"); }
    void start() override { callLog().push_back(label + ":start"); }
    void update() override;
    void fixedUpdate() override { ++fixedUpdates; }
    void onDestroy() override { callLog().push_back(label + ":destroy"); }
};

class Fields : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 1.5f;
    std::string text;
    Vec3 offset{0, 0, 0};
    Color tint;
    ObjectRef other;
    CompRef<Recorder> recorder;
    std::vector<ObjectRef> waypoints;
    std::vector<int> numbers;
    // Returns the new total, not the old one: from 3, bump(2) gives 5.
    int bump(int by) { return count += by; }
};

} // namespace morva::test
