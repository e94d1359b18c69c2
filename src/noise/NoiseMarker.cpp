/*
 * Makes Morva hear a noise and puts a marker where it happened, with two object names as the state
 * that links one noise to the next. A placing takes the name from the previous marker and gives it
 * to the new one; a delayed sequence later deletes the renamed one.
 */
#include "noise/NoiseMarker.h"

#include "enemy/EnemyAIMorva.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace morva {

void alertMorva(EnemyAIMorva& morva, AlertKind kind) {
    morva.morvaHearObject = true;
    morva.startTimerSearch = false;
    morva.MorvaSearching = false;
    if (kind == AlertKind::Bare) return;
    morva.timerSearch = 0;
    if (kind == AlertKind::Full) morva.resetSafeTimer = false;
}

namespace {

GameObject& newMarker(Engine& engine, const ObjectRef& marker, const Transform& at) {
    if (!marker) throw MissingReference("the noise has no marker template (spawnObject)");
    GameObject& m = engine.instantiate(*marker, at.position(), at.rotation());
    // A copy of a copy would be named twice over; the marker's name is what
    // Morva looks for.
    m.setName(kNoiseMarker);
    return m;
}

} // namespace

MarkerPlaced placeNoiseMarker(Engine& engine, const ObjectRef& marker, const Transform& at, MarkerRule rule) {
    if (GameObject* current = engine.find(kNoiseMarker)) {
        // Renamed before the copy is made, so that a find by the marker's name cannot return the
        // previous one.
        current->setName(kOldNoiseMarker);
        return {true, &newMarker(engine, marker, at)};
    }
    if (GameObject* old = engine.find(kOldNoiseMarker)) {
        engine.destroy(*old);
        // The default result has a null marker, which callers must allow for.
        if (rule == MarkerRule::Clear) return {};
    }
    return {false, &newMarker(engine, marker, at)};
}

Sequence cleanUpOldMarker(Engine& engine) {
    co_await wait(0.5);
    // Looked up after the wait, not held across it, since another placing may have destroyed it
    // meanwhile.
    if (GameObject* old = engine.find(kOldNoiseMarker)) engine.destroy(*old);
}

} // namespace morva
