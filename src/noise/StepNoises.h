#pragma once
#include "noise/NoiseSource.h"

namespace morva {

// A creaking floorboard: the player's step on it calls Morva. It creaks only
// when it puts a marker down.
class MorvaHear : public NoiseSource {
public:
    AudioClip PlayerLjud;

protected:
    const NoiseRow& row() const override;
    void sound() override {}
    Sequence afterwards(MarkerPlaced placed) override;
};

// The cuckoo clock's ringing, started by its trigger.
class klockaRinger : public Behaviour {
public:
    bool startKlock = false;
    AudioClip klockljud;
    void update() override;
};

// Walking past the cuckoo clock sets it ringing, and Morva hears it.
class klockaTrigger : public NoiseSource {
public:
    ObjectRef ljudHolder; // carries the clock's klockaRinger

protected:
    const NoiseRow& row() const override;
    void sound() override;
};

// On the noise marker template: a marker lasts 5 s.
class destroyTempNav : public Behaviour {
public:
    void start() override;
};

} // namespace morva
