#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/Sequence.h"

namespace morva {

class Engine;
class EnemyAIMorva;
class Transform;

// How much of Morva's hearing a noise resets. Every kind makes her hear it and
// drops a search in progress; a full alert also restarts the timers she keeps
// while hunting, a short one restarts only the search timer.
enum class AlertKind { Full, Short, Bare };

void alertMorva(EnemyAIMorva& morva, AlertKind kind);

// What a noise does when it finds only a marker that is on its way out:
// put a fresh one down, or just take the old one away.
enum class MarkerRule { Replace, Clear };

inline constexpr const char* kNoiseMarker = "TempNavObjects(Clone)";
inline constexpr const char* kOldNoiseMarker = "TempNavObjects(Clone)Old";

// The outcome of one placing: whether an older marker was renamed (and so
// waits for its clean-up) and the new marker, if one was placed.
struct MarkerPlaced {
    bool replacedOne = false;
    GameObject* marker = nullptr;
};

// Puts a noise marker (a copy of `marker`) at `at`, so that exactly one object
// bears the marker's name and Morva walks to the newest noise.
MarkerPlaced placeNoiseMarker(Engine& engine, const ObjectRef& marker, const Transform& at, MarkerRule rule);
// The delayed clean-up after a placing that renamed a marker: 0.5 s later the
// renamed one goes.
Sequence cleanUpOldMarker(Engine& engine);

} // namespace morva
