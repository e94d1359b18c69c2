#include "runner/Options.h"

#include <cstdlib>
#include <stdexcept>

namespace morva {

const char* usageText() {
    return "usage: morva [options]\n"
           "  (no options)           open the game window\n"
           "  --fullscreen           open the window full screen (F11 or Alt+Enter switch)\n"
           "  --no-vsync             do not wait for the display (no 60 fps cap)\n"
           "  --headless             run without window or sound, deterministically\n"
           "  --scene NAME|FILE      start on this scene instead of the splash\n"
           "  --script FILE          run an automation script (headless)\n"
           "  --frames N             run N frames, then exit\n"
           "  --screenshot FILE      write a PNG of the last frame (after --frames, or on close)\n"
           "  --render               render headless frames even without screenshots\n"
           "  --seed N               random seed (default 1)\n"
           "  --dt SECONDS           headless frame time (default 1/60)\n"
           "  --screen WxH           screen or window size in pixels (default 1280x720)\n"
           "  --settings-dir DIR     where the stored settings live\n"
           "  --assets DIR           an extra assets folder searched first\n"
           "  --trace                print script steps, failed calls and Morva's state changes\n"
           "  --verbose              print every failed behaviour call\n"
           "  --validate [FILE...]   check scene files (default: the game's scenes)\n"
           "  --help                 this text\n";
}

Options parseOptions(int argc, char** argv) {
    Options o;
    auto value = [&](int& i, const std::string& flag) -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
        return argv[++i];
    };
    auto number = [](const std::string& flag, const std::string& s) {
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (s.empty() || *end) throw std::invalid_argument(flag + ": not a number: " + s);
        return d;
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
        else if (a == "--settings-dir") o.settingsDir = value(i, a);
        else if (a == "--screenshot") o.screenshot = value(i, a);
        else if (a == "--assets") o.assetsDir = value(i, a);
        else if (a == "--seed") {
            double d = number(a, value(i, a));
            if (d < 0) throw std::invalid_argument("--seed must not be negative");
            o.seed = static_cast<uint64_t>(d);
        } else if (a == "--dt") {
            o.dt = static_cast<float>(number(a, value(i, a)));
            if (!(o.dt > 0 && o.dt <= 1)) throw std::invalid_argument("--dt must be in (0, 1]");
        } else if (a == "--frames") {
            double d = number(a, value(i, a));
            if (d < 0) throw std::invalid_argument("--frames must not be negative");
            o.frames = static_cast<long>(d);
        } else if (a == "--screen") {
            const std::string s = value(i, a);
            const auto x = s.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--screen must be WxH, e.g. 1280x720");
            o.screenWidth = static_cast<int>(number(a, s.substr(0, x)));
            o.screenHeight = static_cast<int>(number(a, s.substr(x + 1)));
            if (o.screenWidth < 16 || o.screenHeight < 16 || o.screenWidth > 8192 || o.screenHeight > 8192)
                throw std::invalid_argument("--screen size out of range");
        } else if (a == "--validate") {
            o.validate = true;
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.validateFiles.push_back(argv[++i]);
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    if (!o.script.empty()) o.headless = true;
    return o;
}

} // namespace morva
