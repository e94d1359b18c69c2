/*
 * Turns requests to play into device voices and keeps them current. entry() caches a buffer for
 * each clip name, startVoice cues it on a device voice and records it in voices_ and played_, and
 * settingsFor works out gain, pitch and position. Each frame beginFrame lets device time pass and
 * releases voices that ran out, and lateFrame sends the listener and the settings of all voices.
 * Released device voices go to a spare list for reuse. Between sceneBuilding and sceneLoaded, clip
 * values read on this thread load through this system.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneSections.h"

namespace morva {

namespace {
// Nothing is read from a scene's "audio" section yet.
[[maybe_unused]] const bool kAudioSectionRegistered = SceneSections::add(
    "audio",
    [](const nlohmann::json& v, std::vector<std::string>& p) { SceneSections::holdsNothingYet("audio", v, p); });
} // namespace

namespace {

// Sounds at a point have no source to ask, so they use the same distances an AudioSource starts
// with.
constexpr float kPointMinDistance = 1;
constexpr float kPointMaxDistance = 500;
constexpr size_t kSpareVoicesKept = 32;

float unitOrZero(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; } // NaN reads as 0

// Full volume up to minDistance, then falling as minDistance / distance, no
// further beyond maxDistance.
float distanceFade(float distance, float minDistance, float maxDistance) {
    // The floor keeps a minDistance of 0 from silencing the sound or dividing by zero, and hi is
    // raised to lo because std::clamp needs ordered bounds. With 1 and 500, a distance of 4 gives
    // 0.25, and anything beyond 500 stays at 0.002.
    const float lo = std::max(minDistance, 1e-3f);
    const float hi = std::max(maxDistance, lo);
    return lo / std::clamp(distance, lo, hi);
}

} // namespace

AudioSystem::AudioSystem(Engine& engine, AudioOptions options) : engine_(engine) {
    // Automatic means the sound card unless the engine is headless.
    const bool wantCard = options.output == AudioOutput::Device ||
                          (options.output == AudioOutput::Automatic && !engine.options().headless);
    if (wantCard) {
        // A card that cannot be opened is not fatal: device_ stays empty and the silent device
        // below takes its place, so the other methods use device_ without a null check.
        try {
            device_ = std::make_unique<OpenAlAudioDevice>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "morva: %s; the game plays without sound\n", e.what());
        }
    }
    if (!device_) device_ = std::make_unique<SilentAudioDevice>();
    device_->setListener(listener_);
}

AudioSystem::~AudioSystem() {
    if (AudioClip::sceneLoader() == this) AudioClip::setSceneLoader(nullptr);
    // Cutting these links keeps the destructors of the sources and listeners listed here from
    // calling back into a system that is gone.
    for (AudioSource* s : sources_) s->system_ = nullptr;
    for (AudioListener* l : listeners_) l->registered_ = false;
    // Voices go before buffers, since OpenAL refuses to delete a buffer that a source still uses.
    for (Voice& v : voices_) device_->destroyVoice(v.device);
    for (SoundVoice v : spareVoices_) device_->destroyVoice(v);
    for (auto& [name, c] : clips_) {
        (void)name;
        if (c.buffer) device_->destroyBuffer(c.buffer);
    }
}

// ---- clips ----------------------------------------------------------------------

const AudioSystem::CachedClip& AudioSystem::entry(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // A bad file is read once per scene, not on every attempt to play it.
    if (auto it = failed_.find(name); it != failed_.end()) throw SoundFileError(it->second);
    CachedClip c;
    std::shared_ptr<SoundData> sound;
    try {
        sound = std::make_shared<SoundData>(loadSoundAsset(engine_.assets(), name));
    } catch (const SoundFileError& e) {
        // The check above throws this text again until sceneBuilding clears the list.
        failed_[name] = e.what();
        throw;
    }
    // Has to come before releaseSamples, while the samples are still there. A buffer of 0 is
    // cached too, and entryOrReport reports it each time the clip is to be played.
    c.buffer = device_->createBuffer(*sound);
    // The device keeps what it plays; a second copy of every sound here is
    // some 16 MB for the house.
    sound->releaseSamples();
    c.sound = std::move(sound);
    return clips_.emplace(name, std::move(c)).first->second;
}

AudioClip AudioSystem::clip(const std::string& name) {
    if (name.empty()) return {};
    return AudioClip(name, entry(name).sound);
}

void AudioSystem::load(AudioClip& clip) {
    if (!clip.empty()) clip.sound_ = entry(clip.name()).sound;
}

// The way in for playing: where entry() throws SoundFileError, this reports the failure against
// the source and returns null, which tells the caller to play nothing.
const AudioSystem::CachedClip* AudioSystem::entryOrReport(const AudioClip& clip, const AudioSource* s,
                                                          const char* what) {
    if (clip.empty()) {
        engine_.reportFailure(s, what, "no clip to play");
        return nullptr;
    }
    try {
        const CachedClip& c = entry(clip.name());
        if (!c.buffer) {
            engine_.reportFailure(s, what, clip.name() + ": the sound device did not take the clip");
            return nullptr;
        }
        return &c;
    } catch (const SoundFileError& e) {
        engine_.reportFailure(s, what, e.what());
        return nullptr;
    }
}

// ---- voices -----------------------------------------------------------------------

SoundVoice AudioSystem::takeDeviceVoice() {
    // Reuses the voice released last. createVoice may give 0, which startVoice reports as no voice
    // left.
    if (spareVoices_.empty()) return device_->createVoice();
    const SoundVoice v = spareVoices_.back();
    spareVoices_.pop_back();
    return v;
}

// The order is cue, apply, start: a cued voice is held, so its gain and pitch are set before it is
// heard, and applyHold then starts it unless everything is paused. `volume` is the scale of a
// one-shot or the full volume of a sound at a point; for PlayKind::Play it has no effect.
void AudioSystem::startVoice(const CachedClip& c, const std::string& clip, PlayKind kind, AudioSource* s, float volume,
                             const Vec3& point, double offset) {
    const SoundVoice dv = takeDeviceVoice();
    if (!dv) {
        engine_.reportFailure(s, "play", clip + ": every sound voice is in use");
        return;
    }
    device_->cue(dv, c.buffer, offset);
    Voice v;
    v.device = dv;
    v.clip = clip;
    v.kind = kind;
    v.source = s;
    v.volume = volume;
    v.point = point;
    v.held = true; // cued voices wait on the device
    voices_.push_back(std::move(v));
    Voice& ref = voices_.back();
    device_->apply(dv, settingsFor(ref));
    applyHold(ref);
    // Listed so that the system's destructor can clear the pointer the source keeps.
    if (s) sources_.insert(s);

    PlayedSound rec;
    rec.clip = clip;
    rec.kind = kind;
    rec.position = s ? s->transform().position() : point;
    // The volume as requested, without mute, distance or master volume: a source at 0.5 with a
    // one-shot scale of 0.6 records 0.3.
    rec.volume = s ? s->volume() * (kind == PlayKind::OneShot ? volume : 1.0f) : volume;
    rec.time = engine_.time().time;
    if (s) rec.source = s->gameObject().path();
    played_.push_back(std::move(rec));
    while (played_.size() > kRecentSoundsKept) played_.pop_front();
}

// Erasing moves the later voices down by one, so loops that release voices run from the back.
void AudioSystem::release(size_t index) {
    const SoundVoice dv = voices_[index].device;
    device_->stop(dv);
    if (spareVoices_.size() < kSpareVoicesKept) spareVoices_.push_back(dv);
    else device_->destroyVoice(dv);
    voices_.erase(voices_.begin() + std::ptrdiff_t(index));
}

// A voice is held for either of two reasons, its own pause or a pause of everything, and runs when
// neither applies. Lifting the general pause therefore leaves a voice paused by its source silent.
// The device is called just when the outcome changes.
void AudioSystem::applyHold(Voice& v) {
    const bool hold = v.userPaused || allPaused();
    if (hold == v.held) return;
    if (hold) device_->pause(v.device);
    else device_->start(v.device);
    v.held = hold;
}

VoiceSettings AudioSystem::settingsFor(const Voice& v) const {
    VoiceSettings st;
    float base, blend, lo, hi;
    Vec3 pos;
    if (const AudioSource* s = v.source) {
        // Mute sets the gain to 0 but the voice runs on, so unmuting comes in further along the
        // clip.
        base = s->mute_ ? 0 : s->volume_ * (v.kind == PlayKind::OneShot ? v.volume : 1.0f);
        blend = s->spatialBlend_;
        lo = s->minDistance_;
        hi = s->maxDistance_;
        pos = s->transform().position();
        st.pitch = s->pitch_;
        // A one-shot ends by itself even on a looping source.
        st.loop = v.kind == PlayKind::Play && s->loop_;
    } else {
        base = v.volume;
        blend = 1;
        lo = kPointMinDistance;
        hi = kPointMaxDistance;
        pos = v.point;
    }
    const float fade = distanceFade(glm::length(pos - listener_.position), lo, hi);
    // Mixes the flat and the faded volume: base 0.8, blend 0.5 and fade 0.25 give 0.8 × (0.5 +
    // 0.125) = 0.5. A one-shot scale above 1 can lift base past 1, hence the clamp.
    st.gain = unitOrZero(base * (1 - blend + blend * fade));
    // Panning is on or off: the smallest blend above 0 turns it on, while the fade grows with the
    // blend.
    st.positional = blend > 0;
    st.position = pos;
    return st;
}

// ---- sources ------------------------------------------------------------------------

void AudioSystem::playSource(AudioSource& s, double fromTime) {
    // Looked up before the old voice is released, so a clip that cannot be played leaves the
    // current one running.
    const CachedClip* c = entryOrReport(s.clip_, &s, "play");
    if (!c) return;
    if (!s.clip_.valid()) s.clip_.sound_ = c->sound;
    // A source has at most one voice for its clip; its one-shots go on.
    for (size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source == &s && voices_[i].kind == PlayKind::Play) release(i);
    startVoice(*c, s.clip_.name(), PlayKind::Play, &s, 1, {}, std::clamp(fromTime, 0.0, c->sound->length()));
}

void AudioSystem::playOneShot(AudioSource& s, const AudioClip& clip, float volumeScale) {
    // The scale has no upper limit here, unlike the volume of a sound at a point; negative values
    // and NaN become 0.
    if (const CachedClip* c = entryOrReport(clip, &s, "playOneShot"))
        startVoice(*c, clip.name(), PlayKind::OneShot, &s, volumeScale >= 0 ? volumeScale : 0.0f, {}, 0);
}

void AudioSystem::playClipAtPoint(const AudioClip& clip, const Vec3& position, float volume) {
    if (const CachedClip* c = entryOrReport(clip, nullptr, "playClipAtPoint"))
        startVoice(*c, clip.name(), PlayKind::AtPoint, nullptr, unitOrZero(volume), position, 0);
}

void AudioSystem::stopSource(AudioSource& s) {
    for (size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source == &s) release(i);
}

void AudioSystem::stopClip(AudioSource& s) {
    for (size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source == &s && voices_[i].kind == PlayKind::Play) release(i);
}

void AudioSystem::pauseSource(AudioSource& s, bool paused) {
    for (Voice& v : voices_)
        if (v.source == &s) {
            // The mark is kept on each voice, not on the source, so it covers the clip and the
            // one-shots that exist now.
            v.userPaused = paused;
            applyHold(v);
        }
}

bool AudioSystem::sourcePlaying(const AudioSource& s) const {
    // A general pause is not looked at: a source held by that alone still counts as playing.
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &s && !v.userPaused; });
}

double AudioSystem::sourceTime(const AudioSource& s) const {
    for (const Voice& v : voices_)
        if (v.source == &s && v.kind == PlayKind::Play) return device_->offset(v.device);
    return -1;
}

void AudioSystem::seekSource(AudioSource& s, double time) {
    for (Voice& v : voices_)
        if (v.source == &s && v.kind == PlayKind::Play) device_->seek(v.device, time);
}

void AudioSystem::forget(AudioSource& s) {
    // Reached from componentDestroyed and again from the source's destructor; the second call
    // finds nothing left to do.
    stopSource(s);
    sources_.erase(&s);
}

void AudioSystem::listenerEnabled(AudioListener& l, bool enabled) {
    // Removed first even when enabling, so a listener is listed once and enabling it again moves
    // it to the back, where lateFrame takes the one that hears.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &l), listeners_.end());
    if (enabled) listeners_.push_back(&l);
    l.registered_ = enabled;
}

// ---- listener ------------------------------------------------------------------------

void AudioSystem::setPause(bool paused) {
    // Kept apart from enginePaused_, so lifting one pause leaves the other flag as it was.
    listenerPaused_ = paused;
    for (Voice& v : voices_) applyHold(v);
}

void AudioSystem::setVolume(float volume) {
    masterVolume_ = unitOrZero(volume);
    listener_.gain = masterVolume_;
    device_->setListener(listener_);
}

void AudioSystem::pausedChanged(bool paused) {
    enginePaused_ = paused;
    for (Voice& v : voices_) applyHold(v);
}

// ---- inspection ------------------------------------------------------------------------

std::vector<PlayedSound> AudioSystem::recentOneShots() const {
    std::vector<PlayedSound> out;
    // Sounds at a point are included along with one-shots.
    for (const PlayedSound& p : played_)
        if (p.kind != PlayKind::Play) out.push_back(p);
    return out;
}

std::vector<SoundInstance> AudioSystem::sounds() const {
    std::vector<SoundInstance> out;
    out.reserve(voices_.size());
    for (const Voice& v : voices_) {
        const VoiceSettings st = settingsFor(v);
        SoundInstance i;
        i.clip = v.clip;
        i.kind = v.kind;
        i.source = v.source;
        i.playing = !v.userPaused;
        // Says just that the voice is not held: a muted one still reads true, with a gain of 0.
        i.audible = !v.held;
        i.time = device_->offset(v.device);
        i.gain = st.gain;
        i.loop = st.loop;
        i.position = st.position;
        out.push_back(std::move(i));
    }
    return out;
}

// ---- frame and scene hooks -------------------------------------------------------------

void AudioSystem::beginFrame() {
    // A scene build that failed never reached sceneLoaded.
    if (AudioClip::sceneLoader() == this) AudioClip::setSceneLoader(nullptr);
    // The time since the last frame passes for what played during it; the
    // time scale does not slow sound.
    device_->advance(engine_.time().unscaledDeltaTime);
    // A held voice is kept whatever state the device gives for it, so a paused sound can go on
    // later.
    for (size_t i = voices_.size(); i-- > 0;)
        if (!voices_[i].held && device_->state(voices_[i].device) == VoiceState::Stopped) release(i);
}

void AudioSystem::lateFrame(float /*dt*/) {
    // With no listener enabled, the last position and direction stay in use.
    if (!listeners_.empty()) {
        const Transform& t = listeners_.back()->transform();
        listener_.position = t.position();
        listener_.forward = t.forward();
        listener_.up = t.up();
    }
    listener_.gain = masterVolume_;
    device_->setListener(listener_);
    // Sent for all voices each frame, since sources and the listener may have moved or changed
    // settings.
    for (const Voice& v : voices_) device_->apply(v.device, settingsFor(v));
}

void AudioSystem::sceneBuilding() {
    // Files that failed before get a new try with each scene.
    failed_.clear();
    AudioClip::setSceneLoader(this);
}

void AudioSystem::sceneLoaded() {
    // The loader is one slot per thread, so it is cleared just when it still points to this system
    // and not to another engine's.
    if (AudioClip::sceneLoader() == this) AudioClip::setSceneLoader(nullptr);
}

void AudioSystem::sceneUnloading() {
    // Sounds at a point belong to the scene; sources stop with their objects.
    for (size_t i = voices_.size(); i-- > 0;)
        if (!voices_[i].source) release(i);
}

void AudioSystem::componentDestroyed(Component& c) {
    // The casts need the component to be whole still; called from the base class destructor, they
    // would find neither type.
    if (auto* s = dynamic_cast<AudioSource*>(&c)) forget(*s);
    else if (auto* l = dynamic_cast<AudioListener*>(&c)) listenerEnabled(*l, false);
}

} // namespace morva
