/*
 * Turns the command line into an Options value and supplies the help text. parseOptions walks the
 * words once from left to right; a flag with a value takes the next word through the value helper,
 * which moves the loop index past it. Numbers go through whole or parseReal and folders through
 * folder, and a wrong one ends in bad, which throws with the flag's name in front. A flag given
 * twice keeps its last value, while --validate adds to its list.
 */
#include "runner/Options.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "runner/Numbers.h"
#include "runner/Script.h"

namespace morva {

namespace {

// Headless frame times outside this make either a frozen or a teleporting game.
constexpr double minDt = 1e-4;
constexpr double maxDt = 1.0;
constexpr int minScreen = 16;
constexpr int maxScreen = 8192;

// Being noreturn lets callers use a parsed value straight after the check, as whole does with *n.
[[noreturn]] void bad(const std::string& flag, const std::string& why) {
    throw std::invalid_argument(flag + ": " + why);
}

// A real that does not parse as Int gets its own message: "1.5" is reported as not a whole number
// in range, "abc" as not a number. An unsigned Int accepts no minus sign, so --seed -1 is refused
// and does not wrap round.
template <class Int> Int whole(const std::string& flag, const std::string& s, Int lo, Int hi) {
    const auto n = parseWhole<Int>(s);
    if (!n) {
        if (parseReal(s)) bad(flag, "not a whole number in range: " + s);
        bad(flag, "not a number: " + s);
    }
    if (*n < lo || *n > hi)
        bad(flag, s + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
    return *n;
}

// A folder flag naming a file (or a missing folder where one must exist) is
// a mistake to hear about, not a reason to quietly use the defaults.
void folder(const std::string& flag, const std::string& dir, bool mustExist) {
    // With an error code, status does not throw, so the complaint comes from bad in the usual
    // form. An existing path must be a directory, whatever mustExist says.
    std::error_code ec;
    const auto st = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(st) ? !std::filesystem::is_directory(st) : mustExist)
        bad(flag, (std::filesystem::exists(st) ? "not a folder: " : "no such folder: ") + dir);
}

} // namespace

const char* commandLineHelp() {
    return "morva [options]\n"
           "  (no options)           open the game window\n"
           "  --fullscreen           open the window full screen (F11 or Alt+Enter switch)\n"
           "  --no-vsync             do not wait for the display (no 60 fps cap)\n"
           "  --headless             run without window or sound, deterministically\n"
           "  --scene NAME|FILE      start on this scene instead of the splash\n"
           "  --script FILE          run an automation script (headless)\n"
           "  --frames N             run N frames, then exit\n"
           "  --screenshot FILE      write a PNG of the last frame (after --frames, or on close)\n"
           "  --render               render headless frames even without screenshots\n"
           "  --seed N               random seed, a whole number (default 1)\n"
           "  --dt SECONDS           headless frame time, 0.0001 to 1 (default 1/60)\n"
           "  --screen WxH           screen or window size in pixels (default 1280x720)\n"
           "  --settings-dir DIR     where the stored settings live\n"
           "  --assets DIR           an extra assets folder searched first\n"
           "  --trace                print script steps, failed calls and Morva's state changes\n"
           "  --verbose              print every failed behaviour call\n"
           "  --validate [FILE...]   check scene files (default: the game's scenes)\n"
           "  --help                 this text\n";
}

const char* usageText() {
    // Joined once and kept until the program ends, because the returned pointer refers to this
    // string's buffer.
    static const std::string text = std::string("usage: ") + commandLineHelp() +
                                    "\nscript commands (one a line, # starts a comment):\n" + scriptCommandsHelp();
    return text.c_str();
}

Options parseOptions(int argc, char** argv) {
    Options o;
    auto value = [&](int& i, const std::string& flag) -> std::string {
        if (i + 1 >= argc) bad(flag, "needs a value");
        std::string v = argv[++i];
        if (v.empty()) bad(flag, "needs a value"); // "" never means the default
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--no-vsync") o.vsync = false;
        else if (a == "--render") o.render = true;
        else if (a == "--trace") o.trace = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--scene") o.scene = value(i, a);
        else if (a == "--script") o.script = value(i, a);
        else if (a == "--screenshot") o.screenshot = value(i, a);
        else if (a == "--settings-dir") {
            o.settingsDir = value(i, a);
            folder(a, o.settingsDir, false); // created on first write
        } else if (a == "--assets") {
            o.assetsDir = value(i, a);
            folder(a, o.assetsDir, true);
        } else if (a == "--seed") {
            o.seed = whole<uint64_t>(a, value(i, a), 0, UINT64_MAX);
        } else if (a == "--frames") {
            o.frames = whole<long>(a, value(i, a), 0, LONG_MAX);
        } else if (a == "--dt") {
            const std::string s = value(i, a);
            const auto d = parseReal(s);
            if (!d) bad(a, "not a number: " + s);
            // Written as a negated range so that NaN, which fails both comparisons, is refused.
            // The double is tested because 0.0001 as a float lies slightly below minDt, and the
            // lowest allowed value would be turned away.
            if (!(*d >= minDt && *d <= maxDt)) bad(a, s + " is out of range (0.0001 to 1 seconds)");
            o.dt = static_cast<float>(*d);
        } else if (a == "--screen") {
            const std::string s = value(i, a);
            // Cut at the first x: "1280x720" gives "1280" and "720". In "1280x720x2" the height
            // would be "720x2", which is not a number and is refused.
            const auto x = s.find('x');
            if (x == std::string::npos) bad(a, "must be WxH, e.g. 1280x720: " + s);
            o.screenWidth = whole<int>(a, s.substr(0, x), minScreen, maxScreen);
            o.screenHeight = whole<int>(a, s.substr(x + 1), minScreen, maxScreen);
        } else if (a == "--validate") {
            // Takes the words up to the next one that starts with "--", so "--validate a.json
            // b.json --verbose" collects two files. With none the list stays empty, which
            // validateScenes reads as all the game's scenes.
            o.validate = true;
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.validateFiles.push_back(argv[++i]);
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    // Done after the loop, so it does not matter where --script stands among the flags.
    if (!o.script.empty()) o.headless = true;
    return o;
}

} // namespace morva
