#pragma once
#include "noise/NoiseSource.h"

namespace morva {

// Furniture that falls over; the trigger sits under it. Once.
class objectFallFloor : public NoiseSource {
protected:
    const NoiseRow& row() const override;
    Sequence afterwards(MarkerPlaced placed) override;
};

// A falling thing that breaks: it is gone 13 s after it landed. Once.
class ObjectFallFloorDestroys : public NoiseSource {
protected:
    const NoiseRow& row() const override;
    Sequence afterwards(MarkerPlaced placed) override;
};

// A falling thing that may land more than once before it settles.
class ObjectFallFloorMultiple : public objectFallFloor {
protected:
    const NoiseRow& row() const override;
};

// A candlestick knocked off its table.
class ljusstakeFallFloar : public NoiseSource {
protected:
    const NoiseRow& row() const override;
    Sequence afterwards(MarkerPlaced placed) override;
};

// An item the player dropped: every bounce is a noise. One that fell out of
// the house onto the catch floor comes back to the reset point.
class HandObjectFalls : public NoiseSource {
public:
    ObjectRef objectResetPos; // looked up by "ObjectResetPoint" at set-up
    void start() override;

protected:
    const NoiseRow& row() const override;
    void otherContact(Collider& other) override;
};

// A small thing that is heard on gravel too and is gone 5 s after landing.
class noiceObjectFalls : public NoiseSource {
protected:
    const NoiseRow& row() const override;
    Sequence afterwards(MarkerPlaced placed) override;

private:
    Sequence destroy();
};

// Cardboard that sounds whenever it lands; once it has lain still for 2 s the
// player walks through it instead of kicking it about.
class KartongMakeSound : public NoiseSource {
public:
    bool haveMakedSound = false;

protected:
    const NoiseRow& row() const override;
    Sequence afterwards(MarkerPlaced placed) override;
    void otherContact(Collider& other) override;
    Sequence HaveMakedSound();
};

// Planks: as cardboard, sounding just after the marker is down.
class PlanksMakesSound : public KartongMakeSound {
protected:
    const NoiseRow& row() const override;
};

// As cardboard, and the thing is gone 10 s after the noise.
class objectSoundAndDestroys : public KartongMakeSound {
protected:
    const NoiseRow& row() const override;
    Sequence afterwards(MarkerPlaced placed) override;

private:
    Sequence destroyParent();
};

} // namespace morva
