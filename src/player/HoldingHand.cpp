/*
 * Places the hand at whichever carried model is shown and sways both with the player's walk. start
 * records the resting pose and grip depth of each sibling hidden at that time, and lateUpdate then
 * looks for the first of them that is active. Positions are always built from the recorded rest,
 * so sway never adds up from frame to frame.
 */
#include "player/HoldingHand.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"

namespace morva {

namespace {

constexpr float kSwayTau = 6.2831853f;

// The lowest point of everything the model draws, in the model's own frame.
float lowestPoint(GameObject& model) {
    // Each mesh's bounds go through world space into the root model's frame, so children with
    // their own offsets or rotations are measured alike. Starting from 0 means the result is never
    // above the model's origin.
    const Mat4 toModel = model.transform().worldToLocal();
    float low = 0;
    std::vector<GameObject*> stack{&model};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (const auto* r = o->getComponent<MeshRenderer>()) {
            const Bounds b = r->localBounds().transformed(toModel * o->transform().localToWorld());
            if (!b.empty()) low = std::min(low, b.min.y);
        }
        for (GameObject* c : o->children()) stack.push_back(c);
    }
    return low;
}

} // namespace

void HoldingHand::start() {
    rests_.clear();
    if (GameObject* holder = gameObject().parent())
        for (GameObject* c : holder->children())
            if (c != &gameObject() && !c->activeSelf())
                // A hand closes round a small model's middle and under a large one.
                rests_.push_back({c, c->transform().localPosition(), c->transform().localRotation(),
                                  std::clamp(-lowestPoint(*c) - 0.05f, 0.0f, 0.25f)});
    // Forgets the last position, so the first frame measures no speed. shown_ begins as true,
    // which lets this first showHand call really switch the children off.
    havePlayer_ = false;
    showHand(false);
}

void HoldingHand::showHand(bool on) {
    if (on == shown_) return;
    shown_ = on;
    for (GameObject* c : gameObject().children()) c->setActive(on);
}

void HoldingHand::lateUpdate() {
    const float dt = engine().time().deltaTime;
    // How fast the player walks, from where the body went since the last frame.
    float speed = 0;
    if (GameObject* p = player.get()) {
        const Vec3 at = p->transform().position();
        if (havePlayer_ && dt > 0) {
            const Vec3 d = at - lastPlayer_;
            speed = std::sqrt(d.x * d.x + d.z * d.z) / dt;
        }
        lastPlayer_ = at;
        havePlayer_ = true;
    }
    // A teleport (bed, reset) is no walk.
    if (speed > 4 * walkingSpeed) speed = 0;
    const float target = std::clamp(speed / std::max(walkingSpeed, 0.01f), 0.0f, 1.0f);
    // Closes a share of the gap each frame, a tenth at 60 frames per second. The cap at 1 keeps a
    // frame longer than a sixth of a second from overshooting.
    amount_ += (target - amount_) * std::min(1.0f, dt * 6);
    // One full turn per strideLength walked: at 1.7 m the phase is back where it began.
    phase_ = std::fmod(phase_ + kSwayTau * speed * dt / std::max(strideLength, 0.1f), kSwayTau);
    breath_ = std::fmod(breath_ + dt * 1.3f, kSwayTau);
    const float a = swayAmount * amount_;
    // The dip follows |cos|, so it comes twice per sideways swing and is deepest as the hand
    // crosses the middle. The small breath term goes on while standing.
    const Vec3 sway{a * std::sin(phase_), -0.6f * a * std::fabs(std::cos(phase_)) + 0.0015f * std::sin(breath_), 0};

    const Rest* held = nullptr;
    for (const Rest& r : rests_)
        if (GameObject* item = r.item.get(); item && item->activeSelf()) {
            held = &r;
            break;
        }
    showHand(held != nullptr);
    if (!held) return;
    GameObject& item = *held->item;
    // gripDrop is measured in the model's frame, so it is turned by the model's rotation before
    // being added. A lowest point of -0.2 gives a drop of 0.15, while -0.5 is held to 0.25.
    transform().setLocalPosition(held->position + held->rotation * Vec3(0, -held->gripDrop, 0) + sway);
    transform().setLocalRotation(held->rotation);
    const Animation* clip = item.getComponent<Animation>();
    if (!clip || !clip->isPlaying()) item.transform().setLocalPosition(held->position + sway);
}

MORVA_REGISTER(HoldingHand, MORVA_FIELD(player) MORVA_FIELD(swayAmount) MORVA_FIELD(walkingSpeed)
                                MORVA_FIELD(strideLength))

} // namespace morva
