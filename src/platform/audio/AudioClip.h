#pragma once
#include <memory>
#include <string>

#include "platform/audio/SoundData.h"
#include "platform/core/Registry.h"

namespace morva {

class AudioSystem;

// A sound clip as scene files and behaviours name it: the asset name
// ("sounds/clock.wav") and, once loaded, its decoded sound. Cheap to copy;
// copies share the sound. An empty name means no clip.
//
// Clip fields read from a scene file are loaded while the scene is built, so a
// missing or damaged file fails the load with object path and field. A clip
// made from a bare name elsewhere (code, scripts, copies of templates) is
// loaded by the audio system when it is first played, or by
// AudioSystem::load(); until then valid() is false and length() 0.
class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    bool valid() const { return sound_ != nullptr; }                         // named and loaded
    float length() const { return sound_ ? float(sound_->length()) : 0.0f; } // seconds
    int channels() const { return sound_ ? sound_->channels : 0; }
    int frequency() const { return sound_ ? sound_->sampleRate : 0; }
    size_t samples() const { return sound_ ? sound_->frames() : 0; }
    const std::shared_ptr<const SoundData>& sound() const { return sound_; }

    bool operator==(const AudioClip& o) const { return name_ == o.name_; }

    // A clip named by a scene value: loaded at once while a scene is being built.
    static AudioClip fromSceneValue(const std::string& name);

private:
    friend class AudioSystem;
    AudioClip(std::string name, std::shared_ptr<const SoundData> sound)
        : name_(std::move(name)), sound_(std::move(sound)) {}
    // Clip values have no engine of their own: while an engine's audio system
    // builds a scene on this thread, scene values load through it.
    static void setSceneLoader(AudioSystem* system);
    static AudioSystem* sceneLoader();

    std::string name_;
    std::shared_ptr<const SoundData> sound_;
};

// Clip fields are strings in scene files and scripts.
template <> struct FieldTraits<AudioClip> {
    static constexpr FieldKind kind = FieldKind::String;
    static Value to(const AudioClip& c) { return c.name(); }
    static AudioClip from(const Value& v) { return AudioClip::fromSceneValue(v.as<std::string>()); }
};

} // namespace morva
