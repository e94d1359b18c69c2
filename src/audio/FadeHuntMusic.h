#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace morva {

// Hunt music laid over the house music: while `momHunt` holds it rises to 0.5
// and the house music (`musicHolder`'s fadeMusic) dips; after, it fades out
// slowly and the house music returns. The clip operations switch the track.
class FadeHuntMusic : public Behaviour {
public:
    AudioClip huntingMusic;
    AudioClip fightVelaskaMusic;
    AudioClip headHuntMusic;
    AudioClip bookMusic;
    bool playMusic = false;
    bool musicOn = false;
    bool momHunt = false;
    bool stopFade = false;
    ObjectRef musicHolder;
    float volume = 0;
    bool fading = false;

    void start() override;
    void update() override;
    void fightVelaska();
    void NotfightVelaska();
    void headHuntStarts();
    void bookMusicStarts();

private:
    void switchTo(const AudioClip& clip);
};

} // namespace morva
