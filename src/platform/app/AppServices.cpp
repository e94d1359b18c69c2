/*
 * Keeps a checked package id and hands addresses to a desktop opener run as a child process.
 * openUrl asks isOpenableUrl first, logs the address in opened_ and, unless it only records,
 * spawns the opener and keeps its pid in children_. endFrame and the destructor collect exited
 * children through reap, which counts the ones that failed.
 */
#include "platform/app/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/app/UrlPolicy.h"
#include "platform/core/Engine.h"

extern char** environ;

namespace morva {

namespace {
// Only printable characters of a refused address reach the terminal.
std::string printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    return s.size() > 200 ? out + "..." : out;
}
} // namespace

bool AppServices::isValidPackageId(const std::string& id) {
    // It ends up in store addresses, so only the plain reverse-domain form.
    if (id.empty() || id.size() > 255 || id.front() == '.' || id.back() == '.') return false;
    char prev = 0;
    for (unsigned char c : id) {
        // Catches an empty part: "com..game" fails at its second dot. An id without a dot passes.
        if (c == '.' && prev == '.') return false;
        if (c != '.' && c != '_' && !std::isalnum(c)) return false;
        prev = static_cast<char>(c);
    }
    return true;
}

std::string AppServices::configuredPackageId() {
    const char* env = std::getenv(kPackageIdVariable);
    if (!env || !*env) return kDefaultPackageId;
    if (isValidPackageId(env)) return env;
    std::fprintf(stderr, "morva: %s=\"%s\" is not a package id; using %s\n", kPackageIdVariable, printable(env).c_str(),
                 kDefaultPackageId);
    return kDefaultPackageId;
}

AppServices::AppServices(Engine& engine, std::string packageId)
    : engine_(engine), packageId_(isValidPackageId(packageId) ? std::move(packageId) : std::string(kDefaultPackageId)),
      recordOnly_(engine.options().headless) {}

bool AppServices::setPackageId(std::string id) {
    if (!isValidPackageId(id)) return false;
    packageId_ = std::move(id);
    return true;
}

// An opener still running is left alone, so shutdown does not wait for it.
AppServices::~AppServices() { reap(false); }

bool AppServices::openUrl(const std::string& url) {
    std::string why;
    if (!isOpenableUrl(url, &why)) {
        std::fprintf(stderr, "morva: not opening \"%s\": %s\n", printable(url).c_str(), why.c_str());
        return false;
    }
    opened_.push_back(url);
    if (recordOnly_) return true;

    // posix_spawnp takes writable char pointers, so the program and the address are copied into
    // strings that live through the call.
    std::string program = opener_, arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        std::fprintf(stderr, "morva: could not start %s: %s\n", program.c_str(), std::strerror(rc));
        // Takes back the entry added above, so openedUrls() leaves out an address whose opener
        // never started.
        opened_.pop_back();
        return false;
    }
    children_.push_back(pid);
    return true;
}

void AppServices::quit() { engine_.quit(); }

void AppServices::endFrame() {
    if (!children_.empty()) reap(false);
}

void AppServices::reap(bool wait) {
    std::erase_if(children_, [this, wait](int pid) {
        int status = 0;
        // With WNOHANG a running child gives 0 and stays listed for a later frame.
        const pid_t r = waitpid(pid, &status, wait ? 0 : WNOHANG);
        // Death by a signal counts as a failure just like a nonzero exit code.
        if (r == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ++failedOpens_;
        // ECHILD means there is no such child left to wait for, so the pid is dropped instead of
        // being polled every frame.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

} // namespace morva
