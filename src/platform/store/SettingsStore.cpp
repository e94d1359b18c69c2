/*
 * Loads a map of named integers from a JSON file and rewrites the whole file when a value changes.
 * Construction creates the folder, clears leftover temp files, then loads; a file that fails to
 * read or parse is renamed out of the way before the map starts empty. Setting a value builds a
 * changed copy of the map, writes it to a temp file that is renamed over the real one, and only
 * then adopts the copy. The same key check guards both the file's contents and callers, and a
 * failed move-aside leaves a message that blocks later writes.
 */
#include "platform/store/SettingsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FileRead.h"
#include "platform/core/FileWrite.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Written into each file and compared on load. A file with another number counts as damaged and is
// moved aside, so raising this needs a path for reading the older format.
constexpr int kFormatVersion = 1;
// Far above anything the game writes; a bigger file is not ours.
constexpr std::size_t kMaxFileSize = 1 << 20;

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Renders text as a JSON string, so quotes and control characters from a damaged file show up
// escaped in the log. dump() throws on invalid UTF-8; the names passed here come out of the JSON
// parser, which has already rejected that.
std::string quoted(const std::string& text) { return Json(text).dump(); }

// The lead byte tells how many continuation bytes follow, and each of those adds six bits to the
// code point. C3 A9, for example, starts as 3 and becomes (3 << 6) | 0x29 = 0xE9, which is
// accepted.
bool isValidUtf8(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text fails here before anything past it is read.
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        // Refuses code points spelled with more bytes than they need, those above the Unicode
        // limit, and surrogates. C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, and so
        // fails.
        if (code < kMinForLength[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Empty string when the key is acceptable, otherwise why not.
std::string keyProblem(const std::string& key) {
    if (key.empty()) return "settings key is empty";
    if (key.size() > SettingsStore::kMaxKeyLength)
        return "settings key is longer than " + std::to_string(SettingsStore::kMaxKeyLength) + " bytes";
    if (!isValidUtf8(key)) return "settings key is not valid UTF-8";
    return {};
}

// Turns the check's text into an exception for callers, while parseSettings uses the same text as
// its reason for rejecting a file.
void checkKey(const std::string& key) {
    if (auto problem = keyProblem(key); !problem.empty()) throw std::invalid_argument(problem);
}

// Parses the file's text; on failure returns nullopt and says why in `reason`.
std::optional<std::map<std::string, int>> parseSettings(const std::string& text, std::string& reason) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        reason = "not valid JSON at byte " + std::to_string(e.byte);
        return std::nullopt;
    } catch (const Json::exception& e) {
        // A number beyond any range and the like: as damaged as bad syntax.
        reason = std::string("unreadable JSON: ") + e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    // Unknown entries reject the file, because serialise writes only these two and the next save
    // would drop anything else.
    for (const auto& [name, member] : doc.items()) {
        if (name != "version" && name != "values") {
            reason = "unexpected entry " + quoted(name);
            return std::nullopt;
        }
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kFormatVersion) {
        reason = "missing or unknown format version";
        return std::nullopt;
    }
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        reason = "no \"values\" object";
        return std::nullopt;
    }
    std::map<std::string, int> result;
    for (const auto& [key, value] : values->items()) {
        if (auto problem = keyProblem(key); !problem.empty()) {
            reason = problem + " (" + quoted(key) + ")";
            return std::nullopt;
        }
        // Fractions are refused even when they are whole in value: 1.0 parses as a floating-point
        // number and fails here.
        if (!value.is_number_integer()) {
            reason = "value of " + quoted(key) + " is not a whole number";
            return std::nullopt;
        }
        bool inRange = false;
        // The parser stores non-negative integers as unsigned, so they are compared unsigned
        // first; reading a huge one as int64_t could wrap into range. 3000000000 exceeds
        // 2147483647 and is rejected, while -2147483648 takes the other branch and passes.
        if (value.is_number_unsigned()) {
            inRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        } else {
            const auto v = value.get<std::int64_t>();
            inRange = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        }
        if (!inRange) {
            reason = "value of " + quoted(key) + " is outside the 32-bit range";
            return std::nullopt;
        }
        result[key] = static_cast<int>(value.get<std::int64_t>());
    }
    return result;
}

// Both the map and the JSON object order their keys, so equal settings give identical text.
std::string serialise(const std::map<std::string, int>& values) {
    Json doc = Json::object();
    doc["version"] = kFormatVersion;
    Json& out = doc["values"] = Json::object();
    for (const auto& [key, value] : values) out[key] = value;
    return doc.dump(2) + "\n";
}

// Durability of renames: the folder entry itself has to reach the disk.
int syncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    // errno is saved before close, which may overwrite it.
    if (::fsync(fd) != 0) err = errno;
    ::close(fd);
    return err;
}

// Local time to the second, so two calls within one second give the same name part; load adds a
// number when that collides.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Moves `from` to `to` unless `to` exists. Returns 0, EEXIST or another errno.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    // The kernel checks and renames in one step here. EINVAL or ENOSYS means the flag is not
    // supported and leads to the fallback; other errors go back to the caller.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // Filesystems without the no-replace flag: check, then move.
    struct stat st {};
    // lstat does not follow links, so even a dangling symlink counts as an existing target.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    if (::rename(from.c_str(), to.c_str()) == 0) return 0;
    return errno;
}

std::string tempPrefix() { return std::string(SettingsStore::kFileName) + ".tmp-"; }

} // namespace

