/*
 * Runs the course of a game from the first title to the last day. start launches the opening,
 * which lays out the house by difficulty, picks an item layout and wakes the player; newDay later
 * raises daysCounter and either plays that day's waking sequence or hands over to a game-over
 * sequence on playerDead. Both wakings share the title fades, paced by fadeTextSpeed, and finish
 * in wakePlayer, which gives back the controls and enables Morva. The four tavelbit flags decide
 * whether a sixth day is granted. Layout and game-over turns are kept in StoredSettings, so they
 * carry over from one game to the next.
 */
#include "flow/startNewDay.h"

#include "app/StoredSettings.h"
#include "app/saveSensitivityData.h"
#include "audio/SoundEffectsPlayerInBed.h"
#include "audio/backgroundSound.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/MorvaGoneText.h"
#include "flow/SceneToggles.h"
#include "flow/playerDead.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenTexture.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"

namespace morva {

// ---- per frame ------------------------------------------------------------------

void startNewDay::start() { startSequence(opening()); }

// allaTavelbitarOnPlace works as a latch: the message is switched on in the first frame that finds
// all four pieces placed, and later frames return at once.
void startNewDay::update() {
    if (allaTavelbitarOnPlace) return;
    if (tavelbit1 && tavelbit2 && tavelbit3 && tavelbit4) {
        allaTavelbitarOnPlace = true;
        playerGetExtraDay->requireComponent<MorvaGoneText>().textOnOff = true;
    }
}

// ---- fades ------------------------------------------------------------------------

Sequence startNewDay::fadeImage(ObjectRef image, float from, float to) {
    // t runs from 0 to 1 at fadeTextSpeed per second, so a fade takes about one second at speed 1
    // and a third of a second at speed 3. The speed is read again each frame, so changing it
    // during a fade changes the rest of that fade. The image comes in by value because the
    // sequence outlives the call that made it.
    float t = 0;
    while (t < 1) {
        setAlpha(image, lerp(from, to, t));
        t += engine().time().deltaTime * fadeTextSpeed;
        co_await nextFrame();
    }
}

// These wrappers are plain functions that pick an image and pass on fadeImage's sequence; nothing
// is left running in the wrapper itself.
Sequence startNewDay::FadeText1(float s, float e, float) { return fadeImage(day1, s, e); }
Sequence startNewDay::FadeText2(float s, float e, float) { return fadeImage(day2, s, e); }
Sequence startNewDay::FadeText3(float s, float e, float) { return fadeImage(day3, s, e); }
Sequence startNewDay::FadeText4(float s, float e, float) { return fadeImage(day4, s, e); }
Sequence startNewDay::FadeText5(float s, float e, float) { return fadeImage(day5, s, e); }
Sequence startNewDay::FadeText6(float s, float e, float) { return fadeImage(day6, s, e); }
Sequence startNewDay::FadeText5LD(float s, float e, float) { return fadeImage(day5LastDay, s, e); }
Sequence startNewDay::FadeJoy(float s, float e, float) { return fadeImage(joystickTexture, s, e); }

// ---- laying out the house -----------------------------------------------------------

std::vector<ObjectRef> startNewDay::layout(int n) const {
    // The layouts differ in size, from five objects to seven, so callers must go by the length of
    // the list. A number outside 1 to 5 gives an empty list, which chooseLayout's loop passes
    // over.
    switch (n) {
        case 1: return {OP1, OP1_2, OP1_3, OP1_4, OP1_5, OP1_6, OP1_7};
        case 2: return {OP2, OP2_2, OP2_3, OP2_4, OP2_5};
        case 3: return {OP3, OP3_2, OP3_3, OP3_4, OP3_5, OP3_6};
        case 4: return {OP4, OP4_2, OP4_3, OP4_4, OP4_5, OP4_6, OP4_7};
        case 5: return {OP5, OP5_2, OP5_3, OP5_4, OP5_5, OP5_6, OP5_7};
        default: return {};
    }
}

// The random range leaves out its upper bound: n is 1, 2 or 3 and n - 1 indexes the three places.
// Adding a place means raising the bound along with the array. The number drawn is also kept in
// RandomNRTavelbitar.
void startNewDay::layOutPainting() {
    tavla->setActive(true);
    const int n = engine().random().range(1, 4);
    RandomNRTavelbitar = static_cast<float>(n);
    const ObjectRef places[] = {tavelBitPlace1, tavelBitPlace2, tavelBitPlace3};
    places[n - 1]->setActive(true);
}

// Hard and extreme never call layOutPainting, so neither the painting nor a place for its pieces
// is switched on here. This matches dayPattern, which announces day five as the last on those two
// difficulties.
void startNewDay::layOutHouse() {
    switch (StoredSettings(engine().settings()).difficulty()) {
        case kDiffNormal:
            KnarrandeGolv->setActive(true);
            layOutPainting();
            break;
        case kDiffEasy:
            KnarrandeGolv->setActive(false);
            layOutPainting();
            break;
        case kDiffHard: KnarrandeGolv->setActive(true); break;
        case kDiffExtreme:
            KnarrandeGolvExtreme->setActive(true);
            KnarrandeGolv->setActive(false);
            break;
        case kDiffPractice:
            KnarrandeGolv->setActive(true);
            MorvaMessage->setActive(true);
            layOutPainting();
            break;
        default: break; // an unknown code leaves the scene as it is
    }
}

// The stored number is the layout to show now, and the next one is written back at once. Starting
// from 0 with a draw of 3, the games show 3, 3, 4, 5, 1, 2 and so on. A stored value outside 0 to
// 5 leaves show at 0, so no layout object is switched on and the setting stays as it was.
void startNewDay::chooseLayout() {
    StoredSettings prefs(engine().settings());
    const int stored = prefs.layout();
    int show = 0;
    if (stored == 0) {
        show = engine().random().range(1, 6);
        RandomNR = static_cast<float>(show);
        prefs.setLayout(show); // the first game's layout comes once more
    } else if (stored >= 1 && stored <= 4) {
        show = stored;
        prefs.setLayout(stored + 1);
    } else if (stored == 5) {
        show = 5;
        prefs.setLayout(1);
    }
    for (ObjectRef& o : layout(show)) o->setActive(true);
}

// ---- waking up ----------------------------------------------------------------------

void startNewDay::wakePlayer(bool morning) {
    // Last step of both wakings: opening passes false, dayPattern true. Day one therefore skips
    // the bed buttons and the reset of Morva, which has no earlier day to clear away.
    for (const ObjectRef& o : {joystickTexture, joystickRingTexture}) setAlpha(o, 0.5f);
    crouchButton->setActive(true);
    optionButton->setActive(true);
    if (morning) allBedButtons->setActive(true);
    auto& morva = Morva->requireComponent<EnemyAIMorva>();
    morva.setEnabled(true);
    if (morning) {
        // Morva is the same object from day to day, so what the last day left in these timers and
        // flags has to be cleared here, or the new morning would begin with it. The eye colour
        // goes back to grey for the same reason.
        morva.timerBed = 0;
        morva.playerNearMorva = false;
        morva.playerHaveTeddy = false;
        morva.playerHiding = false;
        morva.morvaInBastu = false;
        morva.bastuTimer = 15;
        morva.bastuDoorTimer = 20;
        morva.bastuTimeOff = false;
        MorvaEyeColor->requireComponent<MeshRenderer>().color = Color{0.588f, 0.588f, 0.588f, 1};
    }
    mittPrick->setActive(true);
    kliverUrBedLjud->setActive(false);
}

// ---- day one --------------------------------------------------------------------------

Sequence startNewDay::opening() {
    // The house, the layout and the fog are settled before the first wait, while the title has yet
    // to appear.
    const StoredSettings prefs(engine().settings());
    layOutHouse();
    savedValue->requireComponent<saveSensitivityData>().sliderValue = static_cast<float>(prefs.sensitivity());
    chooseLayout();
    // A counter already set to something else is kept, so a scene can begin on a later day; newDay
    // then counts on from there.
    if (daysCounter == 0) daysCounter = 1;
    // Either preference is enough to turn the fog on. It is written both ways, so fog left on by
    // an earlier setting is turned off again.
    const bool fog = prefs.extremeFog() || prefs.darker();
    if (auto* r = engine().findService<Renderer>()) r->settings().fog = fog;

    co_await wait(5);
    soundHolder->requireComponent<SoundEffectsPlayerInBed>().startTextSound();
    co_await FadeText1(0, 1, 2);
    co_await wait(2);
    // The fade in ran at whatever speed the field held; the fade out is fixed at one second.
    fadeTextSpeed = 1;
    soundHolder2->requireComponent<backgroundSound>().fadeUp = true;
    co_await FadeText1(1, 0, 2);

    day1Text->setActive(false);
    animationHolder->requireComponent<Animation>().crossFade("PlayerInBed");
    kliverUrBedLjud->setActive(true);
    const bool nightmare = prefs.nightmare();
    bloodHanging->setActive(nightmare);
    rats->setActive(nightmare);
    if (prefs.musicOn()) (nightmare ? musicHolderNightmare : musicHolder)->setActive(true);
    blackScreenTexture->requireComponent<Image>().crossFadeAlpha(0, 6, false);
    // The black screen needs 6 of these 11 seconds to clear, which leaves about 5 of the bed
    // animation in full view before the player object takes over.
    co_await wait(11);

    playerInBed->setActive(false);
    Player->setActive(true);
    // The darker setting cuts the view distance from 35 to 18. The following days do not set it
    // again.
    clipPlaneHolder->requireComponent<Camera>().farClipPlane = prefs.darker() ? 18.0f : 35.0f;
    joystick->setActive(true);
    co_await FadeJoy(0, 0.5f, 2);
    wakePlayer(false);
}

// ---- the following days -----------------------------------------------------------------

Sequence startNewDay::putTeddyBack() {
    // Does nothing once velaskaAppeard is set or when no spawned copy exists. Otherwise the copy
    // is replaced by a fresh one at TeddyPos. The half second separates the removal from the
    // second lookup, which uses the same name and must find the new teddy. Renaming it to plain
    // Teddy keeps it from being taken for a spawned copy on a later day.
    if (velaskaAppeard) co_return;
    GameObject* old = engine().find("Teddy(Clone)");
    if (!old) co_return;
    engine().destroy(*old);
    engine().instantiate(*Teddy, TeddyPos->transform().position(), TeddyPos->transform().rotation());
    co_await wait(0.5);
    if (GameObject* copy = engine().find("Teddy(Clone)")) copy->setName("Teddy");
}

// Handles days 2 to 6; newDay lets day 6 through when the painting is complete.
Sequence startNewDay::dayPattern(int day) {
    const int diff = StoredSettings(engine().settings()).difficulty();
    const bool painted = tavelbit1 && tavelbit2 && tavelbit3 && tavelbit4;
    // Day five counts as the last on hard and extreme, and elsewhere when a piece is missing. On
    // normal with three pieces placed the last-day title shows; with four it is the ordinary day
    // five title.
    const bool lastDayTitle = day == 5 && (diff == kDiffHard || diff == kDiffExtreme || !painted);
    // The lambda captures by reference, which holds because it lives in this sequence's own frame
    // across the waits and is not a coroutine itself.
    auto fade = [&](float s, float e) -> Sequence {
        switch (day) {
            case 2: return FadeText2(s, e, 2);
            case 3: return FadeText3(s, e, 2);
            case 4: return FadeText4(s, e, 2);
            case 5: return lastDayTitle ? FadeText5LD(s, e, 2) : FadeText5(s, e, 2);
            default: return FadeText6(s, e, 2);
        }
    };
    // Has to make the same choice as fade above, or the title that faded would not be the object
    // switched off afterwards.
    const ObjectRef titleObject = day == 2   ? day2Text
                                  : day == 3 ? day3Text
                                  : day == 4 ? day4Text
                                  : day == 5 ? (lastDayTitle ? day5LastDayText : day5Text)
                                             : day6Text;
    const char* bedClip = day == 3 ? "PlayerInBed3" : (day == 5 ? "PlayerInBed" : "PlayerInBed2");

    // The title comes in three times as fast as it goes out: about a third of a second against one
    // second.
    fadeTextSpeed = 3;
    soundHolder->requireComponent<SoundEffectsPlayerInBed>().startTextSound();
    co_await fade(0, 1);
    co_await wait(2);
    // On days other than five the teddy is replaced while the title is fully shown, which holds
    // the title half a second longer if there is a copy to replace. Day five does it after the
    // title has faded.
    if (day != 5) co_await putTeddyBack();
    fadeTextSpeed = 1;
    soundHolder2->requireComponent<backgroundSound>().fadeUp = true;
    co_await fade(1, 0);
    if (day == 5) co_await putTeddyBack();

    titleObject->setActive(false);
    // Practice leaves this door's tag alone. On the other difficulties the change is not undone by
    // this class on later days.
    if (day == 3 && diff != kDiffPractice) doorRoom2->setTag("innerdoorLocked");
    auto& anim = animationHolder->requireComponent<Animation>();
    anim.crossFade(bedClip);
    if (AnimationState* s = anim.state("PlayerInBed")) s->setSpeed(1);
    kliverUrBedLjud->setActive(true);
    if (day == 4 || day == 6) {
        bloodscreenDay4->setActive(true);
        bloodOnBed->setActive(true);
    }
    blackScreenTexture->requireComponent<Image>().crossFadeAlpha(0, 6, false);
    co_await wait(11);

    playerInBed->setActive(false);
    Player->setActive(true);
    // The day flags on the walking controller and on the footsteps are set in pairs, so that both
    // agree on the day. Day three clears the day two pair before setting its own; days four to six
    // leave them as they are.
    if (day == 2) {
        haveToLeaveText->setActive(true);
        Player->requireComponent<FPSControllerNEW>().day2 = true;
        playerCam->requireComponent<Footsteps>().day2 = true;
    } else if (day == 3) {
        auto& walk = Player->requireComponent<FPSControllerNEW>();
        auto& steps = playerCam->requireComponent<Footsteps>();
        walk.day2 = steps.day2 = false;
        walk.day3 = steps.day3 = true;
    }
    joystick->setActive(true);
    co_await FadeJoy(0, 0.5f, 2);
    wakePlayer(true);
    // Days three and five run once: a second run would put the player back
    // into the bed animation and replay the title after control was given.
    if (day == 3 || day == 5) {
        if (auto* audio = engine().findService<AudioSystem>()) audio->setPause(false);
        engine().setTimeScale(1);
    }
}

// Practice has one ending of its own and does not use up a turn. Otherwise the stored turn goes 0,
// 1, 2, 3 and back to 0, playing endings 4, 3, 2 and 1. The sequences are started on playerDead
// and not on this object. startEndScene4 returns no sequence, so it is called directly.
void startNewDay::loseGame() {
    StoredSettings prefs(engine().settings());
    auto& dead = gameController->requireComponent<playerDead>();
    if (prefs.difficulty() == kDiffPractice) {
        dead.startSequence(dead.gameOverNoMorva());
        return;
    }
    // The turn moves on before the sequence starts, so a sequence that stops
    // half-way (a scene missing one of its pieces) still leaves the next game
    // its own ending.
    switch (prefs.gameOverScene()) {
        case 0:
            prefs.setGameOverScene(1);
            dead.startEndScene4();
            break;
        case 1:
            prefs.setGameOverScene(2);
            dead.startSequence(dead.startEndScene3());
            break;
        case 2:
            prefs.setGameOverScene(3);
            dead.startSequence(dead.startEndScene2());
            break;
        case 3:
            prefs.setGameOverScene(0);
            dead.startSequence(dead.startEndScene());
            break;
        default: break;
    }
}

// The counter goes up first, so a game on day 1 plays day 2. A counter of 2.5 becomes 3.5, differs
// from its whole part 3 and ends the call, with the increase kept. Day 6 without the full painting
// loses the game, day 7 loses it either way, and higher numbers do nothing.
Sequence startNewDay::newDay() {
    daysCounter += 1;
    const int day = static_cast<int>(daysCounter);
    if (daysCounter != static_cast<float>(day)) co_return; // not a whole day: nothing happens
    // Asks the four flags themselves, not allaTavelbitarOnPlace, which update sets no sooner than
    // its next frame.
    const bool painted = tavelbit1 && tavelbit2 && tavelbit3 && tavelbit4;
    if ((day >= 2 && day <= 5) || (day == 6 && painted)) {
        co_await dayPattern(day);
    } else if (day == 6 || day == 7) {
        loseGame();
    }
}

// clang-format off
// clang-format off
MORVA_REGISTER(startNewDay,
    MORVA_FIELD(blackScreenTexture) MORVA_FIELD(day1) MORVA_FIELD(day2) MORVA_FIELD(day3) MORVA_FIELD(day4)
    MORVA_FIELD(day5) MORVA_FIELD(day6) MORVA_FIELD(day5LastDay) MORVA_FIELD(day1Text) MORVA_FIELD(day2Text)
    MORVA_FIELD(day3Text) MORVA_FIELD(day4Text) MORVA_FIELD(day5Text) MORVA_FIELD(day6Text)
    MORVA_FIELD(day5LastDayText) MORVA_FIELD(haveToLeaveText) MORVA_FIELD(bloodscreenDay4) MORVA_FIELD(bloodOnBed)
    MORVA_FIELD(allTexts) MORVA_FIELD(animationHolder) MORVA_FIELD(playerInBed) MORVA_FIELD(Player)
    MORVA_FIELD(playerCam) MORVA_FIELD(clipPlaneHolder) MORVA_FIELD(playerHead) MORVA_FIELD(joystick)
    MORVA_FIELD(joystickTexture) MORVA_FIELD(joystickRingTexture) MORVA_FIELD(crouchButton) MORVA_FIELD(optionButton)
    MORVA_FIELD(allBedButtons) MORVA_FIELD(mittPrick) MORVA_FIELD(Morva) MORVA_FIELD(MorvaEyeColor)
    MORVA_FIELD(MorvaMessage) MORVA_FIELD(doorRoom2) MORVA_FIELD(KnarrandeGolv) MORVA_FIELD(KnarrandeGolvExtreme)
    MORVA_FIELD(tavla) MORVA_FIELD(tavelBitPlace1) MORVA_FIELD(tavelBitPlace2) MORVA_FIELD(tavelBitPlace3)
    MORVA_FIELD(playerGetExtraDay) MORVA_FIELD(Teddy) MORVA_FIELD(TeddyPos) MORVA_FIELD(bloodHanging) MORVA_FIELD(rats)
    MORVA_FIELD(OP1) MORVA_FIELD(OP1_2) MORVA_FIELD(OP1_3) MORVA_FIELD(OP1_4) MORVA_FIELD(OP1_5) MORVA_FIELD(OP1_6)
    MORVA_FIELD(OP1_7) MORVA_FIELD(OP2) MORVA_FIELD(OP2_2) MORVA_FIELD(OP2_3) MORVA_FIELD(OP2_4) MORVA_FIELD(OP2_5)
    MORVA_FIELD(OP3) MORVA_FIELD(OP3_2) MORVA_FIELD(OP3_3) MORVA_FIELD(OP3_4) MORVA_FIELD(OP3_5) MORVA_FIELD(OP3_6)
    MORVA_FIELD(OP4) MORVA_FIELD(OP4_2) MORVA_FIELD(OP4_3) MORVA_FIELD(OP4_4) MORVA_FIELD(OP4_5) MORVA_FIELD(OP4_6)
    MORVA_FIELD(OP4_7) MORVA_FIELD(OP5) MORVA_FIELD(OP5_2) MORVA_FIELD(OP5_3) MORVA_FIELD(OP5_4) MORVA_FIELD(OP5_5)
    MORVA_FIELD(OP5_6) MORVA_FIELD(OP5_7) MORVA_FIELD(soundHolder) MORVA_FIELD(soundHolder2) MORVA_FIELD(musicHolder)
    MORVA_FIELD(musicHolderNightmare) MORVA_FIELD(kliverUrBedLjud) MORVA_FIELD(gameController) MORVA_FIELD(savedValue)
    MORVA_FIELD(daysCounter) MORVA_FIELD(fadeTextSpeed) MORVA_FIELD(RandomNR) MORVA_FIELD(RandomNRTavelbitar)
    MORVA_FIELD(tavelbit1) MORVA_FIELD(tavelbit2) MORVA_FIELD(tavelbit3) MORVA_FIELD(tavelbit4)
    MORVA_FIELD(allaTavelbitarOnPlace) MORVA_FIELD(velaskaAppeard) MORVA_FIELD(velaskaMomAppeard)
    MORVA_OP(newDay) MORVA_OP(FadeText1) MORVA_OP(FadeText2) MORVA_OP(FadeText3) MORVA_OP(FadeText4)
    MORVA_OP(FadeText5) MORVA_OP(FadeText6) MORVA_OP(FadeText5LD) MORVA_OP(FadeJoy))
// clang-format on
// clang-format on

} // namespace morva
