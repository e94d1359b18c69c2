/*
 * Parses animation curves and events from text and samples curves at a given time.
 * parseClipCurve() first lets resolveProperty() fix the target, the floats per key and the
 * interpolation, then reads keys with KeyReader and stores them through appendValue(), which
 * depends on those settings. A curve keeps one entry per key in times, ascending, and dims floats
 * per key in one flat values array; sample() relies on both. The list traits parse whole lists
 * line by line and keep the original text for writing back.
 */
#include "platform/anim/ClipData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/anim/TextParse.h"

namespace morva {

namespace {

using animtext::fail;
using animtext::trim;

// Empty pieces are kept, so "a..b" gives "a", "" and "b". The result has at least one element,
// which makes parts[0] valid for callers.
std::vector<std::string> splitDots(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t d = s.find('.', start);
        out.push_back(s.substr(start, d == std::string::npos ? std::string::npos : d - start));
        if (d == std::string::npos) break;
        start = d + 1;
    }
    return out;
}

int axisIndex(const std::string& a) {
    if (a == "x") return 0;
    if (a == "y") return 1;
    if (a == "z") return 2;
    return -1;
}

// The order matches the [r, g, b, a] order in which a colour key stores its floats; -1 means no
// such channel.
int colourIndex(const std::string& a) {
    if (a == "r") return 0;
    if (a == "g") return 1;
    if (a == "b") return 2;
    if (a == "a") return 3;
    return -1;
}

const char* kPropertyHelp =
    "a clip animates localPosition, localRotation, localEulerAngles, localScale (each also by .x/.y/.z "
    "except localRotation), active, Component.enabled or Component.field";

// Fills in what the property part of a curve names.
void resolveProperty(const std::string& text, const std::string& prop, ClipCurve& c) {
    // "localPosition" sets dims to 3, and "localPosition.y" sets dims to 1 and channel to 1. The
    // branches for flags and single numbers leave dims as ClipCurve sets it, which must be 1
    // because appendValue() adds one float for them.
    if (prop.empty()) fail(text, "no property before ':' (" + std::string(kPropertyHelp) + ")");
    const auto parts = splitDots(prop);
    const std::string& base = parts[0];
    auto transformVector = [&](CurveProperty p) {
        c.property = p;
        if (parts.size() == 1) {
            c.dims = 3;
        } else if (parts.size() == 2 && axisIndex(parts[1]) >= 0) {
            c.channel = axisIndex(parts[1]);
            c.dims = 1;
        } else {
            fail(text, "unknown property \"" + prop + "\": " + base + " takes .x, .y or .z");
        }
    };
    if (base == "localPosition") return transformVector(CurveProperty::Position);
    if (base == "localEulerAngles") return transformVector(CurveProperty::Euler);
    if (base == "localScale") return transformVector(CurveProperty::Scale);
    // A rotation is stored as a quaternion and blended as a whole, so one axis of it cannot be
    // animated alone.
    if (base == "localRotation") {
        if (parts.size() != 1)
            fail(text, "unknown property \"" + prop + "\": animate one axis with localEulerAngles." + parts.back());
        c.property = CurveProperty::Rotation;
        c.dims = 4;
        c.interp = CurveInterp::Slerp;
        return;
    }
    if (base == "active") {
        if (parts.size() != 1) fail(text, "unknown property \"" + prop + "\"");
        c.property = CurveProperty::Active;
        // A flag has nothing between true and false, so it holds each key until the next one.
        c.interp = CurveInterp::Step;
        return;
    }
    // What is left must be a component type followed by a field, so a single word cannot be valid
    // from here on.
    if (parts.size() < 2) fail(text, "unknown property \"" + prop + "\" (" + kPropertyHelp + ")");
    const TypeInfo* type = Registry::global().find(base);
    if (!type) fail(text, "unknown property \"" + prop + "\": no component type \"" + base + "\"");
    c.component = base;
    // A type with a reflected field of its own called "enabled" skips this branch and is animated
    // through that field.
    if (parts[1] == "enabled" && parts.size() == 2 && !type->field("enabled")) {
        c.property = CurveProperty::Enabled;
        c.interp = CurveInterp::Step;
        return;
    }
    const FieldInfo* f = type->field(parts[1]);
    if (!f) fail(text, "unknown property \"" + prop + "\": " + base + " has no field \"" + parts[1] + "\"");
    if (!f->set) fail(text, "unknown property \"" + prop + "\": " + base + "." + parts[1] + " is read-only");
    c.property = CurveProperty::Field;
    c.field = parts[1];
    c.fieldKind = f->kind;
    // Refuses a third part such as ".x" on a field that holds a single value.
    auto scalarOnly = [&] {
        if (parts.size() != 2)
            fail(text, "unknown property \"" + prop + "\": a " + fieldKindName(f->kind) + " field has no channels");
    };
    switch (f->kind) {
        case FieldKind::Float: scalarOnly(); return;
        case FieldKind::Int:
            scalarOnly();
            // Blending would give fractions between keys, which an int field cannot hold.
            c.interp = CurveInterp::Step;
            return;
        case FieldKind::Bool:
            scalarOnly();
            c.interp = CurveInterp::Step;
            return;
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Color: {
            const int n = f->kind == FieldKind::Vec2 ? 2 : f->kind == FieldKind::Vec3 ? 3 : 4;
            if (parts.size() == 2) {
                c.dims = n;
                return;
            }
            // Two parts were handled above, so a count other than three gives -1 and fails below.
            const int ch =
                parts.size() == 3 ? (f->kind == FieldKind::Color ? colourIndex(parts[2]) : axisIndex(parts[2])) : -1;
            // The upper bound matters for a Vec2: axisIndex() gives 2 for "z", which is a valid
            // axis but not below n = 2.
            if (ch < 0 || ch >= n)
                fail(text, "unknown property \"" + prop + "\": " + base + "." + parts[1] + " takes " +
                               (f->kind == FieldKind::Color ? ".r, .g, .b or .a"
                                : n == 2                    ? ".x or .y"
                                                            : ".x, .y or .z"));
            c.channel = ch;
            c.dims = 1;
            return;
        }
        default:
            fail(text, "unknown property \"" + prop + "\": " + base + "." + parts[1] + " is a " +
                           fieldKindName(f->kind) + " field; clips animate numbers, flags, vectors and colours");
    }
}

// Reads the keys part: "0=[0,0,0] 1=[0,90,0]" or "0=1, 0.5=0".
class KeyReader {
public:
    // Keeps references to both strings, so they must outlive the reader. text is the full line for
    // messages, keys the part that is read.
    KeyReader(const std::string& text, const std::string& keys) : text_(text), s_(keys) {}

