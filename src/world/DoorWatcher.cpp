#include "world/DoorWatcher.h"

#include <utility>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "world/DoorLeaf.h"

namespace morva {

namespace {
constexpr int kPractice = 4;
}

void DoorWatcher::start() {
    const DoorStyle st = kind().style;
    if ((st == DoorStyle::Inner || st == DoorStyle::Small) && engine().settings().get("DiffData") == kPractice)
        if (auto* own = gameObject().getComponent<NavMeshObstacle>()) {
            obs = ObjectRef(&gameObject());
            own->setEnabled(false);
        }
}

// Doors Morva cannot open while they are so tagged: she plans her way round
// them, as through them she would only stand at the leaf.
bool DoorWatcher::barredToMorva() const {
    const std::string& tag = gameObject().tag();
    if (tag == "steeldoorLocked" || tag == "bastudoorLocked" || tag == "smalldoorLocked") return true;
    return kind().lockedForMorva && tag == kind().lockedTag;
}

void DoorWatcher::update() {
    if (auto* own = gameObject().getComponent<NavMeshObstacle>(); own && own->blocking) own->carving = barredToMorva();
    auto* anim = gameObject().getComponent<Animation>();
    if (!anim) return;
    const DoorKind& k = kind();
    const DoorStyle st = k.style;
    // The key's clip sounds by itself (the key plays the unlocking).
    const bool keyOpen = *k.keyOpenClip && anim->isPlaying(k.keyOpenClip);
    if (keyOpen) keyUnlocked = true;
    if (!DoorOpen && (keyOpen || anim->isPlaying(k.openClip))) {
        if (!keyOpen) play(*k.lockedTag && gameObject().tag() == k.lockedTag ? Sound::Unlock : Sound::Open);
        quietClose_ = false;
        DoorOpen = DoorMoving = true;
        gameObject().setTag("Untagged");
        if (st == DoorStyle::Cupboard) setCollider(false);
        if (st != DoorStyle::Drawer) setCarving(enabled());
        settle(settleOpen());
    } else if (DoorOpen && anim->isPlaying(k.closeClip)) {
        if (!quietClose_) play(Sound::Close);
        quietClose_ = false;
        DoorOpen = false;
        DoorMoving = true;
        gameObject().setTag("Untagged");
        if (st == DoorStyle::Cupboard) setCollider(false);
        settle(settleClose());
    } else if (*k.lockedClip && !DoorOpen && !doorLocked &&
               (anim->isPlaying(k.lockedClip) || (*k.alsoLockedClip && anim->isPlaying(k.alsoLockedClip)))) {
        doorLocked = true;
        play(Sound::Rattle);
        startSequence(rattle());
    }
}

// A door turned back halfway (the end of the day shuts one still opening)
// settles only the way it now moves, so it cannot rest closed tagged open.
void DoorWatcher::settle(Sequence s) {
    stopSequence(settling_);
    settling_ = startSequence(std::move(s));
}

bool DoorWatcher::closeIfOpen() {
    auto* anim = gameObject().getComponent<Animation>();
    if (!DoorOpen || !anim || anim->isPlaying(kind().closeClip)) return false;
    quietClose_ = anim->play(kind().closeClip);
    return quietClose_;
}

Sequence DoorWatcher::settleOpen() {
    const DoorKind& k = kind();
    co_await wait(k.settleOpen);
    gameObject().setTag(k.openTag);
    DoorMoving = false;
    if (k.style == DoorStyle::Cupboard) setCollider(true);
    if (k.selfCloseAfter >= 0 && !keyUnlocked) {
        co_await wait(k.selfCloseAfter);
        if (keyUnlocked) co_return;
        if (auto* anim = gameObject().getComponent<Animation>()) anim->play(k.selfCloseClip);
    }
}

Sequence DoorWatcher::settleClose() {
    const DoorKind& k = kind();
    co_await wait(k.settleClose);
    gameObject().setTag(keyUnlocked && *k.keyClosedTag ? k.keyClosedTag : k.closedTag);
    if (k.style != DoorStyle::Drawer) setCarving(!enabled());
    doorLocked = false;
    DoorMoving = false;
    if (k.style == DoorStyle::Cupboard) setCollider(true);
}

Sequence DoorWatcher::rattle() {
    co_await wait(kind().settleLock);
    doorLocked = false;
}

void DoorWatcher::play(Sound s) {
    const AudioClip clip = sound(s);
    if (clip.empty()) return;
    if (auto* src = gameObject().getComponent<AudioSource>()) src->playOneShot(clip);
}

void DoorWatcher::setCarving(bool on) {
    if (!Innerdoor) return;
    if (auto* o = Innerdoor->getComponent<NavMeshObstacle>()) o->carving = on;
}

void DoorWatcher::setCollider(bool on) {
    if (Collider* c = leafCollider(gameObject())) c->setEnabled(on);
}

void DoorWatcher::onTriggerEnter(Collider& other) {
    const DoorStyle st = kind().style;
    if (st == DoorStyle::Cupboard || st == DoorStyle::Drawer) return;
    Collider* leaf = leafCollider(gameObject());
    if (!leaf || &other == leaf) return;
    const bool player = other.gameObject().tag() == "Player";
    Collider* with = &other;
    // The small door minds only the player, and then the player's body.
    if (st == DoorStyle::Small) {
        if (!player) return;
        if (auto* body = other.gameObject().getComponent<CharacterController>()) with = body;
    }
    auto& physics = engine().service<PhysicsWorld>();
    if (DoorMoving && player) physics.ignoreCollision(*leaf, *with, true);
    else if (!DoorMoving) physics.ignoreCollision(*leaf, *with, false);
}

AudioClip OpenCloseDoors::sound(Sound s) const {
    switch (s) {
        case Sound::Open: return doorOpen;
        case Sound::Unlock: return doorUnLockedLjud;
        case Sound::Close: return doorClose;
        case Sound::Rattle: return doorLockedLjud;
    }
    return {};
}

// The small door has no unlock sound of its own.
AudioClip OpenCloseSmallDoors::sound(Sound s) const {
    return OpenCloseDoors::sound(s == Sound::Unlock ? Sound::Open : s);
}

AudioClip CupboardDoor::sound(Sound s) const {
    if (s == Sound::Close && !doorLjud2.empty()) return doorLjud2;
    return s == Sound::Rattle ? AudioClip{} : doorLjud;
}

AudioClip DrawerDoor::sound(Sound s) const {
    if (s == Sound::Close) return LodaIn;
    return s == Sound::Rattle ? AudioClip{} : LodaUt;
}

// clang-format off
MORVA_REGISTER_ABSTRACT(DoorWatcher, MORVA_FIELD(DoorOpen) MORVA_FIELD(DoorMoving) MORVA_FIELD(doorLocked)
                                         MORVA_FIELD(keyUnlocked) MORVA_FIELD(Innerdoor) MORVA_FIELD(obs))
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(OpenCloseDoors, DoorWatcher, MORVA_FIELD(doorOpen) MORVA_FIELD(doorClose)
                                                        MORVA_FIELD(doorLockedLjud) MORVA_FIELD(doorUnLockedLjud))
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(OpenCloseDoorVind, OpenCloseDoors, )
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(OpenCloseSmallDoors, OpenCloseDoors, )
MORVA_REGISTER_DERIVED(OpenCloseBackdoor, OpenCloseDoors, )
MORVA_REGISTER_DERIVED(openCloseBaklucka, OpenCloseDoors, )
MORVA_REGISTER_DERIVED(openCloseMotorhuv, OpenCloseDoors, )
// clang-format on
// clang-format off
MORVA_REGISTER_IMPL(CupboardDoor, "DoorWatcher", true, MORVA_FIELD(doorLjud) MORVA_FIELD(doorLjud2))
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(OpenCloseGarde1, CupboardDoor, )
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(OpenCloseKitchenDoor1, CupboardDoor, )
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(OpenCloseKitchenDoor2, CupboardDoor, )
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(OpenCloseKyl, CupboardDoor, )
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(openCloseVitrindoorL, CupboardDoor, )
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(openCloseVitrindoorR, CupboardDoor, )
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(openCloseVitrindoorVRL, CupboardDoor, )
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(openCloseVitrindoorVRR, CupboardDoor, )
// clang-format on
// clang-format off
MORVA_REGISTER_IMPL(DrawerDoor, "DoorWatcher", true, MORVA_FIELD(LodaUt) MORVA_FIELD(LodaIn))
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(OpenCloseLoda1, DrawerDoor, )
// clang-format on
// clang-format off
MORVA_REGISTER_DERIVED(OpenCloseLoda2, DrawerDoor, )
// clang-format on

} // namespace morva
