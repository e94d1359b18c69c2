/*
 * Gathers an object's animation clips into a ClipPlayer and passes playback calls on to it.
 * ensureClips() is the gate: calls that look up a clip's state or start it, and each advance, run
 * it first, so changes to the clip list or the object's components need no separate rebuild call.
 * Stopping and asking what plays skip it, because nothing can be playing before the first gather.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"

namespace morva {

Animation::Animation() : player_(*this) {}

void Animation::ensureClips() const {
    // Called on every advance: the object's clips are only looked for again
    // when its components changed.
    const uint32_t stamp = gameObject().componentStamp();
    if (built_ && stamp == builtStamp_ && builtFrom_ == clips) return;
    const auto local = gameObject().getComponents<AnimationClip>();
    builtStamp_ = stamp;
    // The stamp also changes for unrelated components. If the list and the number of local clips
    // are as before, the states are kept, and the stamp stored just above lets the next call leave
    // at the first test.
    if (built_ && builtFrom_ == clips && localClipCount_ == local.size()) return;
    for (const AnimationClip* c : local)
        if (!c->name().empty()) player_.addState(c->name(), c->data());
    for (const std::string& n : clips) {
        // A name that already has a state is skipped, so a clip on this object wins over one of
        // the same name elsewhere.
        if (player_.state(n)) continue;
        if (ClipDataPtr d = findClip(gameObject(), n)) player_.addState(n, std::move(d));
        else engine().reportFailure(this, "clips", "no clip named \"" + n + "\" in the scene");
    }
    // Marked as built even when a name was not found, so a missing clip is reported once per
    // gather and not on every frame.
    built_ = true;
    builtFrom_ = clips;
    localClipCount_ = local.size();
}

bool Animation::play(const std::string& name) {
    ensureClips();
    return player_.play(name);
}

bool Animation::play() { return play(clip); }

void Animation::crossFade(const std::string& name, float fadeTime) {
    ensureClips();
    player_.crossFade(name, fadeTime);
}

void Animation::stop() { player_.stop(); }
void Animation::stop(const std::string& name) { player_.stop(name); }
bool Animation::isPlaying() const { return player_.isPlaying(); }
bool Animation::isPlaying(std::string_view name) const { return player_.isPlaying(name); }

AnimationState* Animation::state(const std::string& name) {
    ensureClips();
    return player_.state(name);
}

AnimationState& Animation::operator[](const std::string& name) {
    if (AnimationState* s = state(name)) return *s;
    throw MissingReference("\"" + gameObject().path() + "\" has no animation clip \"" + name + "\"");
}

const std::vector<std::unique_ptr<AnimationState>>& Animation::states() {
    ensureClips();
    return player_.states();
}

void Animation::addClip(ClipDataPtr c) {
    if (!c) return;
    // Gathering comes first so that the clip added here replaces a local one of the same name,
    // instead of being replaced by it in the first gather.
    ensureClips();
    player_.addState(c->name, c);
}

std::string Animation::playingClip() const {
    const AnimationState* s = player_.leadingState();
    return s ? s->name() : std::string();
}

// An unknown name and a speed of 0 both read as 0; state() tells them apart.
float Animation::clipSpeed(const std::string& name) {
    const AnimationState* s = state(name);
    return s ? s->speed() : 0.0f;
}

void Animation::setClipSpeed(const std::string& name, float speed) {
    if (AnimationState* s = state(name)) s->setSpeed(speed);
}

float Animation::clipNormalizedTime(const std::string& name) {
    const AnimationState* s = state(name);
    return s ? s->normalizedTime() : 0.0f;
}

void Animation::setClipNormalizedTime(const std::string& name, float t) {
    if (AnimationState* s = state(name)) s->setNormalizedTime(t);
}

float Animation::clipWeight(const std::string& name) {
    const AnimationState* s = state(name);
    return s ? s->weight() : 0.0f;
}

float Animation::clipLength(const std::string& name) {
    const AnimationState* s = state(name);
    return s ? s->length() : 0.0f;
}

void Animation::onEnable() {
    // The result of play() is dropped, so an unknown default clip just leaves nothing started
    // here.
    if (playAutomatically && !clip.empty()) play(clip);
}

void Animation::advance(float dt) {
    ensureClips();
    player_.advance(dt);
}

// clang-format off
// clang-format off
MORVA_REGISTER(Animation,
               MORVA_FIELD(clip)
               MORVA_FIELD(playAutomatically)
               MORVA_FIELD(clips)
               .property<bool>("isPlaying", static_cast<bool (Animation::*)() const>(&Animation::isPlaying), nullptr)
               .property<std::string>("playingClip", &Animation::playingClip, nullptr)
               .op("play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::play))
               MORVA_OP(crossFade)
               .op("stop", static_cast<void (Animation::*)()>(&Animation::stop))
               MORVA_OP(stopClip)
               .op("isPlaying", &Animation::clipPlaying)
               MORVA_OP(clipSpeed)
               MORVA_OP(setClipSpeed)
               MORVA_OP(clipNormalizedTime)
               MORVA_OP(setClipNormalizedTime)
               MORVA_OP(clipWeight)
               MORVA_OP(clipLength))
// clang-format on
// clang-format on

} // namespace morva
