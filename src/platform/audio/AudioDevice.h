#pragma once
#include <cstdint>
#include <string>

#include "platform/audio/SoundData.h"
#include "platform/core/Math.h"

namespace morva {

using SoundBuffer = uint32_t; // 0: none
using SoundVoice = uint32_t;  // 0: none

// What a voice sounds like this frame, worked out by the audio system (the
// distance fade included), so every output sounds alike.
struct VoiceSettings {
    float gain = 1; // 0..1, before the master volume
    float pitch = 1;
    bool loop = false;
    bool positional = false; // panned from its position; otherwise centred
    Vec3 position{0, 0, 0};  // world coordinates
};

struct ListenerSettings {
    Vec3 position{0, 0, 0};
    Vec3 forward = kForward;
    Vec3 up = kUp;
    float gain = 1; // master volume
};

enum class VoiceState { Stopped, Paused, Playing };

// A sound output. The audio system decides what plays and how loud; the device
// makes it audible (OpenAL) or only keeps time (the silent device).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;
    virtual bool silent() const = 0;

    virtual SoundBuffer createBuffer(const SoundData& sound) = 0;
    virtual void destroyBuffer(SoundBuffer b) = 0;
    virtual SoundVoice createVoice() = 0;
    virtual void destroyVoice(SoundVoice v) = 0;

    // Loads a buffer into a voice at an offset in seconds, held (Paused) until start.
    virtual void cue(SoundVoice v, SoundBuffer b, double offset) = 0;
    virtual void start(SoundVoice v) = 0; // runs a cued or paused voice
    virtual void pause(SoundVoice v) = 0;
    virtual void stop(SoundVoice v) = 0;
    virtual void seek(SoundVoice v, double offset) = 0;
    virtual void apply(SoundVoice v, const VoiceSettings& s) = 0;
    virtual VoiceState state(SoundVoice v) const = 0; // Stopped once a clip ran out
    virtual double offset(SoundVoice v) const = 0;    // seconds into the clip

    virtual void setListener(const ListenerSettings& l) = 0;
    // Time passing for outputs that keep their own clock (the silent one).
    virtual void advance(double /*seconds*/) {}
};

} // namespace morva
