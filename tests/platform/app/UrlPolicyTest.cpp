/*
 * Runs a table of addresses through isOpenableUrl, which answers yes or no and fills in a reason
 * when it refuses. The rows cover the scheme, the host, the characters and the length. Only a part
 * of each reason is compared, so the wording around it may change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/UrlPolicy.h"

namespace morva {
namespace {

// The scheme is matched without regard to case. The host is what follows a user part and '@', so a
// leading '-' is refused there too, while a path may begin with one, as in "/-page".
TEST(UrlPolicy, OnlyWebAndStoreAddressesPass) {
    struct Case {
        std::string url;
        bool ok;
        const char* reason; // part of the refusal text
    };
    const std::vector<Case> cases{
        {"http://morva.example.org", true, ""},
        {"https://morva.example.org/games?a=1&b=2#top", true, ""},
        {"HTTPS://Morva.Example.org/", true, ""},
        {"market://details?id=com.morva.game", true, ""},
        {"itms-apps://apps.example.org/app/id123", true, ""},
        {"https://example.org/a%20b", true, ""},
        {"", false, "empty"},
        {"file:///etc/passwd", false, "only http"},
        {"javascript:alert(1)", false, "only http"},
        {"ftp://example.org", false, "only http"},
        {"mailto:someone@example.org", false, "only http"},
        {"httpsx://example.org", false, "only http"},
        {"-https://example.org", false, "only http"}, // would read as an option
        {"https://", false, "without a host"},
        {"http://-oProxyCommand=x/", false, "begins with '-'"},
        {"https://user@-oProxyCommand=x/page", false, "begins with '-'"},
        {"https://x@/page", false, "without a host"},
        {"https://a-b.example.org/-page", true, ""},
        {"http:///etc/passwd", false, "without a host"},
        {"https://example.org/a b", false, "spaces"},
        {"https://example.org/\n", false, "control"},
        {"https://example.org/$(rm -rf ~)", false, "shell"},
        {"https://example.org/`id`", false, "shell"},
        {"https://example.org/;reboot", false, "shell"},
        {"https://example.org/\"x", false, "shell"},
        {"https://example.org/caf\xc3\xa9", false, "ASCII"},
        {"https://example.org/" + std::string(2100, 'a'), false, "too long"},
    };
    for (const Case& c : cases) {
        // Shortened so that the address of more than 2100 characters does not flood the failure
        // output.
        SCOPED_TRACE(c.url.substr(0, 60));
        std::string why;
        EXPECT_EQ(isOpenableUrl(c.url, &why), c.ok);
        // An accepted address must leave the reason empty.
        if (c.ok) EXPECT_TRUE(why.empty()) << why;
        else EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

} // namespace
} // namespace morva
