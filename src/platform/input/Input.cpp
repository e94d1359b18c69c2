/*
 * Turns queued window events into a per-frame picture of touches, keys and look motion for the
 * getters. Most sink calls just append to pending_; beginFrame then ages the previous frame's
 * touches, clears the one-frame lists and runs the queue through apply, which edits touches_,
 * state_ and held_. Events that would change a finger or key twice in one frame go to a carry list
 * that becomes the next queue. The code at the end reads a scene's button entries into the key
 * map, both to check a section and to apply it.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneSections.h"

namespace morva {

namespace {
bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
bool contains(const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
bool finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
} // namespace

Input::Input(Engine& engine) : engine_(engine) {}

void Input::fingerDown(int id, Vec2 pixels) { pending_.push_back({Event::Kind::Down, id, pixels, {}, false}); }
void Input::fingerMove(int id, Vec2 pixels) { pending_.push_back({Event::Kind::Move, id, pixels, {}, false}); }
// No position comes with a release, so the touch ends where its last down or move put it; the {0,
// 0} is never read.
void Input::fingerUp(int id) { pending_.push_back({Event::Kind::Up, id, {0, 0}, {}, false}); }
void Input::key(const std::string& name, bool down) {
    pending_.push_back({Event::Kind::Key, 0, {0, 0}, normalizeKeyName(name), down});
}
void Input::mouseLook(Vec2 deltaPixels) { pending_.push_back({Event::Kind::Look, 0, deltaPixels, {}, false}); }
// The pointer is hidden at once, but touches and keys are released through the queue, after the
// events that arrived earlier.
void Input::releaseAll() {
    hasPointer_ = false;
    pending_.push_back({Event::Kind::ReleaseAll, 0, {0, 0}, {}, false});
}
// Hover only tints widgets, so it needs no place in the frame's event order.
void Input::pointerMove(Vec2 pixels) {
    pointer_ = pixels;
    hasPointer_ = true;
}

const Touch& Input::getTouch(int i) const {
    if (i < 0 || i >= touchCount())
        throw std::out_of_range("touch " + std::to_string(i) + " of " + std::to_string(touchCount()));
    return touches_[static_cast<size_t>(i)];
}

int Input::indexOf(int fingerId) const {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

const Touch* Input::findTouch(int fingerId) const {
    const int i = indexOf(fingerId);
    return i < 0 ? nullptr : &touches_[static_cast<size_t>(i)];
}

bool Input::getKey(const std::string& name) const { return contains(held_, normalizeKeyName(name)); }
bool Input::getKeyDown(const std::string& name) const { return contains(keysDown_, normalizeKeyName(name)); }
bool Input::getKeyUp(const std::string& name) const { return contains(keysUp_, normalizeKeyName(name)); }

// A claim lives in state_ and goes away with its touch, so a later press of the same finger starts
// unclaimed. An id that is not listed is ignored.
void Input::claimTouch(int fingerId) {
    const int i = indexOf(fingerId);
    if (i >= 0) state_[static_cast<size_t>(i)].claimed = true;
}

bool Input::touchClaimed(int fingerId) const {
    const int i = indexOf(fingerId);
    return i >= 0 && state_[static_cast<size_t>(i)].claimed;
}

void Input::endTouch(size_t i, TouchPhase phase, double now) {
    Touch& t = touches_[i];
    t.phase = phase;
    // Only a real end counts towards repeated taps; a canceled touch leaves the previous tap
    // record as it was.
    if (phase == TouchPhase::Ended) lastTap_ = {t.position, now, t.tapCount};
}

void Input::beginFrame() {
    // A second call in the same engine frame must do nothing, or it would clear key changes and
    // look motion that others still have to read. frameDone_ starts at the largest uint64_t, so
    // frame 0 is not mistaken for done.
    if (frameDone_ == engine_.time().frameCount) return;
    frameDone_ = engine_.time().frameCount;
    ++inputFrame_;
    const double now = engine_.time().unscaledTime;

    // Touches that ended last frame are gone now; the rest start the frame still.
    for (size_t i = touches_.size(); i-- > 0;)
        if (finished(touches_[i].phase)) {
            // Going from the back keeps the remaining indices valid, and both vectors lose the
            // same entry so they stay parallel.
            touches_.erase(touches_.begin() + static_cast<long>(i));
            state_.erase(state_.begin() + static_cast<long>(i));
        }
    for (size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = {0, 0};
        state_[i].frameStart = touches_[i].position;
    }
    keysDown_.clear();
    keysUp_.clear();
    lookDelta_ = {0, 0};

    // A finger or key whose state already changed this frame keeps its later
    // events (and only its own) for the next frame, in order.
    std::vector<Event> events = std::move(pending_);
    pending_.clear();
    std::vector<Event> carry;
    std::vector<int> carriedFingers;
    std::vector<std::string> carriedKeys;
    for (const Event& ev : events) apply(ev, carry, carriedFingers, carriedKeys, now);
    pending_ = std::move(carry);

    moveVector_ = keyMap_.moveVector([this](const std::string& k) { return contains(held_, k); });
}

void Input::apply(const Event& ev, std::vector<Event>& carry, std::vector<int>& carriedFingers,
                  std::vector<std::string>& carriedKeys, double now) {
    using K = Event::Kind;
    // Marks the finger or key as carried; from then on its further events follow into carry, so
    // their order holds.
    auto defer = [&](const Event& e) {
        carry.push_back(e);
        if (e.kind == K::Key) carriedKeys.push_back(e.key);
        else carriedFingers.push_back(e.id);
    };
    switch (ev.kind) {
        case K::Down:
        case K::Move:
        case K::Up:
        case K::Cancel: {
            // Example: a finger held since an earlier frame gets Up, Down, Up. It ends now, while
            // the second Down and Up both wait; next frame the Down applies and the Up is deferred
            // once more.
            if (contains(carriedFingers, ev.id)) {
                carry.push_back(ev);
                return;
            }
            const int idx = indexOf(ev.id);
            if (ev.kind == K::Down && idx < 0) {
                Touch t;
                t.fingerId = ev.id;
                t.position = ev.pos;
                t.phase = TouchPhase::Began;
                // Example: a tap ends at time 2.0 with count 1. A press at 2.2, 20 pixels away,
                // gets count 2; a press at 2.4 is too late and gets 1. The 1e-6 keeps rounding
                // from rejecting a gap of exactly kTapTime.
                const bool repeat =
                    now - lastTap_.time <= kTapTime + 1e-6 && glm::length(ev.pos - lastTap_.pos) <= kTapSlop;
                t.tapCount = repeat ? lastTap_.count + 1 : 1;
                touches_.push_back(t);
                state_.push_back({ev.pos, false});
                return;
            }
            if (idx < 0) return; // a move or release of a finger that is not down
            Touch& t = touches_[static_cast<size_t>(idx)];
            if (finished(t.phase)) {
                // It ended this frame: a new press of the same finger waits a frame.
                if (ev.kind == K::Down) defer(ev);
                return;
            }
            if (ev.kind == K::Down || ev.kind == K::Move) {
                t.position = ev.pos;
                // Measured from the start of the frame, not from the last event: starting at x 10,
                // moves to 14 and 20 give a delta of 10.
                t.deltaPosition = ev.pos - state_[static_cast<size_t>(idx)].frameStart;
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                return;
            }

            // Began and ended between two frames: the end shows in the next
            // frame, or the game would never see the finger down.
            if (t.phase == TouchPhase::Began) {
                defer(ev);
                return;
            }
            endTouch(static_cast<size_t>(idx), ev.kind == K::Up ? TouchPhase::Ended : TouchPhase::Canceled, now);
            return;
        }
        case K::Key: {
            if (contains(carriedKeys, ev.key)) {
                carry.push_back(ev);
                return;
            }
            const bool held = contains(held_, ev.key);
            if (ev.down) {
                if (held) return; // auto-repeat
                // Released earlier this frame: going down now would put the key in both keysUp_
                // and keysDown_.
                if (contains(keysUp_, ev.key)) {
                    defer(ev);
                    return;
                }
                held_.push_back(ev.key);
                keysDown_.push_back(ev.key);
            } else {
                if (!held) return;
                if (contains(keysDown_, ev.key)) {
                    defer(ev); // held for at least one frame
                    return;
                }
                std::erase(held_, ev.key);
                keysUp_.push_back(ev.key);
            }
            return;
        }
        case K::Look: lookDelta_ += ev.pos; return;
        case K::ReleaseAll: {
            for (const Touch& t : std::vector<Touch>(touches_))
                apply({K::Cancel, t.fingerId, {0, 0}, {}, false}, carry, carriedFingers, carriedKeys, now);
            // Works on a copy because a release that takes effect erases from held_. Going through
            // apply keeps the usual deferral, so a key pressed this very frame stays held until
            // the next one.
            for (const std::string& k : std::vector<std::string>(held_))
                apply({K::Key, 0, {0, 0}, k, false}, carry, carriedFingers, carriedKeys, now);
            return;
        }
    }
}

void Input::pausedChanged(bool paused) {
    if (paused) releaseAll(); // nothing stays held while the window is away
}

namespace {

// The defaults with the scene's button entries: the entries for a key replace
// its default ones.
KeyMap sceneKeyMap(const nlohmann::json& section, std::vector<std::string>& problems) {
    KeyMap map;
    for (auto& [k, v] : section.items()) {
        (void)v;
        if (k != "buttons" && k != "comment") problems.push_back("input." + k + ": unknown setting");
    }
    if (!section.contains("buttons")) return map;
    const auto& list = section["buttons"];
    if (!list.is_array()) {
        problems.push_back("input.buttons: must be a list of {\"key\", \"button\"}");
        return map;
    }
    std::vector<std::string> rebound;
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
            problems.push_back("input.buttons: each entry needs a \"key\" name, got " + entry.dump());
            continue;
        }
        for (auto& [k, v] : entry.items()) {
            (void)v;
            if (k != "key" && k != "button" && k != "label" && k != "comment")
                problems.push_back("input.buttons: unknown key \"" + k + "\" in " + entry.dump());
        }
        const std::string key = normalizeKeyName(entry["key"].get<std::string>());
        // Only the first entry for a key drops its buttons; later ones add to it. Two valid "x"
        // entries thus replace the three default buttons of x with their own two.
        if (!contains(rebound, key)) {
            map.unbindButtons(key);
            rebound.push_back(key);
        }
        const bool hasLabel = entry.contains("label");
        if (hasLabel && !entry["label"].is_string())
            problems.push_back("input.buttons: \"label\" must be a string, got " + entry["label"].dump());
        const std::string label = hasLabel && entry["label"].is_string() ? entry["label"].get<std::string>() : "";
        // A null or absent button binds nothing, which leaves the key without buttons if no other
        // entry adds one.
        if (entry.contains("button") && entry["button"].is_string() && !entry["button"].get<std::string>().empty())
            map.bindButton(key, entry["button"].get<std::string>(), label);
        else if (entry.contains("button") && !entry["button"].is_null())
            problems.push_back("input.buttons: \"button\" must be an object name or null, got " +
                               entry["button"].dump());
    }
    return map;
}

// Reads the section with the same function as applyScene but keeps just the messages, so the check
// and the load cannot drift apart.
void checkInputSection(const nlohmann::json& section, std::vector<std::string>& problems) {
    (void)sceneKeyMap(section, problems);
}

[[maybe_unused]] const bool kInputSectionRegistered = SceneSections::add("input", checkInputSection);

} // namespace

// Starts from the defaults each time, so a scene without an "input" object undoes the previous
// scene's bindings. The messages are dropped here because checkInputSection collects the same
// ones.
void Input::applyScene(const nlohmann::json& scene) {
    std::vector<std::string> checkedAlready;
    keyMap_ = scene.is_object() && scene.contains("input") && scene["input"].is_object()
                  ? sceneKeyMap(scene["input"], checkedAlready)
                  : KeyMap();
}

} // namespace morva