    // Also moves past the separators, so after a false result the reader stands at the start of
    // the next key.
    bool atEnd() {
        skipSeparators();
        return i_ >= s_.size();
    }
    void skipSpace() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Keys may be parted by spaces, commas, semicolons or any mix, so "0=1, 0.5=0" and "0=1 0.5=0"
    // read alike.
    void skipSeparators() {
        while (i_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[i_])) || s_[i_] == ',' || s_[i_] == ';'))
            ++i_;
    }
    // Skips whitespace but leaves the character itself unread; the caller has to step over it.
    bool peek(char ch) {
        skipSpace();
        return i_ < s_.size() && s_[i_] == ch;
    }
    void expect(char ch, const std::string& what) {
        skipSpace();
        if (i_ >= s_.size() || s_[i_] != ch)
            fail(text_, "key " + std::to_string(keyNo_) + ": expected " + what + near());
        ++i_;
    }
    // strtof reads straight from the string's buffer and stops at the first character that does
    // not fit, such as the '=' after a time. i_ moves only once the number is accepted, so near()
    // quotes the text that failed.
    float number(const std::string& what) {
        skipSpace();
        const char* start = s_.c_str() + i_;
        char* end = nullptr;
        const float v = std::strtof(start, &end);
        if (end == start) fail(text_, "key " + std::to_string(keyNo_) + ": expected " + what + near());
        if (!std::isfinite(v)) fail(text_, "key " + std::to_string(keyNo_) + ": " + what + " is not a finite number");
        i_ += static_cast<size_t>(end - start);
        return v;
    }
    // A value: a number, true/false, or a bracketed list of numbers.
    struct Raw {
        // A flag is held as 1 or 0 in numbers[0], so Number and Flag both have exactly one entry
        // and only kind tells them apart.
        enum { Number, Flag, List } kind = Number;
        std::vector<float> numbers;
    };
    // "[0, 90, 0]" gives a List of 0, 90 and 0, "true" a Flag holding 1, and "2.5" a Number.
    Raw value() {
        skipSpace();
        Raw r;
        if (i_ < s_.size() && s_[i_] == '[') {
            ++i_;
            r.kind = Raw::List;
            if (peek(']')) fail(text_, "key " + std::to_string(keyNo_) + ": empty list");
            for (;;) {
                r.numbers.push_back(number("a number in the list"));
                // After a comma the loop demands another number, so a trailing comma as in "[1,
                // 2,]" is an error.
                if (peek(',')) {
                    ++i_;
                    continue;
                }
                expect(']', "',' or ']'");
                break;
            }
            return r;
        }
        for (const char* word : {"true", "false"}) {
            const size_t n = std::char_traits<char>::length(word);
            // The character after the word must not be a letter or digit. "true1" is thus no flag;
            // it falls through to number(), which refuses it.
            if (s_.compare(i_, n, word) == 0 &&
                (i_ + n == s_.size() || !std::isalnum(static_cast<unsigned char>(s_[i_ + n])))) {
                i_ += n;
                r.kind = Raw::Flag;
                r.numbers.push_back(word[0] == 't' ? 1.0f : 0.0f);
                return r;
            }
        }
        r.numbers.push_back(number("a value"));
        return r;
    }
    // The count serves error messages only, so it is raised after a key is fully stored and an
    // error in that key still names it.
    void nextKey() { ++keyNo_; }
    int keyNo() const { return keyNo_; }

