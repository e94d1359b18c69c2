/*
 * Checks sound where it meets scene loading: clips named in scene files, in templates and in the
 * fields of behaviours. Components are mostly read and changed through their type information, the
 * way scripts reach them. A good scene has its clips ready once it is loaded, a template copy gets
 * a behaviour's clip when it is played, and a scene with a bad sound file fails as a whole. Each
 * test builds its own AudioWorld, which holds the engine and the audio system that the checks
 * compare.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"

using namespace morva;
using namespace morva::test;

namespace {

// Finds the component by type name and reads the field through its type information. A missing
// component throws, which fails the test with the type's name. The field itself must exist on the
// type.
Value read(GameObject& o, const char* type, const char* field) {
    Component* c = o.getComponent(type);
    if (!c) throw std::runtime_error(std::string("no ") + type);
    return c->type()->field(field)->get(*c);
}

} // namespace

TEST(AudioScene, ClipsLoadWithTheSceneAndSourcesReadThroughReflection) {
    AudioWorld w;
    w.engine.loadSceneNow("tests/fixtures/audio/scene.json");
    EXPECT_EQ(w.audio.loadedClips(), 3u) << "each clip read once";

    GameObject* radio = w.engine.findAny("Radio");
    GameObject* klocka = w.engine.findAny("Klocka");
    GameObject* music = w.engine.findAny("Music");
    // The pointers are dereferenced below, so the test has to stop here if one of them is missing.
    ASSERT_TRUE(radio && klocka && music);
    EXPECT_EQ(read(*radio, "AudioSource", "isPlaying"), Value(true)) << "plays on awake";
    EXPECT_EQ(read(*music, "AudioSource", "isPlaying"), Value(false)) << "playOnAwake false";
    EXPECT_EQ(read(*klocka, "AudioSource", "isPlaying"), Value(false)) << "inactive";
    EXPECT_EQ(read(*radio, "AudioSource", "clip"), Value("sounds/tone_1s.wav"));
    EXPECT_EQ(read(*radio, "AudioSource", "volume"), Value(0.8f));

    // A behaviour's clip field is loaded with the scene too.
    const AudioClip& k = klocka->getComponent<ClipHolder>()->klockljud;
    // This object is inactive, yet its clip is ready: loading follows the scene's fields, not
    // whether the object is switched on.
    EXPECT_TRUE(k.valid());
    EXPECT_NEAR(k.length(), 0.25f, 1e-4);
    EXPECT_EQ(k.channels(), 2);

    w.run(0.5);
    // The tolerance is a little more than one frame of 1/60 s, because the time moves in whole
    // frames.
    EXPECT_NEAR(read(*radio, "AudioSource", "time").toFloat(), 0.5f, 0.02f);
    // Listener at (0, 1.6, 0), radio at (0, 0, 10): 0.8 × 2 / distance.
    const auto sounds = w.audio.sounds();
    ASSERT_EQ(sounds.size(), 1u);
    // This comes to 1.6 / 10.13, about 0.158. The height of the listener counts in the distance.
    EXPECT_NEAR(sounds[0].gain, 0.8f * 2 / std::sqrt(100 + 1.6f * 1.6f), 1e-4);

    klocka->setActive(true);
    // Playing starts within setActive, without a frame in between, and the new sound is the last
    // in the list.
    EXPECT_EQ(read(*klocka, "AudioSource", "isPlaying"), Value(true)) << "switched on: plays";
    EXPECT_EQ(w.audio.sounds().back().clip, "sounds/tone.ogg");

    // Scripts switch the listener through its fields.
    GameObject* cam = w.engine.findAny("Main Camera");
    Component* l = cam->getComponent("AudioListener");
    // The field belongs to the component, but the setter changes the state of the whole audio
    // system, which the next line reads.
    l->type()->field("pause")->set(*l, Value(true));
    EXPECT_TRUE(w.audio.pause());
    l->type()->field("volume")->set(*l, Value(0.5f));
    EXPECT_FLOAT_EQ(w.audio.volume(), 0.5f);
}

TEST(AudioScene, TemplateCopiesLoadTheirClipsWhenPlayed) {
    AudioWorld w;
    const nlohmann::json doc = nlohmann::json::parse(R"({
        "templates": [ { "name": "Marker", "components": [
            { "type": "ClipHolder", "klockljud": "sounds/click_stereo.wav" },
            { "type": "AudioSource", "clip": "sounds/tone_1s.wav", "playOnAwake": false } ] } ] })");
    // The scene is built here from JSON in memory in separate steps, so the audio system is told
    // that a build begins before the loader runs.
    w.audio.sceneBuilding();
    w.engine.finishBuilt(SceneLoader::build(w.engine, doc, "copies"), true);
    GameObject& copy = w.engine.instantiate("Marker", {1, 0, 0}, Quat(1, 0, 0, 0));
    auto* s = copy.getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->clip().valid()) << "a source loads its clip when it is set";
    const AudioClip clip = copy.getComponent<ClipHolder>()->klockljud;
    EXPECT_EQ(clip.name(), "sounds/click_stereo.wav");
    // The clip field came from the template, and playing it is enough to have it loaded. The
    // record names the copy, with the "(Clone)" that instantiate adds.
    s->playOneShot(clip);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(w.audio.recentOneShots().back().source, "Marker(Clone)");
}

TEST(AudioScene, BadSoundFilesFailTheLoadNamingObjectAndField) {
    AudioWorld w;
    // Cutting the file to 200 bytes leaves a header that promises more samples than follow.
    const std::string cut = w.scratch.write("sounds/cut.wav", [] {
        auto b = wavBytes({0.5, 8000, 1, 16, 1});
        b.resize(200);
        return b;
    }());
    const std::string text = w.scratch.write("sounds/text.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
    const std::string odd = w.scratch.write("sounds/odd.wav", wavBytes({0.1, 8000, 1, 64, 3}));

    struct Case {
        std::string components;
        std::string expected;
    };
    // Each expected text names the object, the component with its field, the file and the cause,
    // so a scene's author can find the entry. The last row is refused for its name, because it
    // leads out of the sound folder.
    const std::vector<Case> cases = {
        {R"({"type": "AudioSource", "clip": "sounds/nope.wav"})",
         "Speaker: AudioSource.clip: sounds/nope.wav: file not found"},
        {R"({"type": "AudioSource", "clip": "sounds/text.wav"})",
         "Speaker: AudioSource.clip: sounds/text.wav: not a WAV file (no RIFF/WAVE header)"},
        {R"({"type": "ClipHolder", "klockljud": "sounds/cut.wav"})",
         "Speaker: ClipHolder.klockljud: sounds/cut.wav: damaged WAV file: truncated data chunk"},
        {R"({"type": "ClipHolder", "klockljud": "sounds/odd.wav"})",
         "Speaker: ClipHolder.klockljud: sounds/odd.wav: unsupported WAV format: 64-bit float"},
        {R"({"type": "ClipHolder", "klockljud": "../secret.wav"})",
         "Speaker: ClipHolder.klockljud: ../secret.wav: not a sound asset name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        const auto file = w.scratch.root() / "bad.json";
        // The temporary stream is closed at the end of this statement, so the file is completely
        // written before the scene is loaded.
        std::ofstream(file) << R"({"objects": [ {"name": "Speaker", "components": [)" << c.components << "]} ]}";
        try {
            w.engine.loadSceneNow(file.string());
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(w.engine.findAny("Speaker"), nullptr) << "nothing of a bad scene stays";
    }
    // Once the game goes on, clip values made outside a scene build are loaded only when played.
    w.engine.frame(1.0f / 60);
    EXPECT_NO_THROW(FieldTraits<AudioClip>::from(Value("sounds/nope.wav")));
    // Five failed loads must not keep the same world from loading a good scene afterwards.
    EXPECT_NO_THROW(w.engine.loadSceneNow("tests/fixtures/audio/scene.json"));
}
