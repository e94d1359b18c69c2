#pragma once
#include <string>

namespace morva {

// Which addresses the game may hand to the system: web pages (http, https)
// and store pages ("market://", "itms-apps://"), plain ASCII without spaces,
// control characters or shell quoting characters. `why` gets the reason for
// a refusal.
bool isOpenableUrl(const std::string& url, std::string* why = nullptr);

} // namespace morva
