#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ClipData.h"
#include "platform/core/ObjectRef.h"

namespace morva {

class Component;
class GameObject;
struct TypeInfo;
struct FieldInfo;

// The playing state of one clip on one player: time, speed, weight and wrap
// mode. Behaviours read and write it (`animation()["Walk"].setSpeed(0.9f)`).
class AnimationState {
public:
    const std::string& name() const { return name_; }
    const AnimationClipData& clip() const { return *clip_; }
    const ClipDataPtr& clipData() const { return clip_; }

    float length() const { return length_; }
    // Seconds into the clip. Looping clips count on past the length.
    float time() const { return time_; }
    void setTime(float seconds);
    // time / length: 0 at the start, 1 at the end, past 1 for later loops.
    float normalizedTime() const { return length_ > 0 ? time_ / length_ : 0.0f; }
    void setNormalizedTime(float t) { setTime(t * length_); }
    // Negative speeds play backwards; a stopped clip rewinds to 0.
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float weight() const { return weight_; }
    void setWeight(float w);
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode m) { wrapMode_ = m; }
    bool isPlaying() const { return enabled_; }

private:
    friend class ClipPlayer;
    friend class Animator;
    std::string name_;
    ClipDataPtr clip_;
    float length_ = 0;
    float time_ = 0;
    float speed_ = 1;
    float weight_ = 0;
    float targetWeight_ = 0;
    float fadeRate_ = 0; // weight per second towards targetWeight_
    WrapMode wrapMode_ = WrapMode::Once;
    bool enabled_ = false;
    bool fresh_ = false;     // started since the last advance: shown at its start first
    bool ending_ = false;    // a once clip reached its end this frame
    bool holdAtEnd_ = false; // a state machine keeps a finished once clip on its last pose
    bool fadingOut_ = false; // stops once its weight reaches 0
    std::vector<int> slots_; // per curve: the player slot it writes
};

// Plays clips on an object and its children: the machinery shared by the clip
// player component and the state machine. Deterministic: states advance,
// blend and fire their events in the order they were added.
class ClipPlayer {
public:
    explicit ClipPlayer(Component& owner) : owner_(owner) {}
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // Adds a state for the clip, or gives an existing state of that name the new clip.
    AnimationState& addState(const std::string& name, ClipDataPtr clip);
    // By name without making a string: doors ask every frame, by literal.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Stops every other state; a state not yet playing starts from its current
    // time (0 unless set), a playing one goes on. restart rewinds it anyway.
    bool play(const std::string& name, bool restart = false);
    // Fades this state in and every other playing state out over fadeTime seconds.
    bool crossFade(const std::string& name, float fadeTime, bool restart = false);
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    // The playing state with the largest weight, or null.
    const AnimationState* leadingState() const;

    // One frame: advance times and fades by dt, write the blended pose, then
    // call the events that were passed.
    void advance(float dt);

private:
    struct Slot {
        std::string path;
        CurveProperty property;
        std::string component;
        std::string field;
        FieldKind fieldKind = FieldKind::Float;
        const TypeInfo* type = nullptr;
        const FieldInfo* fieldInfo = nullptr;
        ObjectRef target;
        bool missingReported = false;
        // An Euler slot remembers the angles it wrote, so partial axes and
        // angles past 180 degrees survive the trip through a quaternion.
        bool haveEuler = false;
        Vec3 lastEuler{0};
        Quat lastQuat{1, 0, 0, 0};
        // Blend accumulators for one frame.
        float sum[4] = {0, 0, 0, 0};
        float wsum[4] = {0, 0, 0, 0};
        Quat qsum{0, 0, 0, 0};
        float qw = 0;
        float bestWeight = 0;
        float bestValue = 0;
        bool touched = false;
    };
    int slotFor(const ClipCurve& c);
    void startState(AnimationState& s, bool restart);
    void stopState(AnimationState& s);
    void advanceState(AnimationState& s, float dt, std::vector<ClipEvent>& fired);
    void collectEvents(const AnimationState& s, float from, float to, bool inclusiveStart,
                       std::vector<ClipEvent>& fired) const;
    float sampleTime(const AnimationState& s) const;
    void accumulate(AnimationState& s);
    void apply();
    void applySlot(Slot& slot);
    GameObject* resolve(Slot& slot);
    Component* component(Slot& slot, GameObject& target);
    void report(const std::string& message);
    void fire(const ClipEvent& e);

    Component& owner_;
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Slot> slots_;
};

} // namespace morva
