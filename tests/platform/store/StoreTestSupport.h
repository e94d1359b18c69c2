/*
 * Lets tests do things to a folder or a process that would otherwise outlast them. A scratch
 * folder regains its permissions before it is deleted, so a test may take them away and simply
 * return. A check that lowers limits or changes the user runs in a forked child, and its verdict
 * travels back through a pipe as plain text, where an empty string means success.
 */
#pragma once
// Helpers shared by the settings store tests: scratch folders, whole-file
// reads and writes, and running a check in a child process (optionally with
// root's powers dropped, so that folder permissions really apply).
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace morva::storetest {

namespace fs = std::filesystem;

// The root comes first, since a folder without read permission could not be listed. Each subfolder
// is opened up when the iterator reaches it, before the next increment descends into it. Symbolic
// links below the root are left alone.
inline void makeWritableTree(const fs::path& root) {
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    if (!fs::is_directory(root, ec) || fs::is_symlink(root, ec)) return;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

class TempDir {
public:
    TempDir() {
        // mkdtemp fills in the X's in place, so it needs a modifiable string, which afterwards
        // holds the real path.
        std::string pattern = (fs::temp_directory_path() / "morva-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // Permissions must be restored first, or remove_all could not empty a read-only folder. Errors
    // go into ec, because a destructor must not throw.
    ~TempDir() {
        makeWritableTree(path_);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other was still using
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write test file " + file.string());
}

// The order of the names is unspecified, so sort them before comparing more than one.
inline std::vector<std::string> entryNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
}

inline std::size_t countLines(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

constexpr const char* kSkipPrefix = "SKIP: ";

// Runs `check` in a forked child; returns its message ("" = passed). With
// `unprivileged`, a root parent's child first becomes "nobody", since root
// ignores the folder permissions some checks rely on.
inline std::string runInChild(const std::function<std::string()>& check, bool unprivileged = false) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        std::string message;
        // The group has to change first, because after setuid the process no longer has the right
        // to do it.
        if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            message = std::string(kSkipPrefix) + "cannot drop root privileges";
        } else {
            // An exception leaving here would unwind into the child's copy of the running test.
            try {
                message = check();
            } catch (const std::exception& e) {
                message = std::string("unexpected exception: ") + e.what();
            }
        }
        std::size_t done = 0;
        // A pipe may take only part of a long message, so the rest is sent in further rounds.
        while (done < message.size()) {
            const ssize_t n = ::write(fds[1], message.data() + done, message.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string message;
    char buffer[512];
    // Reads to the end before waiting for the child. Waiting first could block for ever, with the
    // child stuck on a full pipe. The end is seen only because the parent has closed its own
    // writing side.
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that crashed may have sent nothing, which would look like a pass, so the note makes
    // the message non-empty.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) message += " (child did not exit cleanly)";
    return message;
}

} // namespace morva::storetest
