#pragma once
#include <unordered_map>

#include "platform/audio/AudioDevice.h"

// OpenAL's own handle types, kept out of this header.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace morva {

// The sound card through OpenAL Soft. The constructor opens the default
// output and throws std::runtime_error with the reason when none opens.
class OpenAlAudioDevice : public AudioDevice {
public:
    OpenAlAudioDevice();
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    std::string name() const override { return name_; }
    bool silent() const override { return false; }

    SoundBuffer createBuffer(const SoundData& sound) override;
    void destroyBuffer(SoundBuffer b) override;
    SoundVoice createVoice() override;
    void destroyVoice(SoundVoice v) override;

    void cue(SoundVoice v, SoundBuffer b, double offset) override;
    void start(SoundVoice v) override;
    void pause(SoundVoice v) override;
    void stop(SoundVoice v) override;
    void seek(SoundVoice v, double offset) override;
    void apply(SoundVoice v, const VoiceSettings& s) override;
    VoiceState state(SoundVoice v) const override;
    double offset(SoundVoice v) const override;

    void setListener(const ListenerSettings& l) override;

private:
    void makeCurrent() const;
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    std::string name_;
    // OpenAL reports 0 for a voice not yet started; where it will start is kept here.
    std::unordered_map<SoundVoice, double> cuedAt_;
};

} // namespace morva
