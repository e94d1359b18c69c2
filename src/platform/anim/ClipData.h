#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace morva {

// What a clip does when its time runs past its length.
enum class WrapMode { Once, Loop, PingPong, ClampForever };
template <> struct EnumNames<WrapMode> {
    static std::vector<std::string> names() { return {"once", "loop", "pingpong", "clamp"}; }
};

// Which value of the target a curve drives.
enum class CurveProperty { Position, Rotation, Euler, Scale, Active, Field, Enabled };

// How values between two keys are found.
enum class CurveInterp { Linear, Step, Slerp };

// One keyframed curve: "[child/path/]property: time=value time=value ...".
struct ClipCurve {
    std::string source; // the text it was read from, for messages
    std::string path;   // child path from the animated object; empty: the object itself
    CurveProperty property = CurveProperty::Position;
    int channel = -1;      // -1: every channel of the value; else the one channel written
    std::string component; // Field and Enabled: the component type
    std::string field;     // Field: the reflected field name
    FieldKind fieldKind = FieldKind::Float;
    int dims = 1; // numbers per key
    CurveInterp interp = CurveInterp::Linear;
    std::vector<float> times;
    std::vector<float> values; // dims per key; rotations are stored as quaternions x, y, z, w

    float lastTime() const { return times.empty() ? 0.0f : times.back(); }
    // Writes dims numbers for time t (clamped to the key range) into out.
    void sample(float t, float* out) const;
};

// "function@time": calls a reflected operation of the object's behaviours.
struct ClipEvent {
    std::string function;
    float time = 0;
};

// A named clip: its curves, events, length and wrap mode. Shared read-only
// between the players that use it.
struct AnimationClipData {
    std::string name;
    float length = 0; // 0 in a definition means "up to the last key"
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;

    // The length the clip plays for: the given one, or the last key or event time.
    float effectiveLength() const;
};

using ClipDataPtr = std::shared_ptr<const AnimationClipData>;

// Parsers for the scene-file notation; they throw std::invalid_argument with a
// message that quotes the text and says what is wrong.
ClipCurve parseClipCurve(const std::string& text);
ClipEvent parseClipEvent(const std::string& text);

// A curve or event list as a reflected field: the scene writes a list of
// strings, each checked as it is read so a bad key is a load error.
struct ClipCurveList {
    std::vector<std::string> lines;
    std::vector<ClipCurve> curves;
};
struct ClipEventList {
    std::vector<std::string> lines;
    std::vector<ClipEvent> events;
};

template <> struct FieldTraits<ClipCurveList> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind elementKind = FieldKind::String;
    static Value to(const ClipCurveList& l);
    static ClipCurveList from(const Value& v);
};
template <> struct FieldTraits<ClipEventList> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind elementKind = FieldKind::String;
    static Value to(const ClipEventList& l);
    static ClipEventList from(const Value& v);
};

// Strings of a list-of-strings Value (the scene loader and console give these).
std::vector<std::string> stringsOf(const Value& v);
Value valueOfStrings(const std::vector<std::string>& lines);

} // namespace morva
