#pragma once
#include <algorithm>

#include "app/Difficulty.h"
#include "platform/store/SettingsStore.h"

namespace morva {

// The keys the game's settings are stored under. The strings are the keys of
// settings.json as players already have it: they never change.
namespace settingKey {
inline constexpr const char* kDifficulty = "DiffData";
inline constexpr const char* kExtremeFog = "fogOnExtreme"; // 1 while Extreme is chosen
inline constexpr const char* kDarker = "fogOnOff";
inline constexpr const char* kExtraLock = "twoLocksOnOff";
inline constexpr const char* kNightmare = "NightMareOnOff";
inline constexpr const char* kMusicOff = "musikOnOff"; // 0 means the music plays
inline constexpr const char* kConsentAnswered = "GDPRoption";
inline constexpr const char* kGraphics = "graphSettings";
inline constexpr const char* kSensitivity = "slideData";
inline constexpr const char* kLayout = "randomNR";
inline constexpr const char* kGameOverScene = "DiffGOsceneData";
inline constexpr const char* kBrightness = "brightness";           // 0..100; 50 leaves the picture as drawn
inline constexpr const char* kAdsPersonalised = "adsPersonalised"; // the consent answer: 1 yes, 0 no
inline constexpr const char* kSplashSeen = "splashSeen";           // 1 once the splash has played
inline constexpr const char* kShowFrameTime = "showFrameTime";
inline constexpr const char* kTeddyInPlace = "teddyInPlace"; // 1 once the teddy was put back this game
} // namespace settingKey

// Typed access to the stored settings: each accessor knows how its value is
// stored, so callers say what they mean (musicOn()) rather than which integer
// means what. Writes go straight through to the store and throw as it does.
class StoredSettings {
public:
    explicit StoredSettings(SettingsStore& store) : store_(store) {}

    static constexpr int kDefaultSensitivity = 150;
    static constexpr int kDefaultBrightness = 50;

    // The stored code as it is; codes outside DifficultyCode are left to the caller.
    int difficulty() const { return store_.get(settingKey::kDifficulty); }
    void setDifficulty(DifficultyCode code) { store_.set(settingKey::kDifficulty, code); }

    bool extremeFog() const { return store_.get(settingKey::kExtremeFog) == 1; }
    void setExtremeFog(bool on) { setFlag(settingKey::kExtremeFog, on); }
    bool darker() const { return store_.get(settingKey::kDarker) == 1; }
    bool nightmare() const { return store_.get(settingKey::kNightmare) == 1; }
    void setNightmare(bool on) { setFlag(settingKey::kNightmare, on); }
    bool musicOn() const { return store_.get(settingKey::kMusicOff) == 0; }
    void setMusicOn(bool on) { setFlag(settingKey::kMusicOff, !on); }
    bool consentAnswered() const { return store_.get(settingKey::kConsentAnswered) != 0; }
    void setConsentAnswered() { store_.set(settingKey::kConsentAnswered, 1); }
    bool adsPersonalised() const { return store_.get(settingKey::kAdsPersonalised) == 1; }
    void setAdsPersonalised(bool yes) { setFlag(settingKey::kAdsPersonalised, yes); }
    bool splashSeen() const { return store_.get(settingKey::kSplashSeen) == 1; }
    void setSplashSeen() { store_.set(settingKey::kSplashSeen, 1); }

    // The graphics drop-down's stored code (see qualityLevelForStored).
    int graphics() const { return store_.get(settingKey::kGraphics); }
    void setGraphics(int stored) { store_.set(settingKey::kGraphics, stored); }
    // Look sensitivity; never stored as 0, which reads as the default.
    int sensitivity() const {
        const int v = store_.get(settingKey::kSensitivity);
        return v == 0 ? kDefaultSensitivity : v;
    }
    // A slider's value as a whole number, truncated toward zero.
    void setSensitivity(int v) { store_.set(settingKey::kSensitivity, v); }

    // The display brightness, 0..100 (a value out of range reads as the nearest end).
    int brightness() const { return std::clamp(store_.get(settingKey::kBrightness, kDefaultBrightness), 0, 100); }
    void setBrightness(int v) { store_.set(settingKey::kBrightness, std::clamp(v, 0, 100)); }
    bool showFrameTime() const { return flag(settingKey::kShowFrameTime); }
    void setShowFrameTime(bool on) { setFlag(settingKey::kShowFrameTime, on); }

    // Which of the house's layouts the next game shows (0: none chosen yet).
    int layout() const { return store_.get(settingKey::kLayout); }
    void setLayout(int n) { store_.set(settingKey::kLayout, n); }
    // Which ending the next lost game shows, in turn.
    int gameOverScene() const { return store_.get(settingKey::kGameOverScene); }
    void setGameOverScene(int n) { store_.set(settingKey::kGameOverScene, n); }

    // The teddy was put back in its place: the ending shows it, once.
    bool teddyInPlace() const { return flag(settingKey::kTeddyInPlace); }
    void setTeddyInPlace(bool on) { setFlag(settingKey::kTeddyInPlace, on); }

    // 0/1 keys read and written by name, for widgets that hold their key.
    bool flag(const char* key) const { return store_.get(key) == 1; }
    void setFlag(const char* key, bool on) { store_.set(key, on ? 1 : 0); }

private:
    SettingsStore& store_;
};

} // namespace morva
