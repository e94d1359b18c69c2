#pragma once
#include <array>
#include <string_view>

#include "noise/NoiseMarker.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// When a member sounds relative to its marker.
enum class SoundMoment { None, BeforeMarker, AfterMarker };

// One member of the family of things that make a noise Morva hears: what sets
// it off, how often, how much it alerts her and how it marks the place.
struct NoiseRow {
    std::string_view member;
    std::array<std::string_view, 2> triggerTags; // an empty second tag: only the first
    bool onceOnly;                               // `touchGround` stops it after the first landing
    AlertKind alert;
    SoundMoment sound;
    MarkerRule rule;
    bool delayedCleanUp;
};

// The family, one row a member; the behaviours below read their own row.
inline constexpr std::array<NoiseRow, 11> kNoiseFamily{{
    {"objectFallFloor", {"golv", ""}, true, AlertKind::Full, SoundMoment::BeforeMarker, MarkerRule::Replace, true},
    {"ObjectFallFloorDestroys",
     {"golv", ""},
     true,
     AlertKind::Short,
     SoundMoment::BeforeMarker,
     MarkerRule::Replace,
     true},
    {"ObjectFallFloorMultiple",
     {"golv", ""},
     false,
     AlertKind::Short,
     SoundMoment::AfterMarker,
     MarkerRule::Replace,
     true},
    {"ljusstakeFallFloar", {"golv", ""}, false, AlertKind::Full, SoundMoment::BeforeMarker, MarkerRule::Replace, true},
    {"HandObjectFalls", {"golv", ""}, false, AlertKind::Full, SoundMoment::BeforeMarker, MarkerRule::Clear, true},
    {"noiceObjectFalls", {"golv", "grus"}, false, AlertKind::Short, SoundMoment::None, MarkerRule::Clear, true},
    {"KartongMakeSound", {"golv", ""}, false, AlertKind::Full, SoundMoment::BeforeMarker, MarkerRule::Clear, true},
    {"PlanksMakesSound", {"golv", ""}, false, AlertKind::Full, SoundMoment::AfterMarker, MarkerRule::Clear, true},
    {"objectSoundAndDestroys",
     {"golv", ""},
     false,
     AlertKind::Full,
     SoundMoment::BeforeMarker,
     MarkerRule::Clear,
     true},
    {"MorvaHear", {"Player", ""}, false, AlertKind::Bare, SoundMoment::AfterMarker, MarkerRule::Clear, false},
    {"klockaTrigger", {"Player", ""}, false, AlertKind::Bare, SoundMoment::BeforeMarker, MarkerRule::Clear, false},
}};

const NoiseRow& noiseRow(std::string_view member);

// The shared behaviour of the family: on a trigger volume, a collider with
// one of the row's tags alerts Morva, sounds and marks the place; each member
// adds what happens afterwards.
class NoiseSource : public Behaviour {
public:
    ObjectRef Morva;        // looked up by "MorvaParent" at set-up
    ObjectRef spawnObject;  // the marker template
    ObjectRef ParentObject; // the thing that falls
    AudioClip ObjectLjud;
    bool touchGround = false;

    void start() override;
    void onTriggerEnter(Collider& other) override;

protected:
    virtual const NoiseRow& row() const = 0;
    // Plays the member's sound; members with another clip or player override it.
    virtual void sound();
    // What follows the noise (the marker placed, the clean-up still waiting).
    virtual Sequence afterwards(MarkerPlaced placed);
    // A contact that is not the row's trigger (a dropped item on the catch floor).
    virtual void otherContact(Collider& /*other*/) {}

    void ownColliderOff();
    // The fallen piece stays where it lies and counts as fallen for the
    // furniture reset.
    void settleParent();

private:
    Sequence noise();
};

} // namespace morva
