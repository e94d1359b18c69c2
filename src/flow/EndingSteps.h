#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/Sequence.h"

namespace morva {

class Behaviour;
class Engine;

// Steps the game-over sequences and the endings share.

// Morva's knocked-down body, if one lies about, goes before a death scene.
void destroyMorvaRagdoll(Engine& engine);
// The rate prompt and the ad between screens are asked for when the game has
// them; without one (a scene started on its own, a build without ads) the
// step is passed over and the sequence goes on to the menu.
void showRatePrompt(Engine& engine);
void showAdBetweenScreens(Engine& engine);
// Fades an image's alpha (and a text's on the same object) to `alpha` over
// `seconds`; a text is stepped by a sequence of `owner`. An empty reference
// or an object with neither is passed over.
void fadeTo(Behaviour& owner, const ObjectRef& o, float alpha, float seconds);

} // namespace morva
