#pragma once
#include "platform/audio/AudioSource.h"

namespace morva {

// The steps every fading sound shares. Rates are volume per second of scaled
// frame time, so a paused game (time scale 0) holds every fade where it is.
inline void fadeBy(AudioSource& s, float ratePerSecond, float dt) { s.setVolume(s.volume() + ratePerSecond * dt); }

// A chase or teddy track coming in: up at 0.2 until it holds at 0.7, started once.
inline void fadeMusicIn(AudioSource& s, float dt, bool& musicOn, bool& startMusic) {
    if (!musicOn) {
        fadeBy(s, 0.2f, dt);
        if (s.volume() >= 0.7f) {
            s.setVolume(0.7f);
            musicOn = true;
        }
    }
    if (!startMusic) {
        startMusic = true;
        s.play();
    }
}

// Such a track going out at `rate`; true once it is silent and stopped.
inline bool fadeMusicOut(AudioSource& s, float rate, float dt, bool& musicOn, bool& startMusic, bool& startFade) {
    musicOn = false;
    startMusic = false;
    fadeBy(s, -rate, dt);
    if (s.volume() > 0) return false;
    startFade = false;
    s.setVolume(0);
    s.stop();
    return true;
}

// Keeps a music source playing while `playMusic` asks for it.
inline void followPlayFlag(AudioSource& s, bool playMusic, bool& musicOn) {
    if (playMusic && !musicOn) {
        musicOn = true;
        s.play();
    } else if (!playMusic && musicOn) {
        musicOn = false;
        s.stop();
    }
}

} // namespace morva
