/*
 * Models playback as a length, an offset and a state per voice, and moves the playing ones on in
 * advance(). A cue leaves a voice paused, start and pause switch it between paused and playing,
 * and stop or the end of an unlooped clip makes it stopped, from where only a new cue revives it.
 * Calls for an unknown voice change nothing, and queries then answer stopped, 0 or null.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace morva {

SoundBuffer SilentAudioDevice::createBuffer(const SoundData& sound) {
    // Buffers and voices draw on one counter that begins at 1, so 0 stays free to mean none.
    const SoundBuffer b = next_++;
    buffers_[b] = sound.length();
    return b;
}

SoundVoice SilentAudioDevice::createVoice() {
    const SoundVoice v = next_++;
    voices_[v] = Voice{};
    return v;
}

SilentAudioDevice::Voice* SilentAudioDevice::find(SoundVoice v) {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

void SilentAudioDevice::cue(SoundVoice v, SoundBuffer b, double offset) {
    Voice* x = find(v);
    if (!x) return;
    auto it = buffers_.find(b);
    x->length = it == buffers_.end() ? 0 : it->second;
    x->offset = std::clamp(offset, 0.0, x->length);
    // An unknown or empty buffer gives length 0 and a stopped voice, which start ignores. A
    // playing voice therefore has a length above 0, which the fmod in advance() relies on.
    x->state = x->length > 0 ? VoiceState::Paused : VoiceState::Stopped;
}

void SilentAudioDevice::start(SoundVoice v) {
    if (Voice* x = find(v); x && x->state == VoiceState::Paused) x->state = VoiceState::Playing;
}

void SilentAudioDevice::pause(SoundVoice v) {
    if (Voice* x = find(v); x && x->state == VoiceState::Playing) x->state = VoiceState::Paused;
}

void SilentAudioDevice::stop(SoundVoice v) {
    if (Voice* x = find(v)) {
        x->state = VoiceState::Stopped;
        x->offset = 0;
    }
}

void SilentAudioDevice::seek(SoundVoice v, double offset) {
    if (Voice* x = find(v); x && x->state != VoiceState::Stopped) x->offset = std::clamp(offset, 0.0, x->length);
}

void SilentAudioDevice::apply(SoundVoice v, const VoiceSettings& s) {
    if (Voice* x = find(v)) x->settings = s;
}

VoiceState SilentAudioDevice::state(SoundVoice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? VoiceState::Stopped : it->second.state;
}

double SilentAudioDevice::offset(SoundVoice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0 : it->second.offset;
}

const VoiceSettings* SilentAudioDevice::settings(SoundVoice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second.settings;
}

void SilentAudioDevice::advance(double seconds) {
    if (seconds <= 0) return;
    for (auto& [id, x] : voices_) {
        (void)id;
        if (x.state != VoiceState::Playing) continue;
        // Pitch scales the clock, and a negative one counts as 0, so the voice stands still.
        x.offset += seconds * std::max(0.0f, x.settings.pitch);
        if (x.offset < x.length) continue;
        if (x.settings.loop) {
            // Keeps the overshoot, even over several rounds: with a length of 2 s, an offset of
            // 4.5 s becomes 0.5 s.
            x.offset = std::fmod(x.offset, x.length);
        } else {
            x.state = VoiceState::Stopped;
            x.offset = 0;
        }
    }
}

} // namespace morva
