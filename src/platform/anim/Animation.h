#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipPlayer.h"

namespace morva {

// The clip player of an object: named clips of keyframed transforms, active
// flags and component fields of the object and its children. Its clips are the
// AnimationClip components on the same object plus the ones named in `clips`
// (found on any object of the scene).
//   { "type": "Animation", "clip": "Idle", "playAutomatically": true, "clips": ["Klocka"] }
class Animation : public AnimatedComponent {
public:
    Animation();

    std::string clip;               // the default clip
    bool playAutomatically = true;  // plays `clip` whenever the component is enabled
    std::vector<std::string> clips; // clips from elsewhere in the scene, by name

    // Plays the clip at full weight and stops all others; false if there is no such clip.
    bool play(const std::string& name);
    bool play(); // the default clip
    void crossFade(const std::string& name, float fadeTime = 0.3f);
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // Per-clip state; state() is null and operator[] throws MissingReference for an unknown clip.
    AnimationState* state(const std::string& name);
    AnimationState& operator[](const std::string& name);
    const std::vector<std::unique_ptr<AnimationState>>& states();
    // Adds a clip made in code (or replaces the one of that name).
    void addClip(ClipDataPtr clip);
    // The playing clip with the largest weight, "" when none plays.
    std::string playingClip() const;

    // Console and scene-script forms of the state accessors (unknown clips read as 0).
    void stopClip(const std::string& name) { stop(name); }
    bool clipPlaying(const std::string& name) { return isPlaying(name); }
    float clipSpeed(const std::string& name);
    void setClipSpeed(const std::string& name, float speed);
    float clipNormalizedTime(const std::string& name);
    void setClipNormalizedTime(const std::string& name, float t);
    float clipWeight(const std::string& name);
    float clipLength(const std::string& name);

    void onEnable() override;

protected:
    void advance(float dt) override;

private:
    void ensureClips() const;

    mutable ClipPlayer player_;
    mutable bool built_ = false;
    mutable std::vector<std::string> builtFrom_;
    mutable size_t localClipCount_ = 0;
    mutable uint32_t builtStamp_ = 0; // the object's component stamp clips were gathered at
};

} // namespace morva
