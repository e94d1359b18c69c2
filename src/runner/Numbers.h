#pragma once
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace morva {

// Numbers typed by a person on the command line or in a script. Whole numbers
// are read as integers (no "1e3", no "1.5"), so a count or a seed is never a
// rounded or wrapped float; reals must be finite. nullopt means "not that kind
// of number" or "outside the type's range".

template <class Int> std::optional<Int> parseWhole(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    Int n{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

inline std::optional<double> parseReal(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return d;
}

} // namespace morva
