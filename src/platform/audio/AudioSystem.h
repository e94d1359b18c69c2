#pragma once
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Service.h"

namespace morva {

class AudioListener;
class AudioSource;
class Engine;

enum class AudioOutput {
    Automatic, // silent when the engine is headless, the sound card otherwise
    Silent,
    Device, // the sound card; silent, with one line on stderr, when none opens
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Automatic;
};

enum class PlayKind { Play, OneShot, AtPoint };

// One sound started, as kept in the audio system's log.
struct PlayedSound {
    std::string clip;
    PlayKind kind = PlayKind::Play;
    Vec3 position{0, 0, 0}; // where it started, world coordinates
    float volume = 1;       // the source's volume times the one-shot's scale
    double time = 0;        // game time when it started
    std::string source;     // object path of the source; empty for sounds at a point
};

// One sound that is playing or paused now.
struct SoundInstance {
    std::string clip;
    PlayKind kind = PlayKind::Play;
    const AudioSource* source = nullptr; // null for sounds at a point
    bool playing = false;                // not paused by its source (pause-all does not count)
    bool audible = false;                // actually running on the output
    double time = 0;                     // seconds into the clip
    float gain = 0;                      // volume with the distance fade, before the master volume
    bool loop = false;
    Vec3 position{0, 0, 0};
};

// Sound for the engine: clips loaded once per name, sources and one-shots
// played on an output device, the listener placed from the active
// AudioListener. The output is OpenAL in a window and a silent device headless
// (or when no sound card opens); both keep the same state, so what the game
// plays can be checked in tests and scripts.
//
// Audio runs in real time: the time scale does not slow it, but pausing the
// engine (window in the background) or the listener pauses every sound.
class AudioSystem : public Service {
public:
    explicit AudioSystem(Engine& engine, AudioOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    const char* serviceName() const override { return "audio"; }
    bool silent() const { return device_->silent(); }
    std::string deviceName() const { return device_->name(); }
    const AudioDevice& device() const { return *device_; }

    // ---- clips --------------------------------------------------------------
    // Loads a clip by asset name once per name; throws SoundFileError.
    AudioClip clip(const std::string& name);
    void load(AudioClip& clip); // fills in the sound of a named clip; throws SoundFileError
    size_t loadedClips() const { return clips_.size(); }

    // ---- listener: pause all, master volume -----------------------------------
    void setPause(bool paused);
    bool pause() const { return listenerPaused_; }
    void setVolume(float volume); // clamped to 0..1
    float volume() const { return masterVolume_; }

    // A one-shot at a world point, on a temporary voice of its own (3D, fading
    // from 1 to 500 units). Ends with the clip or when the scene unloads.
    void playClipAtPoint(const AudioClip& clip, const Vec3& position, float volume = 1);

    // ---- what plays, for tests and scripts ---------------------------------------
    const std::deque<PlayedSound>& recentSounds() const { return played_; } // oldest first
    std::vector<PlayedSound> recentOneShots() const;                        // one-shots and sounds at a point
    void clearRecentSounds() { played_.clear(); }
    std::vector<SoundInstance> sounds() const;
    Vec3 listenerPosition() const { return listener_.position; }
    static constexpr size_t kRecentSoundsKept = 256;

    // ---- used by AudioSource and AudioListener -----------------------------------
    void playSource(AudioSource& s, double fromTime);
    void playOneShot(AudioSource& s, const AudioClip& clip, float volumeScale);
    void stopSource(AudioSource& s); // its clip and its one-shots
    void stopClip(AudioSource& s);   // its clip only
    void pauseSource(AudioSource& s, bool paused);
    bool sourcePlaying(const AudioSource& s) const;
    double sourceTime(const AudioSource& s) const; // -1 when its clip is not playing
    void seekSource(AudioSource& s, double time);
    void forget(AudioSource& s);
    void listenerEnabled(AudioListener& l, bool enabled);

    // ---- service hooks -------------------------------------------------------------
    void beginFrame() override;
    void lateFrame(float dt) override;
    void sceneBuilding() override; // the new scene's clips load through this system
    void sceneLoaded() override;
    void sceneUnloading() override;
    void componentDestroyed(Component& c) override;
    void pausedChanged(bool paused) override;

private:
    struct CachedClip {
        std::shared_ptr<const SoundData> sound;
        SoundBuffer buffer = 0;
    };
    struct Voice {
        SoundVoice device = 0;
        std::string clip;
        PlayKind kind = PlayKind::Play;
        AudioSource* source = nullptr;
        float volume = 1; // one-shot scale, or the volume of a sound at a point
        Vec3 point{0, 0, 0};
        bool userPaused = false;
        bool held = false; // paused on the device
    };

    const CachedClip& entry(const std::string& name);
    const CachedClip* entryOrReport(const AudioClip& clip, const AudioSource* s, const char* what);
    void startVoice(const CachedClip& c, const std::string& clip, PlayKind kind, AudioSource* s, float volume,
                    const Vec3& point, double offset);
    void release(size_t index);
    void applyHold(Voice& v);
    bool allPaused() const { return listenerPaused_ || enginePaused_; }
    VoiceSettings settingsFor(const Voice& v) const;
    SoundVoice takeDeviceVoice();

    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::unordered_map<std::string, CachedClip> clips_;
    std::unordered_map<std::string, std::string> failed_; // name → error, until the next scene
    std::vector<Voice> voices_;
    std::vector<SoundVoice> spareVoices_;
    std::unordered_set<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_; // the last enabled one hears
    ListenerSettings listener_;
    std::deque<PlayedSound> played_;
    float masterVolume_ = 1;
    bool listenerPaused_ = false;
    bool enginePaused_ = false;
};

} // namespace morva