private:
    std::string near() const {
        if (i_ >= s_.size()) return " at the end";
        return " at \"" + s_.substr(i_, 12) + "\"";
    }
    const std::string& text_;
    const std::string& s_;
    size_t i_ = 0;
    int keyNo_ = 1;
};

// Adds exactly c.dims floats or fails. A wrong count would shift every later key, because sample()
// finds key k at k * dims.
void appendValue(const std::string& text, const ClipCurve& c, const KeyReader::Raw& r, int keyNo,
                 std::vector<float>& out) {
    const std::string where = "key " + std::to_string(keyNo) + ": ";
    const bool flagProperty = c.property == CurveProperty::Active || c.property == CurveProperty::Enabled ||
                              (c.property == CurveProperty::Field && c.fieldKind == FieldKind::Bool);
    if (flagProperty) {
        if (r.kind != KeyReader::Raw::Flag) fail(text, where + "expected true or false");
        out.push_back(r.numbers[0]);
        return;
    }
    if (r.kind == KeyReader::Raw::Flag) fail(text, where + "true/false fits only active, enabled and bool fields");
    if (c.property == CurveProperty::Rotation) {
        if (r.kind != KeyReader::Raw::List || (r.numbers.size() != 3 && r.numbers.size() != 4))
            fail(text, where + "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
        // Three numbers are Euler angles and four a quaternion. Quat takes w first, while the text
        // and the stored floats have it last, hence the changed order.
        Quat q = r.numbers.size() == 3 ? quatFromEuler({r.numbers[0], r.numbers[1], r.numbers[2]})
                                       : Quat(r.numbers[3], r.numbers[0], r.numbers[1], r.numbers[2]);
        const float len = glm::length(q);
        // Written as a negated comparison so that a NaN length fails too. Other lengths are scaled
        // to 1: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
        if (!(len > 1e-6f)) fail(text, where + "a zero quaternion is no rotation");
        q /= len;
        out.insert(out.end(), {q.x, q.y, q.z, q.w});
        return;
    }
    if (c.dims == 1) {
        if (r.kind != KeyReader::Raw::Number) fail(text, where + "expected a number");
        // Ints are read as floats, so 3.0 is accepted and 3.5 is not.
        if (c.property == CurveProperty::Field && c.fieldKind == FieldKind::Int &&
            r.numbers[0] != std::round(r.numbers[0]))
            fail(text, where + "expected a whole number for an int field");
        out.push_back(r.numbers[0]);
        return;
    }
    // One number scales all axes alike: "1=2" stores 2, 2, 2 for the key at time 1.
    if (c.property == CurveProperty::Scale && r.kind == KeyReader::Raw::Number) {
        out.insert(out.end(), {r.numbers[0], r.numbers[0], r.numbers[0]});
        return;
    }
    const bool colour = c.property == CurveProperty::Field && c.fieldKind == FieldKind::Color;
    // A colour written with three numbers gets an alpha of 1.
    if (r.kind == KeyReader::Raw::List && colour && r.numbers.size() == 3) {
        out.insert(out.end(), {r.numbers[0], r.numbers[1], r.numbers[2], 1.0f});
        return;
    }
    // Single values and rotations have returned already, so dims is 2, 3 or 4 here. The first two
    // entries of shapes only fill up the index.
    if (r.kind != KeyReader::Raw::List || static_cast<int>(r.numbers.size()) != c.dims) {
        static const char* shapes[] = {"", "", "[x, y]", "[x, y, z]", "[r, g, b, a]"};
        fail(text, where + "expected " + shapes[c.dims]);
    }
    out.insert(out.end(), r.numbers.begin(), r.numbers.end());
}

} // namespace

