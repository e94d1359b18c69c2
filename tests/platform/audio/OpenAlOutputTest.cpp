/*
 * Tests sound output through OpenAL at three levels: direct calls on the device, an AudioSystem
 * playing sources through it, and an engine whose chosen driver may not open. The first two ask
 * for the null driver and skip when no output can be had. The third needs a new process for each
 * driver, since the choice is an environment variable that must be set before OpenAL's first call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudioDevice.h"

using namespace morva;
using namespace morva::test;

namespace {

// OpenAL's null output mixes without a sound card; a driver chosen by whoever
// runs the tests wins. Read by OpenAL once, at its first call.
void preferNullOutput() { setenv("ALSOFT_DRIVERS", "null", 0); }

// A device that cannot be opened throws from its constructor. That becomes null here because
// GTEST_SKIP only leaves the function it stands in, so the test body has to do the skipping.
std::unique_ptr<OpenAlAudioDevice> openOrNull() {
    preferNullOutput();
    try {
        return std::make_unique<OpenAlAudioDevice>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

TEST(OpenAlOutput, VoicesMoveThroughTheirStates) {
    auto dev = openOrNull();
    if (!dev) GTEST_SKIP() << "no OpenAL output";
    Assets assets;
    assets.addRoot("tests/fixtures/audio");
    const SoundData tone = loadSoundAsset(assets, "sounds/tone_1s.wav");
    const SoundBuffer b = dev->createBuffer(tone);
    ASSERT_NE(b, 0u);
    const SoundVoice v = dev->createVoice();
    ASSERT_NE(v, 0u);
    VoiceSettings st;
    st.loop = true;
    st.positional = true;
    st.position = {1, 0, 2};
    dev->apply(v, st);
    dev->cue(v, b, 0.5);
    EXPECT_EQ(dev->state(v), VoiceState::Paused) << "cued, waiting";
    EXPECT_NEAR(dev->offset(v), 0.5, 0.01);
    dev->start(v);
    EXPECT_EQ(dev->state(v), VoiceState::Playing);
    dev->pause(v);
    EXPECT_EQ(dev->state(v), VoiceState::Paused);
    // Seeking while paused keeps the offset still, so the read that follows is not racing
    // playback.
    dev->seek(v, 0.25);
    EXPECT_NEAR(dev->offset(v), 0.25, 0.01);
    dev->stop(v);
    EXPECT_EQ(dev->state(v), VoiceState::Stopped);
    // The voice goes first: OpenAL refuses to delete a buffer that is still attached to a source.
    dev->destroyVoice(v);
    dev->destroyBuffer(b);
}

TEST(OpenAlOutput, SourcesPlayThroughTheCard) {
    preferNullOutput();
    Engine e;
    e.assets().addRoot("tests/fixtures/audio");
    auto& audio = e.addService(std::make_unique<AudioSystem>(e, AudioOptions{AudioOutput::Device}));
    if (audio.silent()) GTEST_SKIP() << "no OpenAL output";
    GameObject& o = e.createObject("Radio");
    auto& s = o.addComponent<AudioSource>();
    // Leaves the explicit play call as the one start of the looping clip, which the count of three
    // sounds below relies on.
    s.setPlayOnAwake(false);
    s.setClip(AudioClip("sounds/tone_1s.wav"));
    s.setLoop(true);
    s.play();
    s.playOneShot(AudioClip("sounds/click_stereo.wav"));
    audio.playClipAtPoint(AudioClip("sounds/tone.ogg"), {0, 0, 3});
    e.frame(1.0f / 60);
    EXPECT_TRUE(s.isPlaying());
    ASSERT_EQ(audio.sounds().size(), 3u);
    for (const SoundInstance& i : audio.sounds()) EXPECT_TRUE(i.audible) << i.clip;

    audio.setPause(true);
    for (const SoundInstance& i : audio.sounds()) EXPECT_FALSE(i.audible) << i.clip;
    audio.setPause(false);
    // Stopping the source ends its one-shot as well as its loop. The clip played at a point
    // belongs to no source and stays.
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    ASSERT_EQ(audio.sounds().size(), 1u);
    EXPECT_EQ(audio.sounds()[0].kind, PlayKind::AtPoint);
}

TEST(OpenAlOutputDeathTest, WithoutASoundCardTheGameRunsSilentlySayingSoOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: OpenAL reads its settings once
    const std::string line = "morva: no sound device could be opened; the game plays without sound\n";
    // Runs in the child process and never returns: the exit code carries the result. With
    // mustBeSilent false the code is 0 whether or not a device opened, so that case judges only
    // what was printed.
    auto openWith = [](const char* drivers, bool mustBeSilent) {
        setenv("ALSOFT_DRIVERS", drivers, 1);
        EngineOptions o;
        o.headless = false; // a window: the sound card is wanted
        Engine e(o);
        AudioSystem audio(e);
        std::exit(!mustBeSilent || audio.silent() ? 0 : 1);
    };
    // Eq compares the whole of the child's stderr, so a second copy of the line or a stray library
    // message fails the test.
    EXPECT_EXIT(openWith("nonexistent", true), testing::ExitedWithCode(0), testing::Eq(line));
    // The libraries' own complaints stay quiet whether or not ALSA finds a card.
    EXPECT_EXIT(openWith("alsa", false), testing::ExitedWithCode(0),
                testing::AnyOf(testing::Eq(""), testing::Eq(line)));
}
