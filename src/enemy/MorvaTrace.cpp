/*
 * Turns changes of mode into lines for the engine's traceSink. Causes gather until mode() compares
 * the new mode with the stored one; it writes a line only if they differ and a sink is set.
 */
#include "enemy/MorvaTrace.h"

#include <cstdio>

#include "platform/core/Engine.h"

namespace morva {

const char* morvaModeName(MorvaMode m) {
    switch (m) {
        case MorvaMode::Patrol: return "patrol";
        case MorvaMode::Heard: return "heard";
        case MorvaMode::Search: return "search";
        case MorvaMode::Hunt: return "hunt";
        case MorvaMode::Follow: return "follow";
        case MorvaMode::Lost: return "lost";
        case MorvaMode::Capture: return "capture";
        case MorvaMode::KnockedOut: return "knocked-out";
        case MorvaMode::Blind: return "blind";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void MorvaTrace::mode(Engine& engine, MorvaMode now) {
    if (now == mode_) {
        cause_.clear();
        return;
    }
    if (engine.traceSink) {
        // The fixed buffer holds just the head; the causes, whose length has no limit, are
        // appended as a string.
        char head[96];
        std::snprintf(head, sizeof head, "morva %.2f s %s -> %s", engine.time().time, morvaModeName(mode_),
                      morvaModeName(now));
        engine.traceSink(std::string(head) + (cause_.empty() ? "" : ": " + cause_));
    }
    mode_ = now;
    cause_.clear();
}

} // namespace morva