// A positive length wins even when keys or events lie beyond it. Otherwise the latest time counts:
// curves ending at 1.5 with an event at 2 give 2, and a clip with neither gives 0.
float AnimationClipData::effectiveLength() const {
    if (length > 0) return length;
    float l = 0;
    for (const auto& c : curves) l = std::max(l, c.lastTime());
    for (const auto& e : events) l = std::max(l, e.time);
    return l;
}

// out must have room for dims floats. With no keys it is left untouched, so the caller's previous
// contents remain.
void ClipCurve::sample(float t, float* out) const {
    const size_t n = times.size();
    if (n == 0) return;
    const size_t d = static_cast<size_t>(dims);
    // First key after t: the segment is [hi-1, hi].
    const size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    // Times before the first key give the first value and times from the last key on give the
    // last, without extrapolation. With keys at 0, 1 and 2, t = 1 makes hi = 2, so a step curve
    // takes the key at 1.
    if (hi == 0 || hi == n || interp == CurveInterp::Step) {
        const size_t k = hi == 0 ? 0 : hi - 1;
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(k * d), d, out);
        return;
    }
    const size_t lo = hi - 1;
    const float span = times[hi] - times[lo];
    // As times ascend, t lies at or after times[lo] and before times[hi], so the span is normally
    // positive; the test keeps a zero span from dividing.
    const float f = span > 0 ? (t - times[lo]) / span : 1.0f;
    const float* a = values.data() + lo * d;
    const float* b = values.data() + hi * d;
    if (interp == CurveInterp::Slerp) {
        // The stored order is x, y, z, w but the constructor wants w first. The result is
        // normalized so that rounding cannot leave it off unit length.
        const Quat qa(a[3], a[0], a[1], a[2]);
        const Quat qb(b[3], b[0], b[1], b[2]);
        const Quat q = glm::normalize(glm::slerp(qa, qb, f));
        out[0] = q.x;
        out[1] = q.y;
        out[2] = q.z;
        out[3] = q.w;
        return;
    }
    // Halfway between keys of 1 and 3, f is 0.5 and the result is 1 + 2 * 0.5 = 2.
    for (size_t i = 0; i < d; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
}

