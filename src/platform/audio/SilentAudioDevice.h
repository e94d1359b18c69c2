#pragma once
#include <unordered_map>

#include "platform/audio/AudioDevice.h"

namespace morva {

// Plays nothing but keeps every voice's clock, state and settings, advanced by
// the frame time, so headless runs and tests see exactly what would be heard.
class SilentAudioDevice : public AudioDevice {
public:
    std::string name() const override { return "silent"; }
    bool silent() const override { return true; }

    SoundBuffer createBuffer(const SoundData& sound) override;
    void destroyBuffer(SoundBuffer b) override { buffers_.erase(b); }
    SoundVoice createVoice() override;
    void destroyVoice(SoundVoice v) override { voices_.erase(v); }

    void cue(SoundVoice v, SoundBuffer b, double offset) override;
    void start(SoundVoice v) override;
    void pause(SoundVoice v) override;
    void stop(SoundVoice v) override;
    void seek(SoundVoice v, double offset) override;
    void apply(SoundVoice v, const VoiceSettings& s) override;
    VoiceState state(SoundVoice v) const override;
    double offset(SoundVoice v) const override;

    void setListener(const ListenerSettings& l) override { listener_ = l; }
    void advance(double seconds) override;

    const ListenerSettings& listener() const { return listener_; }
    const VoiceSettings* settings(SoundVoice v) const;

private:
    struct Voice {
        double length = 0;
        double offset = 0;
        VoiceState state = VoiceState::Stopped;
        VoiceSettings settings;
    };
    Voice* find(SoundVoice v);
    std::unordered_map<SoundBuffer, double> buffers_; // lengths in seconds
    std::unordered_map<SoundVoice, Voice> voices_;
    ListenerSettings listener_;
    uint32_t next_ = 1;
};

} // namespace morva
