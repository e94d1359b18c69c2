/*
 * Holds a source's settings and pending start time, while the voices that sound belong to
 * AudioSystem. Operations are passed on through system_, which is looked up when first needed and
 * then kept. The system reads the settings straight from the fields whenever it works out a voice,
 * so a new volume or pitch is heard after its next lateFrame.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace morva {

AudioSource::~AudioSource() {
    if (system_) system_->forget(*this);
}

AudioSystem* AudioSource::system() {
    if (!system_) system_ = engine().findService<AudioSystem>();
    return system_;
}

// A const call cannot store the pointer, so it looks the service up again while system_ is null.
const AudioSystem* AudioSource::system() const { return system_ ? system_ : engine().findService<AudioSystem>(); }

void AudioSource::play() {
    // Taken before the check below, so a time set earlier serves one play() even when that call
    // plays nothing.
    const double from = std::exchange(startTime_, 0.0);
    // A disabled source, or one on an inactive object, plays nothing.
    if (!isActiveAndEnabled()) return;
    if (AudioSystem* a = system()) a->playSource(*this, from);
}

void AudioSource::stop() {
    // Also drops a pending start time; since onDisable calls stop(), disabling the source loses it
    // too.
    startTime_ = 0;
    if (system_) system_->stopSource(*this);
}

void AudioSource::pause() {
    if (system_) system_->pauseSource(*this, true);
}

void AudioSource::unPause() {
    if (system_) system_->pauseSource(*this, false);
}

void AudioSource::playOneShot(AudioClip clip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    if (AudioSystem* a = system()) a->playOneShot(*this, clip, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* a = system();
    return a && a->sourcePlaying(*this);
}

float AudioSource::time() const {
    const AudioSystem* a = system();
    // sourceTime gives -1 when the clip has no voice; the pending start time is returned then.
    const double t = a ? a->sourceTime(*this) : -1;
    return float(t >= 0 ? t : startTime_);
}

void AudioSource::setTime(float seconds) {
    double t = seconds > 0 ? seconds : 0.0; // NaN reads as 0
    // A clip not loaded yet has no length to clamp to; playSource clamps the offset once it has
    // loaded.
    if (clip_.valid()) t = std::min(t, double(clip_.length()));
    AudioSystem* a = system();
    // A voice that exists, paused or not, is moved at once; otherwise the time waits for the next
    // play().
    if (a && a->sourceTime(*this) >= 0) a->seekSource(*this, t);
    else startTime_ = t;
}

void AudioSource::setClip(const AudioClip& clip) {
    AudioClip next = clip;
    if (!next.empty() && !next.valid()) {
        // Loading comes before any change, so when it throws, the old clip stays set and goes on
        // playing.
        if (AudioSystem* a = system()) a->load(next); // throws SoundFileError
        // An engine with asset folders but no audio (a checking run) still checks the file.
        else if (!engine().assets().roots().empty()) (void)loadSoundAsset(engine().assets(), next.name());
    }
    // Clips compare by name, so setting the same one again leaves its voice running.
    if (system_ && !(next == clip_)) system_->stopClip(*this);
    clip_ = std::move(next);
}

void AudioSource::setVolume(float v) { volume_ = v >= 0 ? std::min(v, 1.0f) : 0.0f; }

// NaN fails both comparisons and gets the default: 5 gives 3, -2 gives 0, NaN gives 1.
void AudioSource::setPitch(float p) { pitch_ = p >= 0 ? std::min(p, 3.0f) : (p < 0 ? 0.0f : 1.0f); }

void AudioSource::setSpatialBlend(float b) { spatialBlend_ = b >= 0 ? std::min(b, 1.0f) : 0.0f; }

void AudioSource::setMinDistance(float d) { minDistance_ = d >= 0 ? d : (d < 0 ? 0.0f : 1.0f); }

// May end up below minDistance_; distanceFade raises it to the minimum when it is used.
void AudioSource::setMaxDistance(float d) { maxDistance_ = d >= 0 ? d : (d < 0 ? 0.0f : 500.0f); }

void AudioSource::onCreated() { system(); }

void AudioSource::onEnable() {
    // An empty clip is skipped here because play() would report it as a failure.
    if (playOnAwake_ && !clip_.empty()) play();
}

void AudioSource::onDisable() { stop(); }

// clang-format off
// clang-format off
MORVA_REGISTER(AudioSource,
    .property("clip", &AudioSource::clip, &AudioSource::setClip)
    .property("volume", &AudioSource::volume, &AudioSource::setVolume)
    .property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
    .property("loop", &AudioSource::loop, &AudioSource::setLoop)
    .property("mute", &AudioSource::mute, &AudioSource::setMute)
    .property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::setPlayOnAwake)
    .property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::setSpatialBlend)
    .property("minDistance", &AudioSource::minDistance, &AudioSource::setMinDistance)
    .property("maxDistance", &AudioSource::maxDistance, &AudioSource::setMaxDistance)
    .property("time", &AudioSource::time, &AudioSource::setTime)
    .property<bool>("isPlaying", &AudioSource::isPlaying, nullptr)
    MORVA_OP(play) MORVA_OP(stop) MORVA_OP(pause) MORVA_OP(unPause) MORVA_OP(playOneShot))
// clang-format on
// clang-format on

} // namespace morva