// "Arm/Hand/localPosition.y: 0=1 1=3" gives the path Arm/Hand, the Position property on channel 1,
// the times 0 and 1 and the values 1 and 3.
ClipCurve parseClipCurve(const std::string& rawText) {
    const std::string text = trim(rawText);
    ClipCurve c;
    c.source = text;
    const size_t colon = text.find(':');
    if (colon == std::string::npos) fail(text, "expected \"[child/path/]property: time=value time=value ...\"");
    const std::string head = trim(text.substr(0, colon));
    // The last slash is the split, since the child path may hold slashes itself while the property
    // has none.
    const size_t slash = head.rfind('/');
    if (slash != std::string::npos) {
        c.path = head.substr(0, slash);
        if (c.path.empty() || c.path.front() == '/' || c.path.find("//") != std::string::npos)
            fail(text, "bad child path \"" + c.path + "\"");
    }
    resolveProperty(text, slash == std::string::npos ? head : head.substr(slash + 1), c);

    const std::string keys = text.substr(colon + 1);
    KeyReader r(text, keys);
    while (!r.atEnd()) {
        const float t = r.number("a key time");
        if (t < 0) fail(text, "key " + std::to_string(r.keyNo()) + ": time " + std::to_string(t) + " is negative");
        // Equal times are allowed and make a jump: upper_bound() in sample() passes both keys, so
        // from that time on the later one counts.
        if (!c.times.empty() && t < c.times.back())
            fail(text, "key " + std::to_string(r.keyNo()) + ": keys must be in time order (" + Value(t).toString() +
                           " comes after " + Value(c.times.back()).toString() + ")");
        r.expect('=', "'=' after the key time");
        const auto raw = r.value();
        // The time and its values are added as a pair. If appendValue() throws, the half-filled
        // curve is dropped along with this call.
        c.times.push_back(t);
        appendValue(text, c, raw, r.keyNo(), c.values);
        r.nextKey();
    }
    if (c.times.empty()) fail(text, "a curve needs at least one key (time=value)");
    return c;
}

ClipEvent parseClipEvent(const std::string& rawText) {
    const std::string text = trim(rawText);
    const size_t at = text.find('@');
    if (at == std::string::npos) fail(text, "expected \"function@time\"");
    ClipEvent e;
    e.function = trim(text.substr(0, at));
    // An operation name must not begin with a digit, so "2hit@1" is refused.
    const bool identifier = !e.function.empty() && !std::isdigit(static_cast<unsigned char>(e.function[0])) &&
                            std::all_of(e.function.begin(), e.function.end(), [](char ch) {
                                return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
                            });
    if (!identifier) fail(text, "\"" + e.function + "\" is not an operation name");
    const std::string t = trim(text.substr(at + 1));
    char* end = nullptr;
    e.time = std::strtof(t.c_str(), &end);
    // The entire text after '@' must be the number: in "0.5s" strtof stops at the s and the event
    // fails.
    if (t.empty() || end != t.c_str() + t.size() || !std::isfinite(e.time) || e.time < 0)
        fail(text, "the event time must be a number of seconds, 0 or more");
    return e;
}

std::vector<std::string> stringsOf(const Value& v) {
    std::vector<std::string> out;
    // A None value reads as an empty list and not as an error.
    if (v.isNone()) return out;
    for (const auto& e : v.as<ValueList>()) out.push_back(e.as<std::string>());
    return out;
}

Value valueOfStrings(const std::vector<std::string>& lines) {
    ValueList out;
    for (const auto& l : lines) out.push_back(l);
    return out;
}

// Returns the lines as read, so saving does not reformat what was written.
Value FieldTraits<ClipCurveList>::to(const ClipCurveList& l) { return valueOfStrings(l.lines); }

// Stops at the first bad curve and throws for the whole list, with the position counted from 1 in
// front of the parser's message.
ClipCurveList FieldTraits<ClipCurveList>::from(const Value& v) {
    ClipCurveList l;
    l.lines = stringsOf(v);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        try {
            l.curves.push_back(parseClipCurve(l.lines[i]));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("curve " + std::to_string(i + 1) + " " + e.what());
        }
    }
    return l;
}

Value FieldTraits<ClipEventList>::to(const ClipEventList& l) { return valueOfStrings(l.lines); }

// Works like the curve list. Events keep the order in which they are written; nothing here sorts
// them by time.
ClipEventList FieldTraits<ClipEventList>::from(const Value& v) {
    ClipEventList l;
    l.lines = stringsOf(v);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        try {
            l.events.push_back(parseClipEvent(l.lines[i]));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("event " + std::to_string(i + 1) + " " + e.what());
        }
    }
    return l;
}

} // namespace morva
