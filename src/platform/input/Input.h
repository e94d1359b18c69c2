#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "platform/input/InputTypes.h"
#include "platform/input/KeyMap.h"

namespace morva {

class Engine;

// Touches, keys, mouse look and the accelerometer, as the game sees them in
// one frame. The window (or a script) feeds events through InputSink at any
// time; they are applied in arrival order when the next frame begins, and
// each finger or key changes state at most once per frame, the way a phone
// reports it: a touch that begins and ends between two frames is listed as
// Began in one frame and Ended in the next, then it is gone.
class Input : public Service, public InputSink {
public:
    // A second touch within this time and distance of the previous one's end counts as a repeated tap.
    static constexpr float kTapTime = 0.3f;
    static constexpr float kTapSlop = 30.0f; // pixels
    // Finger ids from here up are virtual touches (keys pressing texture buttons).
    static constexpr int kVirtualFingerBase = 1 << 20;

    explicit Input(Engine& engine);
    const char* serviceName() const override { return "input"; }

    // ---- InputSink: events, applied at the next beginFrame ---------------
    void fingerDown(int id, Vec2 pixels) override;
    void fingerMove(int id, Vec2 pixels) override;
    void fingerUp(int id) override;
    void key(const std::string& name, bool down) override;
    void mouseLook(Vec2 deltaPixels) override;
    void pointerMove(Vec2 pixels) override;
    // Focus lost: every touch ends as Canceled and every held key goes up.
    void releaseAll();

    // ---- this frame ------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int i) const; // throws std::out_of_range
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* findTouch(int fingerId) const;

    bool getKey(const std::string& name) const;     // held
    bool getKeyDown(const std::string& name) const; // went down this frame
    bool getKeyUp(const std::string& name) const;   // went up this frame
    const std::vector<std::string>& keysDownThisFrame() const { return keysDown_; }
    const std::vector<std::string>& keysUpThisFrame() const { return keysUp_; }

    // The mouse pointer's last place over the window (hover); none before
    // it moved or after focus was lost.
    bool hasPointer() const { return hasPointer_; }
    Vec2 pointer() const { return pointer_; }

    // Relative mouse motion this frame (pixels, y up), for the look pad.
    Vec2 lookDelta() const { return lookDelta_; }
    // The virtual move stick from the movement keys (-1..1 per axis).
    Vec2 moveVector() const { return moveVector_; }

    // Zero on desktop; tests and a device layer set it.
    Vec3 acceleration() const { return acceleration_; }
    void setAcceleration(Vec3 a) { acceleration_ = a; }

    // A touch that began on an on-screen widget belongs to the user
    // interface; touch pads leave it alone.
    void claimTouch(int fingerId);
    bool touchClaimed(int fingerId) const;

    // Counts the frames whose input has been gathered; unchanged between
    // frames, so controls reading input between two frames see the last one.
    uint64_t inputFrame() const { return inputFrame_; }

    KeyMap& keyMap() { return keyMap_; }
    const KeyMap& keyMap() const { return keyMap_; }

    // ---- Service ---------------------------------------------------------
    // Runs once per engine frame; other services may call it first to be
    // sure this frame's input is in place.
    void beginFrame() override;
    // A scene may rebind button keys:
    //   "input": {"buttons": [{"key": "e", "button": "PickUpButton", "label": "pick up"}]}
    // ("button": null unbinds the key; "label", for the controls page, is optional).
    void applyScene(const nlohmann::json& scene) override;
    void pausedChanged(bool paused) override;

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel, Key, Look, ReleaseAll } kind;
        int id = 0;
        Vec2 pos{0, 0};
        std::string key;
        bool down = false;
    };
    struct TouchState {
        Vec2 frameStart{0, 0};
        bool claimed = false;
    };
    int indexOf(int fingerId) const;
    void apply(const Event& ev, std::vector<Event>& carry, std::vector<int>& carriedFingers,
               std::vector<std::string>& carriedKeys, double now);
    void endTouch(size_t i, TouchPhase phase, double now);

    Engine& engine_;
    std::vector<Event> pending_;
    std::vector<Touch> touches_;
    std::vector<TouchState> state_; // parallel to touches_
    std::vector<std::string> held_, keysDown_, keysUp_;
    Vec2 lookDelta_{0, 0};
    Vec2 pointer_{0, 0};
    bool hasPointer_ = false;
    Vec2 moveVector_{0, 0};
    Vec3 acceleration_{0, 0, 0};
    KeyMap keyMap_;
    struct LastTap {
        Vec2 pos{0, 0};
        double time = -1e9;
        int count = 0;
    } lastTap_;
    uint64_t frameDone_ = std::numeric_limits<uint64_t>::max();
    uint64_t inputFrame_ = 0;
};

} // namespace morva
