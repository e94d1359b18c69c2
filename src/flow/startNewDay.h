#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The day controller on the game controller: lays out the house for this
// game, runs the opening sequence of day one and the new-day sequence after
// every capture, keeps the day counter and decides when the days run out.
class startNewDay : public Behaviour {
public:
    // Screen
    ObjectRef blackScreenTexture;
    ObjectRef day1, day2, day3, day4, day5, day6, day5LastDay;
    ObjectRef day1Text, day2Text, day3Text, day4Text, day5Text, day6Text, day5LastDayText;
    ObjectRef haveToLeaveText, bloodscreenDay4, bloodOnBed, allTexts;
    // Player
    ObjectRef animationHolder, playerInBed, Player, playerCam, clipPlaneHolder, playerHead;
    // Controls
    ObjectRef joystick, joystickTexture, joystickRingTexture, crouchButton, optionButton, allBedButtons, mittPrick;
    // Enemy
    ObjectRef Morva, MorvaEyeColor, MorvaMessage;
    // House
    ObjectRef doorRoom2, KnarrandeGolv, KnarrandeGolvExtreme, tavla;
    ObjectRef tavelBitPlace1, tavelBitPlace2, tavelBitPlace3;
    ObjectRef playerGetExtraDay, Teddy, TeddyPos, bloodHanging, rats;
    // The five item layouts
    ObjectRef OP1, OP1_2, OP1_3, OP1_4, OP1_5, OP1_6, OP1_7;
    ObjectRef OP2, OP2_2, OP2_3, OP2_4, OP2_5;
    ObjectRef OP3, OP3_2, OP3_3, OP3_4, OP3_5, OP3_6;
    ObjectRef OP4, OP4_2, OP4_3, OP4_4, OP4_5, OP4_6, OP4_7;
    ObjectRef OP5, OP5_2, OP5_3, OP5_4, OP5_5, OP5_6, OP5_7;
    // Sound
    ObjectRef soundHolder, soundHolder2, musicHolder, musicHolderNightmare, kliverUrBedLjud;
    // Other
    ObjectRef gameController, savedValue;
    // Numbers
    float daysCounter = 0;
    float fadeTextSpeed = 1;
    float RandomNR = 0;
    float RandomNRTavelbitar = 0;
    // Painting puzzle
    bool tavelbit1 = false, tavelbit2 = false, tavelbit3 = false, tavelbit4 = false;
    bool allaTavelbitarOnPlace = false;
    bool velaskaAppeard = false;
    bool velaskaMomAppeard = false;

    void start() override;
    void update() override;

    Sequence opening();
    Sequence newDay();

    // Title fades: alpha from start to end level, stepped by frame time ×
    // fadeTextSpeed. The duration is not used; the speed alone sets the pace.
    virtual Sequence FadeText1(float start, float end, float duration);
    virtual Sequence FadeText2(float start, float end, float duration);
    virtual Sequence FadeText3(float start, float end, float duration);
    virtual Sequence FadeText4(float start, float end, float duration);
    virtual Sequence FadeText5(float start, float end, float duration);
    virtual Sequence FadeText6(float start, float end, float duration);
    virtual Sequence FadeText5LD(float start, float end, float duration);
    virtual Sequence FadeJoy(float start, float end, float duration);

    // The layout objects of layout n (1..5), in field order.
    std::vector<ObjectRef> layout(int n) const;

private:
    Sequence fadeImage(ObjectRef image, float start, float end);
    Sequence dayPattern(int day);
    void layOutHouse();
    void layOutPainting();
    void chooseLayout();
    void wakePlayer(bool morning);
    void loseGame();
    Sequence putTeddyBack();
};

} // namespace morva
