#pragma once

namespace morva {

class GameObject;

// What Morva's reactions ask of the game controller: the endings (is one
// playing?), her comeback after a knock-out and the tidy-up of the house.
// A game controller without the behaviour asked for passes the call over.
bool endingPlaying(const GameObject* gameController);          // playerDead.endSceneRunning
bool playerFellWhileSheLies(const GameObject* gameController); // morvaRestart.playerFallDead
// Loads her comeback countdown and starts it: the long one after a shot.
void startComeback(const GameObject* gameController, bool shot);
void startTidyUp(const GameObject* gameController); // furnitureControlls.cleanUp

} // namespace morva