SettingsStore::SettingsStore(std::filesystem::path directory)
    : directory_(std::move(directory)), file_(directory_ / kFileName) {
    std::error_code ec;
    fs::create_directories(directory_, ec); // a failure shows up on the first write
    removeStaleTempFiles();
    load();
}

// Empty or relative environment values are skipped, then the user database is asked for the home
// folder. The strings in its entry point into buffer, which must outlive their use.
std::filesystem::path SettingsStore::defaultDirectory() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "morva";
    if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
        return fs::path(home) / ".config" / "morva";
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        fs::path(found->pw_dir).is_absolute())
        return fs::path(found->pw_dir) / ".config" / "morva";
    throw std::runtime_error("No folder for the settings: neither XDG_CONFIG_HOME nor HOME is set");
}

int SettingsStore::get(const std::string& key) const { return get(key, 0); }

// A bad key throws even though a fallback was given; the fallback covers only valid keys that are
// absent.
int SettingsStore::get(const std::string& key, int fallback) const {
    checkKey(key);
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::has(const std::string& key) const {
    checkKey(key);
    return values_.count(key) != 0;
}

void SettingsStore::set(const std::string& key, int value) {
    checkKey(key);
    if (const auto it = values_.find(key); it != values_.end() && it->second == value) return;
    // The change goes into a copy, so an exception from writeFile skips the assignment and leaves
    // values_ untouched.
    auto next = values_;
    next[key] = value;
    writeFile(next);
    values_ = std::move(next);
}

void SettingsStore::load() {
    std::string reason;
    try {
        if (auto parsed = parseSettings(readRegularFile(file_, kMaxFileSize), reason)) {
            values_ = std::move(*parsed);
            return;
        }
    } catch (const FileReadError& e) {
        // No file yet is the normal first start: the map stays empty and nothing is reported.
        if (e.missing()) return;
        reason = e.reason();
    }

    // Damaged or unreadable: keep it for the player (or a bug report) under a
    // name no earlier copy has, and start from defaults.
    const std::string base = file_.filename().string() + ".damaged-" + timestamp();
    int err = 0;
    // The first try uses the plain name, later ones add -2, -3 and so on while the name is taken.
    // Any other error ends the loop, and so does running out of numbers, with err still EEXIST.
    for (int n = 1; n <= 1000; ++n) {
        const fs::path copy = directory_ / (n == 1 ? base : base + "-" + std::to_string(n));
        err = renameNoReplace(file_, copy);
        if (err == EEXIST) continue;
        if (err == 0) {
            syncDirectory(directory_);
            damagedCopy_ = copy;
            std::cerr << "morva: settings file " << file_.string() << " is damaged (" << reason << "); kept it as "
                      << copy.string() << " and started from defaults" << std::endl;
            return;
        }
        break;
    }
    writeBlocked_ = "damaged settings file " + file_.string() + " could not be moved aside: " + errnoText(err);
    std::cerr << "morva: settings file " << file_.string() << " is damaged (" << reason
              << ") and could not be moved aside (" << errnoText(err)
              << "); started from defaults and left it untouched, so settings will not be saved" << std::endl;
}

void SettingsStore::removeStaleTempFiles() const {
    // A write killed half-way leaves its temp file behind; its writer is gone.
    std::error_code ec;
    fs::directory_iterator it(directory_, ec);
    if (ec) return;
    const std::string prefix = tempPrefix();
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        char* end = nullptr;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        // Takes the process id out of names such as settings.json.tmp-4242-0. Zero and negative
        // numbers are skipped because kill would read them as process groups.
        if (end == rest.c_str() || *end != '-' || pid <= 0) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. Just ESRCH proves
        // it gone; EPERM means it runs under another user, so its file stays.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

void SettingsStore::writeFile(const std::map<std::string, int>& values) {
    if (writeBlocked_) throw StoreError(*writeBlocked_);
    const FileWriteSection writing; // a stop signal waits for it

    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) throw StoreError("cannot create folder " + directory_.string() + ": " + ec.message());

    const std::string text = serialise(values);
    // The temp file sits in the same folder because rename cannot cross filesystems. Process id
    // and counter keep names apart between processes and between writes.
    const fs::path temp =
        directory_ / (tempPrefix() + std::to_string(::getpid()) + "-" + std::to_string(tempCounter_++));

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw StoreError("cannot create " + temp.string() + ": " + errnoText(errno));

    // Always throws, so the code after a failed step never runs. The caller passes open as false
    // once close has been called, since the descriptor must not be closed twice.
    auto fail = [&](const std::string& what, int err, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        throw StoreError(what + ": " + errnoText(err));
    };

    std::size_t done = 0;
    while (done < text.size()) {
        // write may accept only part of the text, so the loop goes on from done.
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            fail("cannot write " + temp.string(), errno, true);
        }
        done += static_cast<std::size_t>(wrote);
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0) fail("cannot flush " + temp.string(), errno, true);
    if (::close(fd) != 0) fail("cannot close " + temp.string(), errno, false);
    if (::rename(temp.c_str(), file_.c_str()) != 0) fail("cannot replace " + file_.string(), errno, false);
    // The new file is in place; without this its name may not survive a power cut.
    if (const int err = syncDirectory(directory_); err != 0)
        throw StoreError("cannot flush folder " + directory_.string() + ": " + errnoText(err));
}

} // namespace morva
