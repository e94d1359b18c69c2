/*
 * Tests how sound files become interleaved 16-bit samples and what the error says when they
 * cannot. Good WAV input comes from wavBytes; most damaged input is the same bytes, overwritten or
 * cut at fixed offsets, so the cases depend on its 44-byte header. decodeSound takes bytes already
 * in memory, readSoundFile takes a path, and loadSoundAsset searches the asset roots. Failures are
 * expected as SoundFileError, and the tests look for a piece of its text.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/SoundData.h"

using namespace morva;
using namespace morva::test;

TEST(SoundFile, DecodesEveryWavLayoutTo16Bit) {
    // Each row is seconds, rate, channels, bits and encoding; the last one is the float layout.
    const WavFormat cases[] = {
        {0.5, 8000, 1, 8, 1},    {0.5, 22050, 2, 16, 1},  {0.25, 44100, 1, 24, 1},
        {0.25, 11025, 2, 32, 1}, {0.25, 16000, 1, 32, 3},
    };
    for (const WavFormat& s : cases) {
        SCOPED_TRACE(std::to_string(s.bits) + "-bit, encoding " + std::to_string(s.encoding) + ", " +
                     std::to_string(s.channels) + " channels");
        const SoundData d = decodeSound(wavBytes(s), "sounds/x.wav");
        EXPECT_EQ(d.channels, s.channels);
        EXPECT_EQ(d.sampleRate, s.rate);
        EXPECT_NEAR(d.length(), s.seconds, 1e-3);
        // Stops the test on a wrong count, because the lines below index straight into the
        // samples.
        ASSERT_EQ(d.samples.size(), d.frames() * size_t(s.channels));
        // The ramp starts at full negative and reaches full positive at frame 99.
        EXPECT_LE(d.samples[0], -32000);
        // Samples are interleaved, so the first channel of frame 99 sits at 99 times the channel
        // count: index 198 in stereo.
        EXPECT_GE(d.samples[99 * size_t(s.channels)], 32000);
        EXPECT_EQ(d.samples[0], d.samples[size_t(s.channels) - 1]) << "channels interleaved alike";
    }
}

TEST(SoundFile, SkipsUnknownChunksAndOddPadding) {
    std::vector<uint8_t> wav = wavBytes({0.1, 8000, 1, 16, 1});
    // Put an odd-sized LIST chunk (with its pad byte) between fmt and data.
    std::vector<uint8_t> list{'L', 'I', 'S', 'T'};
    // The declared size is 3 although 4 bytes follow: RIFF pads odd chunks to an even length
    // without counting the pad. A reader that ignored this would look for the data chunk one byte
    // too early.
    put32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0});
    // Offset 36 is the end of the 12-byte RIFF header and the 24-byte fmt chunk. The RIFF size
    // keeps its old value, now 12 bytes short, and decoding must still find all 800 frames.
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    EXPECT_EQ(decodeSound(wav, "sounds/x.wav").frames(), 800u);
}

TEST(SoundFile, DecodesOggVorbis) {
    const SoundData d = readSoundFile("tests/fixtures/audio/sounds/tone.ogg", "sounds/tone.ogg");
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.sampleRate, 22050);
    EXPECT_NEAR(d.length(), 0.5, 0.01);
}

TEST(SoundFile, DamagedAndUnsupportedFilesSayWhatIsWrong) {
    auto wav = [](WavFormat s) { return wavBytes(s); };
    // Takes its bytes by value, so the good file stays unchanged for the next case. The patch
    // overwrites and does not grow the file, so it has to fit inside it.
    auto patched = [](std::vector<uint8_t> b, size_t at, std::vector<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), b.begin() + std::ptrdiff_t(at));
        return b;
    };
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    const std::vector<uint8_t> good = wav({0.1, 8000, 1, 16, 1}); // fmt at 12, data header at 36, samples at 44
    // Just the header, with the data size at offset 40 set to zero. If that size were left alone,
    // this would be a truncated file and not an empty one.
    const std::vector<uint8_t> empty = patched(cut(good, 44), 40, {0, 0, 0, 0});

    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string expected;
    };
    // Patch offsets follow the header: encoding at 20, rate at 24, block size at 32, bits at 34.
    // The good file holds 800 frames of 2 bytes, hence 1600 declared, and cutting it to 100 bytes
    // leaves 100 - 44 = 56. Its true block size is 2, so 3 is a mismatch.
    const std::vector<Case> cases = {
        {"sounds/text.wav",
         {'h', 'e', 'j', ' ', 'd', 'a', 'r', '\n'},
         "sounds/text.wav: not a WAV file (no RIFF/WAVE header)"},
        {"sounds/avi.wav", patched(good, 8, {'A', 'V', 'I', ' '}), "not a WAV file (no RIFF/WAVE header)"},
        {"sounds/cut.wav", cut(good, 100), "truncated data chunk (declares 1600 bytes, only 56 follow)"},
        {"sounds/nodata.wav", cut(good, 36), "no data chunk"},
        {"sounds/nofmt.wav", patched(good, 12, {'j', 'u', 'n', 'k'}), "no fmt chunk"},
        {"sounds/adpcm.wav", patched(good, 20, {2, 0}), "unsupported WAV format: encoding 2"},
        {"sounds/double.wav", wav({0.1, 8000, 1, 64, 3}), "unsupported WAV format: 64-bit float"},
        {"sounds/12bit.wav", patched(good, 34, {12, 0}), "unsupported WAV format: 12-bit PCM"},
        {"sounds/surround.wav", wav({0.1, 8000, 6, 16, 1}), "unsupported WAV format: 6 channels"},
        {"sounds/rate0.wav", patched(good, 24, {0, 0, 0, 0}), "sample rate 0"},
        {"sounds/align.wav", patched(good, 32, {3, 0}), "block size 3 does not match"},
        {"sounds/empty.wav", empty, "WAV file holds no sound"},
        {"sounds/bad.ogg", {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8}, "sounds/bad.ogg: damaged Ogg Vorbis file"},
        {"sounds/text.ogg", {'h', 'e', 'j'}, "sounds/text.ogg: not an Ogg Vorbis file"},
        {"sounds/song.mp3",
         {0xFF, 0xFB, 0x90, 0x00},
         "sounds/song.mp3: unsupported sound file (WAV or Ogg Vorbis only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)decodeSound(c.bytes, c.name);
            // Reached only when decoding did not throw. An exception of another type is not caught
            // here and fails the test through GoogleTest.
            ADD_FAILURE() << "decoded";
        } catch (const SoundFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // rfind with position 0 can match only at the start of the text, which makes it a
            // prefix test.
            EXPECT_EQ(std::string(e.what()).rfind(c.name + ": ", 0), 0u) << "starts with the asset name: " << e.what();
        }
    }
}

TEST(SoundFile, AssetsAreFoundByNameAndMissingOnesNamed) {
    Assets assets;
    assets.addRoot("tests/fixtures/audio");
    EXPECT_NEAR(loadSoundAsset(assets, "sounds/tone_1s.wav").length(), 1.0, 1e-3);
    struct Case {
        const char* name;
        const char* expected;
    };
    // The second name would lead back to a fixture that exists, so it has to be turned down for
    // its form, not because nothing is there.
    const Case cases[] = {
        {"sounds/nope.wav", "sounds/nope.wav: file not found (looked in "},
        {"../audio/sounds/tone_1s.wav", "not a sound asset name"},
        {"/etc/passwd", "not a sound asset name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)loadSoundAsset(assets, c.name);
            ADD_FAILURE() << "loaded";
        } catch (const SoundFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
