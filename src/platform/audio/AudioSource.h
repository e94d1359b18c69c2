#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace morva {

class AudioSystem;

// A sound emitter on an object: its clip played with play(), any number of
// overlapping one-shots, 2D or placed at the object (spatialBlend), fading with
// distance between minDistance and maxDistance. With playOnAwake (the default)
// the clip starts whenever the source becomes enabled; deactivating or
// destroying the object stops everything it plays.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    // ---- operations -----------------------------------------------------------
    void play(); // the clip from the start (or from a time set before)
    void stop(); // the clip and the one-shots
    void pause();
    void unPause();
    // The clip once, over whatever plays already; its volume is volume × volumeScale.
    void playOneShot(AudioClip clip, float volumeScale = 1);

    // ---- state --------------------------------------------------------------------
    bool isPlaying() const; // the clip or a one-shot, and not paused
    float time() const;     // seconds into the clip
    void setTime(float seconds);

    // ---- settings (the scene file's fields) --------------------------------------
    const AudioClip& clip() const { return clip_; }
    void setClip(const AudioClip& clip); // loads it; a clip playing stops
    float volume() const { return volume_; }
    void setVolume(float v); // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float p); // clamped to 0..3; speeds up and raises the sound
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float b); // 0 = 2D, 1 = 3D; clamped
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d); // full volume up to here
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d); // no further fading beyond

    void onCreated() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system();
    const AudioSystem* system() const;

    AudioClip clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    double startTime_ = 0; // where the next play() begins
    AudioSystem* system_ = nullptr;
};

} // namespace morva
