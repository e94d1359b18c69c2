/*
 * Turns a JSON document into text with a fixed layout, and numbers, vectors and colours into JSON
 * rounded to three decimals. writeJson starts the recursive write at indent 0; write breaks
 * objects over lines, asks flat whether a list fits on one line, and hands numbers to number. The
 * text is appended to a single string passed down the recursion.
 */
#include "housegen/Json.h"

#include <cmath>
#include <cstdio>

namespace morva::housegen {

// 1.23456 becomes 1.235. A tiny negative such as -0.0004 rounds to -0.0, which compares equal to
// 0.0 and so is replaced by it.
double round3(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r; // no "-0"
}

Json vec(V3 v) { return Json::array({round3(v.x), round3(v.y), round3(v.z)}); }
Json vec(double x, double y, double z) { return vec(V3{x, y, z}); }
Json color(Color c) {
    // Full opacity is left out, so an opaque colour has three entries and a see-through one four.
    if (c.a >= 1.0) return Json::array({round3(c.r), round3(c.g), round3(c.b)});
    return Json::array({round3(c.r), round3(c.g), round3(c.b), round3(c.a)});
}

namespace {

std::string number(const Json& j) {
    if (j.is_number_integer()) return j.dump();
    const double v = round3(j.get<double>());
    char buf[64];
    // Whole values lose their decimal point: 2.0004 has already been rounded to 2 and is written
    // as "2". Others lose their trailing zeros: 2.5 goes from "2.500" to "2.5".
    if (std::abs(v - std::round(v)) < 1e-9 && std::abs(v) < 1e12) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.3f", v);
        std::string s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        return s;
    }
    return buf;
}

bool scalar(const Json& j) { return !j.is_object() && !j.is_array(); }

bool flat(const Json& j) {
    // A list of scalars, or a list of short lists of scalars (vertices).
    if (!j.is_array()) return false;
    for (const Json& e : j) {
        if (scalar(e)) continue;
        // Up to four entries covers points and colours; one longer inner list puts the whole outer
        // list on separate lines.
        if (!e.is_array() || e.size() > 4) return false;
        for (const Json& x : e)
            if (!scalar(x)) return false;
    }
    return true;
}

void write(const Json& j, std::string& out, int indent) {
    auto pad = [&](int n) { out.append(static_cast<size_t>(n) * 2, ' '); };
    if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            pad(indent + 1);
            // Dumping the key as a JSON string adds the quotes and escapes.
            out += Json(it.key()).dump();
            out += ": ";
            write(it.value(), out, indent + 1);
            if (i + 1 < j.size()) out += ",";
            out += "\n";
        }
        pad(indent);
        out += "}";
    } else if (j.is_array()) {
        if (j.empty()) {
            out += "[]";
            return;
        }
        if (flat(j)) {
            out += "[";
            for (size_t i = 0; i < j.size(); ++i) {
                if (i) out += ", ";
                // Inner lists of a flat list hold only scalars, so they are flat too and no line
                // break can appear here.
                write(j[i], out, indent);
            }
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            pad(indent + 1);
            write(j[i], out, indent + 1);
            if (i + 1 < j.size()) out += ",";
            out += "\n";
        }
        pad(indent);
        out += "]";
    } else if (j.is_number()) {
        out += number(j);
    } else {
        out += j.dump();
    }
}

} // namespace

std::string writeJson(const Json& doc) {
    std::string out;
    write(doc, out, 0);
    out += "\n";
    return out;
}

} // namespace morva::housegen
