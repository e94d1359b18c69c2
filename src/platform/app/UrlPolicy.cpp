/*
 * Decides whether an address may be opened by checking its length, then each byte, then the
 * scheme, and last the host part up to the first '/', '?' or '#'. Each refusal goes through
 * refuse, which fills in the reason if the caller wants one; on success `why` is left as it was.
 */
#include "platform/app/UrlPolicy.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace morva {

namespace {

constexpr size_t kMaxUrlLength = 2048;
constexpr const char* kSchemes[] = {"http://", "https://", "market://", "itms-apps://"};
// The opener is a shell script on most desktops; nothing that quotes,
// substitutes or chains commands gets near it.
constexpr const char* kShellCharacters = "`$;|<>\\\"'";

bool refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

} // namespace

bool isOpenableUrl(const std::string& url, std::string* why) {
    if (url.empty()) return refuse(why, "empty address");
    if (url.size() > kMaxUrlLength) return refuse(why, "address too long");
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return refuse(why, "spaces or control characters in the address");
        if (c >= 0x80) return refuse(why, "characters outside ASCII in the address (percent-encode them)");
        // strchr would also match a zero byte, against the terminator of the list, but the first
        // check has refused that already.
        if (std::strchr(kShellCharacters, c)) return refuse(why, "shell quoting characters in the address");
    }
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* scheme : kSchemes) {
        const size_t n = std::strlen(scheme);
        if (lower.compare(0, n, scheme) != 0) continue;
        if (lower.size() == n || lower[n] == '/') return refuse(why, "address without a host or page");
        // A host such as "-oProxyCommand=..." reads as an option to the
        // program the opener hands the address to.
        const size_t authorityEnd = lower.find_first_of("/?#", n);
        const std::string authority =
            lower.substr(n, authorityEnd == std::string::npos ? std::string::npos : authorityEnd - n);
        const size_t at = authority.rfind('@');
        const std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
        if (host.empty()) return refuse(why, "address without a host or page");
        if (host[0] == '-') return refuse(why, "address whose host begins with '-'");
        return true;
    }
    return refuse(why, "only http, https and store addresses are opened");
}

} // namespace morva
