#pragma once
#include <cctype>
#include <stdexcept>
#include <string>

// Small helpers of the clip and animator text readers ("localPosition.y: 0=0 1=2").
namespace morva::animtext {

[[noreturn]] inline void fail(const std::string& text, const std::string& what) {
    throw std::invalid_argument("\"" + text + "\": " + what);
}

inline std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

} // namespace morva::animtext
