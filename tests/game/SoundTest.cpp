/*
 * Checks the fading of music and ambience, the sound-effect operations and the stored music
 * switch. The fade tests put a behaviour beside a looping AudioSource, set its flags, run frames
 * at 60 per second and compare the volume, flags and playing state with the expected end state.
 * The sound-effect test instead walks the reflected type information, calling operations by name
 * and comparing the clips played. Components belong to objects in the fixture's engine, so
 * references to them are good only while that fixture lives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "audio/FadeHuntMusic.h"
#include "audio/FadeNightSound.h"
#include "audio/backgroundSound.h"
#include "audio/fadeMusic.h"
#include "audio/fadeUpDownMorvaHunt.h"
#include "audio/fadeUpDownTeddyMusic.h"
#include "audio/soundEffects.h"
#include "audio/stopMusik.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

using namespace morva;
using namespace morva::test;

namespace {

// A music or ambience object: a looping source at `volume` and one fading behaviour.
template <class T> T& soundObject(GameFixture& f, const std::string& name, float volume) {
    // The source is added before the behaviour and does not play on awake, so a fade test that
    // finds it playing knows something started it. The clip is the same for all, as these tests
    // look at volume and playing state.
    GameObject& o = f.engine->createObject(name);
    auto& s = o.addComponent<AudioSource>();
    s.setPlayOnAwake(false);
    s.setLoop(true);
    s.setClip(f.engine->service<AudioSystem>().clip("sounds/music_teddy.wav"));
    s.setVolume(volume);
    return o.addComponent<T>();
}

float volumeOf(const Component& c) { return c.gameObject().requireComponent<AudioSource>().volume(); }
bool playing(const Component& c) { return c.gameObject().requireComponent<AudioSource>().isPlaying(); }

// Runs frame by frame and fails if the volume ever leaves 0..1.
void runWatching(GameFixture& f, const Component& c, double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one; 0.7 s gives 42 frames.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
        f.engine->frame(1.0f / 60);
        const float v = volumeOf(c);
        // A failed ASSERT returns from this helper only, and the calling test carries on with its
        // own checks.
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

struct FadeCase {
    const char* what;
    // Takes the fixture as an argument so that each row is built in a new engine, and returns the
    // component whose volume is watched.
    std::function<Component&(GameFixture&)> make;
    double seconds;
    float volume;                         // expected afterwards
    // Receives the component that make returned, which is why the rows can cast it back to their
    // own type with static_cast.
    std::function<bool(Component&)> also; // flags and playing state afterwards
};

} // namespace

TEST(SoundFades, ReachTheirLevelsAtTheirRates) {
    const std::vector<FadeCase> cases = {
        {"ambience half way up at 0.3/s",
         [](GameFixture& f) -> Component& {
             // 0.2 s at 0.3 per second gives 0.06, still short of the 0.1 ceiling, so fadeUp must
             // remain set.
             auto& b = soundObject<backgroundSound>(f, "amb", 0);
             b.fadeUp = true;
             return b;
         },
         0.2, 0.06f, [](Component& c) { return static_cast<backgroundSound&>(c).fadeUp; }},
        {"ambience holds at 0.1",
         [](GameFixture& f) -> Component& {
             // The climb to 0.1 takes about 0.33 s; the rest of the 2 s shows that the volume
             // holds there and the flag has been cleared.
             auto& b = soundObject<backgroundSound>(f, "amb", 0);
             b.fadeUp = true;
             return b;
         },
         2, 0.1f, [](Component& c) { return !static_cast<backgroundSound&>(c).fadeUp; }},
        {"ambience asked up and down at once goes up",
         [](GameFixture& f) -> Component& {
             // Starting midway at 0.05 leaves room both ways, so the end at 0.1 shows which
             // request won. The losing fadeDown must be cleared too, or it would pull the volume
             // down afterwards.
             auto& b = soundObject<backgroundSound>(f, "amb", 0.05f);
             b.fadeUp = b.fadeDown = true;
             return b;
         },
         1, 0.1f, [](Component& c) { return !static_cast<backgroundSound&>(c).fadeDown; }},
        {"ambience down to silence",
         [](GameFixture& f) -> Component& {
             auto& b = soundObject<backgroundSound>(f, "amb", 0.1f);
             b.fadeDown = true;
             return b;
         },
         1, 0.0f, [](Component& c) { return !static_cast<backgroundSound&>(c).fadeDown; }},
        {"night creeps in at 0.05/s",
         [](GameFixture& f) -> Component& { return soundObject<FadeNightSound>(f, "night", 0); }, 4, 0.2f,
         [](Component& c) { return static_cast<FadeNightSound&>(c).gameStart; }},
        {"night holds at 0.4", [](GameFixture& f) -> Component& { return soundObject<FadeNightSound>(f, "night", 0); },
         9, 0.4f, [](Component& c) { return !static_cast<FadeNightSound&>(c).gameStart; }},
        {"night low wins over high; the opening creep goes on after it",
         [](GameFixture& f) -> Component& {
             // The two night rows above set no flag, so the creep runs from the start: 4 s at 0.05
             // gives 0.2, and 0.4 is reached after 8 of the 9 s. Here fadeUp() comes last and
             // still loses. The creep can add at most 0.05 in this one second, so 0.165 is mostly
             // where the low fade left the volume.
             auto& n = soundObject<FadeNightSound>(f, "night", 0.4f);
             n.fadeDown();
             n.fadeUp();
             return n;
         },
         1, 0.165f,
         [](Component& c) {
             auto& n = static_cast<FadeNightSound&>(c);
             return !n.soundHigh && !n.soundLow;
         }},
        {"teddy music up at 0.2/s and playing",
         [](GameFixture& f) -> Component& {
             // 2 s at 0.2 per second gives 0.4. musicOn has to stay false here because it marks
             // the full level, not the start of the fade.
             auto& t = soundObject<fadeUpDownTeddyMusic>(f, "teddy", 0);
             t.startFade = true;
             return t;
         },
         2, 0.4f, [](Component& c) { return playing(c) && !static_cast<fadeUpDownTeddyMusic&>(c).musicOn; }},
        {"teddy music stays at 0.7",
         [](GameFixture& f) -> Component& {
             // 0.7 is reached after 3.5 s, so the remaining time shows that the volume stays put
             // with musicOn set. The row after this one leaves startFade unset, which makes the
             // music fall: 0.7 at 0.1 per second takes 7 of its 7.2 s.
             auto& t = soundObject<fadeUpDownTeddyMusic>(f, "teddy", 0);
             t.startFade = true;
             return t;
         },
         10, 0.7f, [](Component& c) { return playing(c) && static_cast<fadeUpDownTeddyMusic&>(c).musicOn; }},
        {"teddy music out at 0.1/s and stopped",
         [](GameFixture& f) -> Component& { return soundObject<fadeUpDownTeddyMusic>(f, "teddy", 0.7f); }, 7.2, 0.0f,
         [](Component& c) { return !playing(c); }},
        {"hunt music cut off by her smack at 1.05/s",
         [](GameFixture& f) -> Component& {
             // From 0.7 at 1.05 per second, silence comes after about 0.67 s, just inside the 0.7
             // s run. Both caught flags are set, and the smack's fast rate must win over the slow
             // one in the next row.
             auto& h = soundObject<fadeUpDownMorvaHunt>(f, "hunt", 0.7f);
             h.startFade = h.playerCaught = h.morvaSmackPlayer = true;
             return h;
         },
         0.7, 0.0f,
         [](Component& c) {
             // All three requests must be cleared once the volume is at zero, ready for the next
             // hunt.
             auto& h = static_cast<fadeUpDownMorvaHunt&>(c);
             return !h.playerCaught && !h.morvaSmackPlayer && !h.startFade;
         }},
        {"hunt music after a capture dies slowly at 0.05/s",
         [](GameFixture& f) -> Component& {
             // Without the smack flag the same capture loses only 0.1 in 2 s, from 0.7 to 0.6, and
             // playerCaught stays set because the fade is still under way.
             auto& h = soundObject<fadeUpDownMorvaHunt>(f, "hunt", 0.7f);
             h.startFade = h.playerCaught = true;
             return h;
         },
         2, 0.6f, [](Component& c) { return static_cast<fadeUpDownMorvaHunt&>(c).playerCaught; }},
        {"house music dips while she hunts",
         [](GameFixture& f) -> Component& {
             auto& m = soundObject<fadeMusic>(f, "music", 0.3f);
             m.playMusic = m.momHunting = true;
             return m;
         },
         2, 0.0f,
         [](Component& c) {
             // The dip ends with the source stopped and playMusic handed over to stopFade, the
             // flag from which the next row brings the music back.
             auto& m = static_cast<fadeMusic&>(c);
             return m.stopFade && !m.playMusic && !playing(c);
         }},
        {"house music comes back to 0.3",
         [](GameFixture& f) -> Component& {
             // Starts from the state the dip leaves behind, with zero volume and stopFade set; the
             // flag must be cleared once the music is back at 0.3.
             auto& m = soundObject<fadeMusic>(f, "music", 0);
             m.stopFade = true;
             return m;
         },
         2, 0.3f, [](Component& c) { return playing(c) && !static_cast<fadeMusic&>(c).stopFade; }},
    };
    for (const FadeCase& row : cases) {
        SCOPED_TRACE(row.what);
        GameFixture f;
        Component& c = row.make(f);
        runWatching(f, c, row.seconds);
        // The tolerance is wider than one frame's step for most of the rates, such as 0.3 / 60 =
        // 0.005, so a frame more or less does not fail those rows.
        EXPECT_NEAR(volumeOf(c), row.volume, 0.012f);
        EXPECT_TRUE(row.also(c));
    }
}

TEST(SoundFades, HuntMusicRisesOverTheHouseMusicAndGivesItBack) {
    GameFixture f;
    auto& house = soundObject<fadeMusic>(f, "music", 0.3f);
    house.playMusic = true;
    auto& hunt = soundObject<FadeHuntMusic>(f, "hunt", 0);
    hunt.huntingMusic = f.engine->service<AudioSystem>().clip("sounds/music_chase.wav");
    // Through this reference the hunt music reaches the house music, which it silences and later
    // restores; the test never touches the house's flags after the start.
    hunt.musicHolder = ObjectRef(&house.gameObject());
    hunt.momHunt = true;
    // Only the hunt's volume is watched frame by frame; the house music is checked at the end of
    // each stretch.
    runWatching(f, hunt, 2);
    EXPECT_NEAR(volumeOf(hunt), 0.5f, 1e-4f);
    EXPECT_TRUE(playing(hunt));
    EXPECT_NEAR(volumeOf(house), 0.0f, 1e-4f);
    hunt.momHunt = false;
    // The longer run covers the hunt music fading out and stopping as well as the house music
    // returning to its 0.3.
    runWatching(f, hunt, 5.2);
    EXPECT_FALSE(playing(hunt));
    EXPECT_NEAR(volumeOf(house), 0.3f, 1e-4f);
    EXPECT_TRUE(playing(house));
}

TEST(SoundFades, PausedGameHoldsEveryFade) {
    GameFixture f;
    auto& amb = soundObject<backgroundSound>(f, "amb", 0.05f);
    amb.fadeUp = true;
    auto& night = soundObject<FadeNightSound>(f, "night", 0.2f);
    auto& teddy = soundObject<fadeUpDownTeddyMusic>(f, "teddy", 0.3f);
    teddy.startFade = true;
    // All three are still mid-fade after this: about 0.065 of 0.1, just over 0.2 of 0.4 and 0.31
    // of 0.7. A fade already at its limit would hold still with or without the pause.
    f.run(0.05);
    const float a = volumeOf(amb), n = volumeOf(night), t = volumeOf(teddy);
    f.engine->setTimeScale(0);
    f.run(3);
    // Compared exactly, since at time scale 0 not even a tiny step may be added over the 3 s of
    // frames.
    EXPECT_EQ(volumeOf(amb), a);
    EXPECT_EQ(volumeOf(night), n);
    EXPECT_EQ(volumeOf(teddy), t);
    f.engine->setTimeScale(1);
    f.run(0.5);
    // The teddy music has the most room left, so a rise here shows that the fades were held and
    // not ended by the pause.
    EXPECT_GT(volumeOf(teddy), t);
}

TEST(SoundEffectsPlayer, EveryOperationPlaysItsClips) {
    // Pairs an operation's name with the clip fields it should play, in playing order.
    // playerCaughtNightmare is the one that plays two, sharing PCaught with playerCaught.
    const std::vector<std::pair<const char*, std::vector<const char*>>> ops = {
        {"playerCaught", {"PCaught"}},
        {"playerCaughtNightmare", {"PCaught", "PCaughtNightmare"}},
        {"openExitDoor", {"exitDoorOpen"}},
        {"playerGetHit", {"playerHit"}},
        {"hukarSig", {"hukaSig"}},
        {"standUp", {"stand"}},
        {"underBed", {"bedNer"}},
        {"fromBed", {"bedUpp"}},
        {"manakinLook", {"manakin"}},
        {"CrossbowShoot", {"crossbowShoot"}},
        {"CrossbowLoad", {"crossbowLoad"}},
        {"CoffinIn", {"inCoffin"}},
        {"CoffinUt", {"OutCoffin"}},
        {"playerLandSound", {"landSound"}},
        {"playerLandBRSound", {"landBRSound"}},
        {"playerFallFloor", {"fallFloor"}},
        {"tavelbitPlace", {"placeTavelbit"}},
        {"GunShoot", {"gunShot"}},
        {"CarIn", {"inCar"}},
        {"CarOut", {"outCar"}},
        {"loadShotgun", {"shotgunLoad"}},
        {"emptyShotgun", {"shotgunEmpty"}},
        {"loadedPickup", {"pickUpLoaded"}},
        {"clickRemote", {"remoteSound"}},
    };
    GameFixture f;
    GameObject& holder = f.engine->createObject("soundHolder");
    holder.addComponent<AudioSource>().setPlayOnAwake(false);
    auto& fx = holder.addComponent<soundEffects>();
    // Each clip field gets a clip of its own, so a swapped field shows.
    const char* clips[] = {"step_wood_1",   "step_wood_2",   "step_wood_3",   "step_wood_4",   "step_stone_1",
                           "step_stone_2",  "step_stone_3",  "step_stone_4",  "step_gravel_1", "step_gravel_2",
                           "step_gravel_3", "step_gravel_4", "step_water_1",  "step_water_2",  "step_water_3",
                           "step_sticky_1", "step_sticky_2", "step_sticky_3", "step_carpet_1", "step_carpet_2",
                           "step_carpet_3", "morva_step_1",  "morva_step_2",  "morva_step_3"};
    const TypeInfo& type = *fx.type();
    // Guards the indexing below and makes a new field fail the test until it gets a clip here. The
    // names must stay distinct, or two swapped fields would sound the same.
    ASSERT_EQ(type.fields.size(), std::size(clips));
    for (size_t i = 0; i < type.fields.size(); ++i)
        type.fields[i].set(fx, Value(std::string("sounds/") + clips[i] + ".wav"));
    // An operation added to the type without a row in the table fails here instead of going
    // untested.
    ASSERT_EQ(type.ops.size(), ops.size());
    AudioSystem& audio = f.engine->service<AudioSystem>();
    for (const auto& [op, fields] : ops) {
        SCOPED_TRACE(op);
        audio.clearRecentSounds();
        ASSERT_NE(type.op(op), nullptr);
        type.op(op)->call(fx, {});
        std::vector<std::string> heard, wanted;
        for (const PlayedSound& p : audio.recentOneShots()) heard.push_back(p.clip);
        // The expected clips are read back from the fields by name, so the order in which the type
        // lists its fields does not matter.
        for (const char* field : fields) wanted.push_back(type.field(field)->get(fx).as<std::string>());
        // Comparing whole lists also catches an extra, a missing or a wrongly ordered sound.
        EXPECT_EQ(heard, wanted);
    }
}

TEST(MusicSwitch, FollowsAndWritesTheStoredChoice) {
    GameFixture f;
    SettingsStore& prefs = f.engine->settings();
    // The stored value runs opposite to the flag: 1 means music off and 0 means on. It is written
    // before the behaviour exists, so the choice is already there when it starts.
    prefs.set("musikOnOff", 1);
    auto& sw = soundObject<stopMusik>(f, "music", 0.3f);
    f.run(0.1);
    EXPECT_FALSE(playing(sw));
    // No frame runs between the calls and their checks, so turnOn() and turnOff() must change the
    // flag, the stored value and the source at once.
    sw.turnOn();
    EXPECT_TRUE(sw.musicOnOff);
    EXPECT_EQ(prefs.get("musikOnOff"), 0);
    EXPECT_TRUE(playing(sw));
    sw.turnOff();
    EXPECT_FALSE(sw.musicOnOff);
    EXPECT_EQ(prefs.get("musikOnOff"), 1);
    EXPECT_FALSE(playing(sw));
}
