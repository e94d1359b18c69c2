#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// Morva's behaviour. Its public fields are how the rest of the house alerts
// her, hides from her, hits her and resets her. The patrol, hearing, sight
// and chase live here as they are built; for now it carries the state the
// day cycle resets each morning.
class EnemyAIMorva : public Behaviour {
public:
    float timerBed = 0;
    bool playerNearMorva = false;
    bool playerHaveTeddy = false;
    bool playerHiding = false;
    bool morvaInBastu = false;
    float bastuTimer = 15;
    float bastuDoorTimer = 20;
    bool bastuTimeOff = false;
};

} // namespace morva
