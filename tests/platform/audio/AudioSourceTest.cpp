/*
 * Checks playback as a game sees it: starting, looping, pausing, one-shots, clamped settings,
 * loudness by distance and the choice of listener. The tests play through AudioSource and advance
 * the world by frames, then compare the source's own state with the audio system's list of running
 * sounds and its record of one-shots. No real sound output is needed, since a silent device stands
 * behind the audio system and can be asked what it was told. Playback times are compared with a
 * tolerance of one frame, because they move in whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Registry.h"

using namespace morva;
using namespace morva::test;

namespace {

// The length of one frame at 60 per second, also used as the tolerance for playback times.
constexpr float kFrame = 1.0f / 60;
constexpr const char* kTone = "sounds/tone_1s.wav";       // 1 s
constexpr const char* kClick = "sounds/click_stereo.wav"; // 0.25 s

// Makes an object with a source that does not start by itself, so a test decides when sound
// begins. A null clip leaves the source without one. The world owns the object, so the reference
// is good only while the object lives in it.
AudioSource& speaker(AudioWorld& w, const std::string& name, const char* clip, Vec3 at = {0, 0, 0}) {
    GameObject& o = w.engine.createObject(name);
    o.transform().setLocalPosition(at);
    auto& s = o.addComponent<AudioSource>();
    s.setPlayOnAwake(false);
    if (clip) s.setClip(AudioClip(clip));
    return s;
}

// The cast is to a reference, so a world with another device throws std::bad_cast here instead of
// giving a null pointer.
const SilentAudioDevice& silent(const AudioWorld& w) {
    return dynamic_cast<const SilentAudioDevice&>(w.audio.device());
}

} // namespace

// The two checks lie 0.05 s on either side of the clip's end, further than the one-frame error, so
// rounding to frames cannot change the result.
TEST(AudioSource, ClipPlaysForItsLengthOfFramesThenStops) {
    AudioWorld w;
    AudioSource& s = speaker(w, "Speaker", kTone);
    ASSERT_TRUE(s.clip().valid());
    EXPECT_FLOAT_EQ(s.clip().length(), 1.0f);
    EXPECT_FALSE(s.isPlaying());

    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    w.run(0.5);
    EXPECT_NEAR(s.time(), 0.5, kFrame + 1e-4);
    w.run(0.45);
    EXPECT_TRUE(s.isPlaying()) << "0.95 s into a 1 s clip";
    w.run(0.1);
    EXPECT_FALSE(s.isPlaying()) << "1.05 s into a 1 s clip";
    // After the end the time is back at 0 and the sound has left the list, so a later play starts
    // from the beginning.
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    EXPECT_TRUE(w.audio.sounds().empty());
}

TEST(AudioSource, LoopKeepsPlayingAndWrapsTheTime) {
    AudioWorld w;
    AudioSource& s = speaker(w, "Speaker", kTone);
    s.setLoop(true);
    s.play();
    w.run(2.5);
    EXPECT_TRUE(s.isPlaying());
    // 2.5 s into a looping 1 s clip is 0.5 s into the third pass.
    EXPECT_NEAR(s.time(), 0.5, kFrame + 1e-4);
    // Switched off while playing: this pass is the last.
    s.setLoop(false);
    // The current pass stands at about 0.95 s after this, and the next 0.1 s takes it past its
    // end.
    w.run(0.45);
    EXPECT_TRUE(s.isPlaying());
    w.run(0.1);
    EXPECT_FALSE(s.isPlaying());
}

// A time set on a stopped source is kept and used by the next play: 0.75 + 0.2 = 0.95. While
// playing, it takes effect at once, without a frame. Stopping sets it back to 0.
TEST(AudioSource, TimeSetBeforePlayOrWhilePlayingMovesThePlace) {
    AudioWorld w;
    AudioSource& s = speaker(w, "Speaker", kTone);
    s.setTime(0.75f);
    EXPECT_FLOAT_EQ(s.time(), 0.75f);
    s.play();
    w.run(0.2);
    EXPECT_NEAR(s.time(), 0.95, kFrame + 1e-4);
    s.setTime(0.1f);
    EXPECT_NEAR(s.time(), 0.1, 1e-4);
    w.run(0.5);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.setTime(9.0f);
    EXPECT_FLOAT_EQ(s.time(), 1.0f) << "clamped to the clip";
}

TEST(AudioSource, OneShotsOverlapAndAreRecorded) {
    AudioWorld w;
    AudioSource& s = speaker(w, "Klocka", kTone, {3, 1.6f, -2});
    s.setVolume(0.5f);
    // Moves the engine's clock off zero, so that the recorded time below is a real comparison.
    w.run(0.1);
    s.playOneShot(AudioClip(kClick), 0.5f);
    s.playOneShot(AudioClip(kClick));
    w.audio.playClipAtPoint(AudioClip(kTone), {1, 2, 3}, 0.7f);
    EXPECT_TRUE(s.isPlaying()) << "one-shots count as playing";
    EXPECT_EQ(w.audio.sounds().size(), 3u);

    const auto shots = w.audio.recentOneShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].clip, kClick);
    EXPECT_EQ(shots[0].kind, PlayKind::OneShot);
    EXPECT_EQ(shots[0].position, Vec3(3, 1.6f, -2));
    // The recorded volume is the source's times the call's: 0.5 × 0.5 = 0.25. The second shot uses
    // the default scale of 1 and gives 0.5.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);
    EXPECT_EQ(shots[0].source, "Klocka");
    EXPECT_NEAR(shots[0].time, w.engine.time().time, 1e-9);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.5f);
    EXPECT_EQ(shots[2].kind, PlayKind::AtPoint);
    EXPECT_EQ(shots[2].clip, kTone);
    EXPECT_EQ(shots[2].position, Vec3(1, 2, 3));
    // A sound at a point has no source, so its volume is taken as given and its source name is
    // empty.
    EXPECT_FLOAT_EQ(shots[2].volume, 0.7f);
    EXPECT_EQ(shots[2].source, "");

    w.run(0.3);
    EXPECT_FALSE(s.isPlaying()) << "the 0.25 s clicks are over";
    ASSERT_EQ(w.audio.sounds().size(), 1u) << "the sound at the point plays on";
    EXPECT_EQ(w.audio.sounds()[0].kind, PlayKind::AtPoint);

    // Nothing to play: counted as a failure, nothing starts.
    const size_t failures = w.engine.failureCount();
    // An empty clip and a missing file are counted by the engine and not thrown, so a bad sound
    // effect does not break the caller. Neither is added to the record of one-shots.
    s.playOneShot(AudioClip());
    s.playOneShot(AudioClip("sounds/nope.wav"));
    EXPECT_EQ(w.engine.failureCount(), failures + 2);
    EXPECT_EQ(w.audio.recentOneShots().size(), 3u);
}

// The source plays when it becomes enabled in an active object and is silenced when either its own
// switch, its object or a parent is turned off.
TEST(AudioSource, PlaysOnEnableAndStopsWhenSwitchedOffOrDestroyed) {
    AudioWorld w;
    GameObject& o = w.engine.createObject("Radio");
    // Switched off before the source is added, so that neither adding it nor setting its clip
    // starts playback.
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.setClip(AudioClip(kTone));
    s.setLoop(true);
    EXPECT_TRUE(s.playOnAwake()) << "the default";
    EXPECT_FALSE(s.isPlaying());

    o.setActive(true);
    EXPECT_TRUE(s.isPlaying()) << "switched on: plays";
    s.playOneShot(AudioClip(kClick));
    w.run(0.1);
    EXPECT_EQ(w.audio.sounds().size(), 2u);

    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(w.audio.sounds().empty()) << "the one-shot stops too";
    s.play();
    EXPECT_FALSE(s.isPlaying()) << "an inactive source plays nothing";

    o.setActive(true);
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "starts again from the beginning";
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());

    // A parent switched off silences its children's sources.
    GameObject& house = w.engine.createObject("House");
    GameObject& child = w.engine.createObject("Clock", &house);
    auto& cs = child.addComponent<AudioSource>();
    cs.setPlayOnAwake(false);
    cs.setClip(AudioClip(kTone));
    // Started by hand, as play on awake is off for this source. Without it the check after the
    // parent is switched off would pass for a source that had never played.
    cs.play();
    house.setActive(false);
    EXPECT_FALSE(cs.isPlaying());

    w.engine.destroy(o);
    // A frame is run after destroy before checking, and the looping sound, which would not end by
    // itself, must be gone.
    w.engine.frame(kFrame);
    EXPECT_TRUE(w.audio.sounds().empty());
}

// Pause holds both the clip and the one-shots of a source. The 0.25 s click would have ended
// during the 0.5 s pause if its time had moved, and the clip goes on from 0.1 to 0.3.
TEST(AudioSource, PauseKeepsThePlace) {
    AudioWorld w;
    AudioSource& s = speaker(w, "Speaker", kTone);
    s.play();
    s.playOneShot(AudioClip(kClick));
    w.run(0.1);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    w.run(0.5);
    EXPECT_NEAR(s.time(), 0.1, kFrame + 1e-4);
    EXPECT_EQ(w.audio.sounds().size(), 2u) << "the paused one-shot is kept";
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    w.run(0.2);
    EXPECT_NEAR(s.time(), 0.3, kFrame + 1e-4);
}

// Values go through the field setters of the type information, so the limits hold for scenes and
// scripts as well. The NaN row matters because comparisons with NaN are false, so a plain clamp
// would let it through. It must become 0.
TEST(AudioSource, SettingsAreClampedToTheirRanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* field;
        float in;
        float out;
    };
    const Case cases[] = {
        {"volume", -0.5f, 0},         {"volume", 1.5f, 1},    {"volume", 0.3f, 0.3f},
        {"volume", nan, 0},           {"pitch", 5, 3},        {"pitch", -1, 0},
        {"pitch", 1.5f, 1.5f},        {"spatialBlend", 2, 1}, {"spatialBlend", -1, 0},
        {"spatialBlend", 0.5f, 0.5f}, {"minDistance", -3, 0}, {"maxDistance", 40, 40},
    };
    AudioWorld w;
    AudioSource& s = speaker(w, "Speaker", kTone);
    const TypeInfo* t = Registry::global().find("AudioSource");
    ASSERT_NE(t, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + std::to_string(c.in));
        // The same source serves all rows, which works because each row sets its field before
        // reading it.
        const FieldInfo* f = t->field(c.field);
        ASSERT_NE(f, nullptr);
        f->set(s, Value(c.in));
        EXPECT_FLOAT_EQ(f->get(s).toFloat(), c.out);
    }
    w.audio.setVolume(3);
    EXPECT_FLOAT_EQ(w.audio.volume(), 1);
    w.audio.setVolume(-1);
    EXPECT_FLOAT_EQ(w.audio.volume(), 0);
    // A field without a setter is how the type information marks it as read-only.
    EXPECT_EQ(t->field("isPlaying")->set, nullptr) << "read-only";
}

// There are three separate holds: the audio system's pause, the engine's pause and the source's
// own. A sound moves on only when none of them applies, and only the source's own makes isPlaying
// false.
TEST(AudioSource, PauseAllHoldsEverySoundUntilResumed) {
    AudioWorld w;
    AudioSource& a = speaker(w, "A", kTone);
    AudioSource& b = speaker(w, "B", kTone);
    a.play();
    w.audio.playClipAtPoint(AudioClip(kTone), {0, 0, 0});
    w.run(0.2);

    w.audio.setPause(true);
    b.play(); // started while paused: waits with the rest
    w.run(0.5);
    for (const SoundInstance& i : w.audio.sounds()) EXPECT_FALSE(i.audible) << i.clip;
    EXPECT_NEAR(a.time(), 0.2, kFrame + 1e-4);
    EXPECT_FLOAT_EQ(b.time(), 0.0f);
    EXPECT_TRUE(a.isPlaying()) << "paused by the listener, not by the source";

    // The engine in the background pauses too; both must let go.
    w.engine.setPaused(true);
    // Lifts one of the two holds. The engine is still paused, so the time stays at 0.2.
    w.audio.setPause(false);
    w.run(0.2);
    EXPECT_NEAR(a.time(), 0.2, kFrame + 1e-4);
    w.engine.setPaused(false);
    w.run(0.3);
    // Only the 0.3 s after both holds ended counts: a goes from 0.2 to 0.5 and b, which started
    // while paused, from 0 to 0.3.
    EXPECT_NEAR(a.time(), 0.5, kFrame + 1e-4);
    EXPECT_NEAR(b.time(), 0.3, kFrame + 1e-4);
    for (const SoundInstance& i : w.audio.sounds()) EXPECT_TRUE(i.audible) << i.clip;

    // A source paused by itself stays paused when pause-all ends.
    a.pause();
    w.audio.setPause(true);
    w.audio.setPause(false);
    w.run(0.1);
    EXPECT_NEAR(a.time(), 0.5, kFrame + 1e-4);
    EXPECT_FALSE(a.isPlaying());
}

// Sound follows the real frame time: at time scale 0 game time stands still, yet half a second of
// the clip is played.
TEST(AudioSource, TimeScaleDoesNotSlowSound) {
    AudioWorld w;
    AudioSource& s = speaker(w, "Speaker", kTone);
    s.play();
    w.engine.setTimeScale(0);
    w.run(0.5);
    EXPECT_NEAR(s.time(), 0.5, kFrame + 1e-4);
}

// Volume and pause belong to the audio system, not to a listener component. The volume reaches the
// device with the next frame even when no listener exists, and a listener added later reads the
// value already set.
TEST(AudioSource, MasterVolumeReachesTheListener) {
    AudioWorld w;
    w.audio.setVolume(0.25f);
    w.engine.frame(kFrame);
    EXPECT_FLOAT_EQ(silent(w).listener().gain, 0.25f);
    GameObject& cam = w.engine.createObject("Main Camera");
    auto& l = cam.addComponent<AudioListener>();
    EXPECT_FLOAT_EQ(l.volume(), 0.25f);
    l.setPause(true);
    EXPECT_TRUE(w.audio.pause());
}

// The 3D gain is the minimum distance divided by the distance, with the distance held between
// minimum and maximum. The blend mixes it with the 2D gain of 1: half way at distance 5, 0.5 × 1 +
// 0.5 × 0.2 = 0.6.
TEST(AudioSource, LoudnessFadesWithDistanceFromTheListener) {
    struct Case {
        float blend;
        float minD;
        float maxD;
        Vec3 at;
        float gain;
    };
    const Case cases[] = {
        {1, 1, 10, {0, 0, 0.5f}, 1.0f}, // inside the minimum distance
        {1, 1, 10, {0, 0, 5}, 0.2f},    // 1 / 5
        {1, 2, 10, {0, 0, 5}, 0.4f},    // 2 / 5
        {1, 1, 10, {0, 0, 50}, 0.1f},   // beyond the maximum: as at the maximum
        {0, 1, 10, {0, 0, 50}, 1.0f},   // 2D: no fade
        {0.5f, 1, 10, {0, 0, 5}, 0.6f}, // half way between 2D and 3D
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("blend " + std::to_string(c.blend) + " at z " + std::to_string(c.at.z));
        // A new world per row, so that each has exactly one sound and one listener.
        AudioWorld w;
        GameObject& cam = w.engine.createObject("Main Camera");
        cam.transform().setLocalPosition({0, 0, 0});
        cam.addComponent<AudioListener>();
        AudioSource& s = speaker(w, "Speaker", kTone, c.at);
        s.setSpatialBlend(c.blend);
        s.setMinDistance(c.minD);
        s.setMaxDistance(c.maxD);
        s.setVolume(0.5f);
        s.play();
        w.engine.frame(kFrame);
        ASSERT_EQ(w.audio.sounds().size(), 1u);
        // The source's volume of 0.5 multiplies the distance gain, so the row with 0.2 gives 0.1.
        EXPECT_NEAR(w.audio.sounds()[0].gain, 0.5f * c.gain, 1e-4);
        EXPECT_EQ(w.audio.sounds()[0].position, c.at);
    }
}

// Of several enabled listeners the one enabled last is used, and switching it off hands over to
// the earlier one. Positions of listener and sound are read again on each frame, so both follow
// their objects.
TEST(AudioSource, TheLastEnabledListenerHearsAndVoicesFollowTheirObjects) {
    AudioWorld w;
    GameObject& cam1 = w.engine.createObject("Camera1");
    cam1.transform().setLocalPosition({1, 2, 3});
    cam1.addComponent<AudioListener>();
    GameObject& cam2 = w.engine.createObject("Camera2");
    cam2.transform().setLocalPosition({-4, 0, 0});
    cam2.transform().setEulerAngles({0, 90, 0});
    cam2.addComponent<AudioListener>();
    AudioSource& s = speaker(w, "Spider", kTone, {0, 0, 0});
    s.setSpatialBlend(1);
    s.setMute(true);
    s.play();
    w.engine.frame(kFrame);
    EXPECT_EQ(silent(w).listener().position, Vec3(-4, 0, 0));
    // A turn of 90 degrees about y points the forward axis along +x.
    EXPECT_NEAR(silent(w).listener().forward.x, 1, 1e-5);
    // A muted source has gain 0 but stays in the list, so its time goes on and it can be heard
    // again after unmuting.
    EXPECT_FLOAT_EQ(w.audio.sounds()[0].gain, 0.0f) << "muted";

    cam2.setActive(false);
    s.setMute(false);
    s.gameObject().transform().setLocalPosition({5, 5, 5});
    w.engine.frame(kFrame);
    EXPECT_EQ(w.audio.listenerPosition(), Vec3(1, 2, 3)) << "back to the first listener";
    ASSERT_EQ(w.audio.sounds().size(), 1u);
    EXPECT_EQ(w.audio.sounds()[0].position, Vec3(5, 5, 5));
    EXPECT_GT(w.audio.sounds()[0].gain, 0.0f);
}

TEST(AudioSource, ANewClipStopsTheOldOne) {
    AudioWorld w;
    AudioSource& s = speaker(w, "Speaker", kTone);
    s.play();
    s.setClip(AudioClip(kTone));
    EXPECT_TRUE(s.isPlaying()) << "the same clip plays on";
    // Setting another clip stops the old sound and does not start the new one. It takes a separate
    // play.
    s.setClip(AudioClip(kClick));
    EXPECT_FALSE(s.isPlaying());
    s.play();
    ASSERT_EQ(w.audio.sounds().size(), 1u);
    EXPECT_EQ(w.audio.sounds()[0].clip, kClick);
    // Unlike playOneShot, setClip throws on a file it cannot load, and the source keeps the clip
    // it had.
    EXPECT_THROW(s.setClip(AudioClip("sounds/nope.wav")), SoundFileError);
    EXPECT_EQ(s.clip().name(), kClick) << "a bad clip is not taken";
}

// Once the device holds a sound the decoded samples are let go; the clip
// keeps its frames and length, mono and stereo alike.
TEST(AudioSource, LoadedClipsKeepTheirLengthWithoutASecondCopy) {
    AudioWorld w;
    // Frames count one sample per channel together, so the stereo click has 2000 frames, not 4000.
    // Both clips come to 8000 frames per second: 2000 / 8000 = 0.25 s.
    const struct {
        const char* name;
        size_t frames;
        float length;
    } cases[] = {{kTone, 8000, 1.0f}, {kClick, 2000, 0.25f}};
    for (const auto& c : cases) {
        AudioSource& s = speaker(w, c.name, c.name);
        ASSERT_TRUE(s.clip().valid()) << c.name;
        ASSERT_TRUE(s.clip().sound()) << c.name;
        EXPECT_TRUE(s.clip().sound()->samples.empty()) << c.name;
        // Clearing a vector keeps its memory, so an empty vector alone would not show that the
        // samples were released. The capacity has to be 0 too.
        EXPECT_EQ(s.clip().sound()->samples.capacity(), 0u) << c.name << ": the memory itself is given back";
        // The sample vector is empty by now, so the frame count has to be kept apart from it.
        EXPECT_EQ(s.clip().samples(), c.frames) << c.name;
        EXPECT_FLOAT_EQ(s.clip().length(), c.length) << c.name;
    }
}
