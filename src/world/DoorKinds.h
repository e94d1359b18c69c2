#pragma once
#include <string>

namespace morva {

// How a member of the door family moves: its clips, its resting tags and how
// long it takes to settle. Others command a door only by starting these clips
// and read its state only from these tags.
enum class DoorStyle {
    Inner,    // an ordinary door: lockable, own obstacle in practice, leaf keeps its collider
    Small,    // the same, without the unlock sound
    Cupboard, // collider off for the move
    Drawer,   // no collider switch, no carving
    Plain,    // as an ordinary door, without the practice handling (back door, the car's lids)
};

struct DoorKind {
    const char* openClip;
    const char* closeClip;
    const char* lockedClip; // "" for doors without a lock
    const char* openTag;
    const char* closedTag; // the tag a close settles to (the self-closers relock)
    const char* lockedTag; // "" for doors without a lock
    float settleOpen, settleClose, settleLock;
    DoorStyle style;
    float selfCloseAfter = -1; // seconds after the open settled; < 0: stays open
    const char* selfCloseClip = "";
    const char* alsoLockedClip = ""; // a second rattle clip it answers to
    bool lockedForMorva = false;     // locked, it is a door she cannot open either
    // A lock the player takes off for good with a key: the key's own clip
    // swings the door open, and from then on it rests closed by this tag,
    // no longer shutting or relocking itself.
    const char* keyOpenClip = "";
    const char* keyClosedTag = "";
    bool inHouse = true; // shut with the house at the end of the day
};

} // namespace morva
