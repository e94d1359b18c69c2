#include "platform/app/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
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

AppServices::AppServices(Engine& engine, std::string packageId)
    : engine_(engine), packageId_(std::move(packageId)), recordOnly_(engine.options().headless) {}

AppServices::~AppServices() { reap(false); }

bool AppServices::openUrl(const std::string& url) {
    std::string why;
    if (!isOpenableUrl(url, &why)) {
        std::fprintf(stderr, "morva: not opening \"%s\": %s\n", printable(url).c_str(), why.c_str());
        return false;
    }
    opened_.push_back(url);
    if (recordOnly_) return true;

    std::string program = opener_, arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        std::fprintf(stderr, "morva: could not start %s: %s\n", program.c_str(), std::strerror(rc));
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
    std::erase_if(children_, [wait](int pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, wait ? 0 : WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

} // namespace morva
