/*
 * Plays voices on the sound card through one OpenAL context, which the constructor opens and the
 * destructor closes. AL calls act on whichever context is current, so each operation on a buffer,
 * a voice or the listener first makes this one current. Buffers and voices are handed out under
 * their AL names, with 0 for a failed creation. A voice is cued, which holds it at an offset, and
 * then started; the cue's offset is remembered so that it can be reported before playback begins.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>

#include <AL/al.h>
#include <AL/alc.h>

namespace morva {
namespace {

// The game prints one line of its own when no sound card opens; the libraries
// underneath would otherwise print a dozen of theirs.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Has to run before the device is opened, since that is when the log level is read and ALSA prints
// its complaints. Without libasound or the symbol, the handler step is skipped.
void quietLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0); // a value the player set wins
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // Kept open: the handler has to outlive the device.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL))
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
}

// Our world has +z forward (left-handed); OpenAL's is right-handed.
void toAl(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping one axis changes the handedness: (1, 2, 5) becomes (1, 2, -5). Positions and the
    // listener's directions all go through here, which keeps left and right consistent.
    out[2] = -v.z;
}

} // namespace

OpenAlAudioDevice::OpenAlAudioDevice() {
    quietLibraries();
    device_ = alcOpenDevice(nullptr);
    if (!device_) throw std::runtime_error("no sound device could be opened");
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        // The destructor does not run when a constructor throws, so what was opened is released by
        // hand.
        if (context_) alcDestroyContext(context_);
        alcCloseDevice(device_);
        throw std::runtime_error("the sound device refused a mixing context");
    }
    // The query can return null, which a std::string must not be assigned; the name then stays
    // empty.
    if (const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER)) name_ = n;
    // The audio system works out the distance fade itself, the same for every output.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0);
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // A context must not be current while it is destroyed; one that belongs to someone else is
    // left in place.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudioDevice::makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

SoundBuffer OpenAlAudioDevice::createBuffer(const SoundData& sound) {
    makeCurrent();
    // AL keeps an error until it is read, so an old one is cleared first or it would be blamed on
    // this call.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    // AL copies the samples, so the sound may be freed afterwards. The size is in bytes: one
    // second of stereo at 44100 Hz is 88200 samples, 176400 bytes.
    alBufferData(b, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
                 ALsizei(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    return b;
}

void OpenAlAudioDevice::destroyBuffer(SoundBuffer b) {
    makeCurrent();
    ALuint id = b;
    alDeleteBuffers(1, &id);
}

SoundVoice OpenAlAudioDevice::createVoice() {
    makeCurrent();
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    return alGetError() == AL_NO_ERROR ? s : 0; // out of voices: that sound stays silent
}

void OpenAlAudioDevice::destroyVoice(SoundVoice v) {
    makeCurrent();
    ALuint id = v;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
    // AL may give the same name to a later voice, which must not inherit this offset.
    cuedAt_.erase(v);
}

void OpenAlAudioDevice::cue(SoundVoice v, SoundBuffer b, double offset) {
    makeCurrent();
    // AL refuses to change the buffer of a playing or paused source.
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, ALint(b));
    alSourceRewind(v); // initial state: held until start
    if (offset > 0) alSourcef(v, AL_SEC_OFFSET, ALfloat(offset));
    cuedAt_[v] = offset;
}

void OpenAlAudioDevice::start(SoundVoice v) {
    makeCurrent();
    // Continues a paused voice where it was and begins a cued one at its offset; a voice already
    // playing would begin again.
    alSourcePlay(v);
}

void OpenAlAudioDevice::pause(SoundVoice v) {
    makeCurrent();
    ALint st = 0;
    alGetSourcei(v, AL_SOURCE_STATE, &st);
    if (st == AL_PLAYING) alSourcePause(v);
}

void OpenAlAudioDevice::stop(SoundVoice v) {
    makeCurrent();
    alSourceStop(v);
}

void OpenAlAudioDevice::seek(SoundVoice v, double offset) {
    makeCurrent();
    alSourcef(v, AL_SEC_OFFSET, ALfloat(offset));
    if (auto it = cuedAt_.find(v); it != cuedAt_.end()) it->second = offset;
}

void OpenAlAudioDevice::apply(SoundVoice v, const VoiceSettings& s) {
    makeCurrent();
    alSourcef(v, AL_GAIN, s.gain);
    // OpenAL defines pitch only above zero, so zero and negative values become 0.001, close to
    // standing still.
    alSourcef(v, AL_PITCH, s.pitch > 0.001f ? s.pitch : 0.001f);
    alSourcei(v, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A sound without a place sits at the listener's own origin, so it stays centred wherever the
    // listener goes.
    alSourcei(v, AL_SOURCE_RELATIVE, s.positional ? AL_FALSE : AL_TRUE);
    ALfloat p[3] = {0, 0, 0};
    if (s.positional) toAl(s.position, p);
    alSourcefv(v, AL_POSITION, p);
}

VoiceState OpenAlAudioDevice::state(SoundVoice v) const {
    makeCurrent();
    ALint st = AL_STOPPED;
    alGetSourcei(v, AL_SOURCE_STATE, &st);
    switch (st) {
        case AL_PLAYING: return VoiceState::Playing;
        case AL_PAUSED:
        // A cued voice that has not started counts as paused, so it is not taken for one that has
        // ended.
        case AL_INITIAL: return VoiceState::Paused;
        default: return VoiceState::Stopped;
    }
}

double OpenAlAudioDevice::offset(SoundVoice v) const {
    makeCurrent();
    ALint st = AL_STOPPED;
    alGetSourcei(v, AL_SOURCE_STATE, &st);
    if (st == AL_INITIAL)
        if (auto it = cuedAt_.find(v); it != cuedAt_.end()) return it->second;
    ALfloat t = 0;
    alGetSourcef(v, AL_SEC_OFFSET, &t);
    return t;
}

void OpenAlAudioDevice::setListener(const ListenerSettings& l) {
    makeCurrent();
    ALfloat p[3], orient[6];
    toAl(l.position, p);
    // AL wants six floats, forward first and then up.
    toAl(l.forward, orient);
    toAl(l.up, orient + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orient);
    alListenerf(AL_GAIN, l.gain);
}

} // namespace morva
