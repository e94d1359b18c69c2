#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/store/StoreError.h"

namespace morva {

// The game's persistent integer settings: named keys holding 32-bit signed
// integers, kept in memory and written through to one file on every change.
//
// Writes are atomic (temp file, fsync, rename, fsync of the folder): a crash
// at any moment leaves either the previous or the new complete file. A
// damaged file is moved aside under a new name, never deleted, and the store
// starts from defaults, saying so on stderr. A write that cannot be completed
// throws StoreError and leaves the in-memory value as it was, so memory never
// claims more than the disk holds.
//
// Single-threaded by design: the engine's main loop owns it.
class SettingsStore {
public:
    static constexpr std::size_t kMaxKeyLength = 256;
    static constexpr const char* kFileName = "settings.json";

    // Opens (or prepares) the settings in `directory`, creating the folder
    // if it is missing. A folder that cannot be created is not an error
    // here; the first set() reports it.
    explicit SettingsStore(std::filesystem::path directory);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $XDG_CONFIG_HOME/morva when that variable is set and absolute,
    // otherwise $HOME/.config/morva.
    static std::filesystem::path defaultDirectory();

    // 0 when the key is missing.
    int get(const std::string& key) const;
    // `fallback` when the key is missing.
    int get(const std::string& key, int fallback) const;
    bool has(const std::string& key) const;

    // Stores the value and writes the file at once; nothing is written when
    // the key already holds this value. Throws std::invalid_argument for a
    // bad key and StoreError when the file cannot be written.
    void set(const std::string& key, int value);

    const std::filesystem::path& directory() const noexcept { return directory_; }
    const std::filesystem::path& filePath() const noexcept { return file_; }
    // Where a damaged file found at start-up was moved, if one was.
    const std::optional<std::filesystem::path>& damagedCopy() const noexcept { return damagedCopy_; }
    const std::map<std::string, int>& values() const noexcept { return values_; }

private:
    void load();
    void removeStaleTempFiles() const;
    void writeFile(const std::map<std::string, int>& values);

    std::filesystem::path directory_;
    std::filesystem::path file_;
    std::map<std::string, int> values_;
    std::optional<std::filesystem::path> damagedCopy_;
    // Set when a damaged file could not be moved aside: writing would then
    // replace it, so every write is refused instead.
    std::optional<std::string> writeBlocked_;
    unsigned tempCounter_ = 0;
};

} // namespace morva
