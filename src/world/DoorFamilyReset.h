#pragma once

namespace morva {

class Engine;

// The end of the day: every door, cupboard and drawer of the house left open
// (or still swinging open) is shut by its own close clip, so the next morning
// finds the house closed whatever list of doors the day controller was given.
// Locked doors and closed ones are left as they are; the car's lids are not
// the house's. Returns how many close clips it started.
int closeEveryOpenDoor(Engine& engine);

} // namespace morva
