// scene_mutation — loads mutated copies of the game's scenes and the test
// fixtures and plays a few frames of each, so that a bad scene file can only
// ever give a clear SceneError: never a crash, a hang, a sanitizer report or
// an error that does not say which file. The mutator is seeded, so a case
// number found once is found again.
//
//   scene_mutation [--count N] [--seconds S] [--seed N] [--verbose] FILE...
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneLoader.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"

using namespace morva;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// splitmix64: the same cases on every machine.
struct Rng {
    // The whole state: two generators with the same s give the same row of numbers.
    uint64_t s;
    uint64_t next() {
        // The state moves on by a fixed step and the lines below only mix a copy of it. The sums
        // and products are meant to wrap at 64 bits, so the type must stay unsigned.
        uint64_t z = (s += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1, and 0 for n = 0, which would otherwise divide by zero.
    size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }
};

// Wraps an empty array levels times, so deepList(2) is [[[]]].
json deepList(int levels) {
    json j = json::array();
    for (int i = 0; i < levels; ++i) j = json::array({std::move(j)});
    return j;
}

// Values that have found faults in loaders before: edges of the number
// ranges, wrong types, odd paths and names.
json oddValue(Rng& r) {
    // Draws 0 to 23; the default takes 23. A new case needs a larger number here or it is never
    // drawn.
    switch (r.below(24)) {
        case 0: return 1e308;
        case 1: return -1e308;
        // This and the next value lie one step outside the 32-bit signed range, above and below
        // it.
        case 2: return 2147483648ll;
        case 3: return -2147483649ll;
        case 4: return -1;
        case 5: return 0;
        case 6: return 1e20;
        case 7: return 0.5;
        case 8: return "";
        case 9: return "x";
        case 10: return "../../../etc/passwd";
        case 11: return "/dev/zero";
        case 12: return nullptr;
        case 13: return true;
        case 14: return json::array();
        case 15: return json::object();
        // 20 to 319 levels.
        case 16: return deepList(static_cast<int>(20 + r.below(300)));
        case 17: return std::string(5000, 'a');
        case 18: return "#zzzzzz";
        case 19: return "template:Nothing";
        case 20: return "./..";
        case 21: return json::array({1e30, -1e30, 1e30});
        case 22: return 9223372036854775807ll;
        default: return "A/B/C";
    }
}

const char* const kKeys[] = {"name",    "parent",   "template", "children", "components", "type",
                             "include", "position", "scale",    "active",   "layer",      "objects"};

// Gathers a pointer to each node, the root first, so the list is never empty. It keeps its own
// stack, as an odd value put in earlier may be nested hundreds deep. The pointers hold only until
// the tree is changed.
void collect(json& j, std::vector<json*>& out) {
    std::vector<json*> stack{&j};
    while (!stack.empty()) {
        json* n = stack.back();
        stack.pop_back();
        out.push_back(n);
        if (n->is_structured())
            for (auto& c : *n) stack.push_back(&c);
    }
}

// Makes one change to one node, or none when the change drawn doesn't fit the node's kind. The
// nodes are collected afresh on each call because the change before may have moved or freed them.
void mutateTree(json& doc, Rng& r) {
    std::vector<json*> nodes;
    collect(doc, nodes);
    json& n = *nodes[r.below(nodes.size())];
    switch (r.below(6)) {
        case 0: n = oddValue(r); break;
        case 1: // drop a member or element
            if (n.is_object() && !n.empty()) {
                auto it = n.begin();
                std::advance(it, static_cast<long>(r.below(n.size())));
                n.erase(it);
            } else if (n.is_array() && !n.empty()) {
                n.erase(r.below(n.size()));
            }
            break;
        case 2: // the same again
            // An array repeats one of its elements; an object gets its first member's value under
            // one of the known keys, replacing what was there.
            if (n.is_array() && !n.empty()) n.push_back(n[r.below(n.size())]);
            else if (n.is_object() && !n.empty()) n[kKeys[r.below(std::size(kKeys))]] = n.begin().value();
            break;
        case 3: // a key of another meaning
            if (n.is_object()) n[kKeys[r.below(std::size(kKeys))]] = oddValue(r);
            break;
        case 4: // swap with another node's value
        {
            json& other = *nodes[r.below(nodes.size())];
            // Only plain values are swapped: of two structured nodes one may lie inside the other,
            // and a swap would then make a node hold itself.
            if (&other != &n && !n.is_structured() && !other.is_structured()) std::swap(n, other);
            break;
        }
        // For example 2 becomes -2e10 and "a" becomes "a/..".
        default: // made one of its own kind
            if (n.is_number()) n = n.get<double>() * -1e10;
            else if (n.is_string()) n = n.get<std::string>() + "/..";
            break;
    }
}

// Damages the written text, so the result need not be JSON any more: cut short, one character
// replaced, a run of open brackets put in, or up to 63 characters taken out.
void mutateText(std::string& t, Rng& r) {
    if (t.empty()) return;
    const size_t at = r.below(t.size());
    switch (r.below(4)) {
        case 0: t.resize(at); break;
        // The literal holds 11 characters, counting each escape as one; the number must follow it
        // if it changes.
        case 1: t[at] = "{}[]\",:\\0e-"[r.below(11)]; break;
        case 2: t.insert(at, std::string(r.below(400) + 1, '[')); break;
        default: t.erase(at, r.below(64)); break;
    }
}

// For a file that could not be read as a scene, doc is one JSON string with the raw text, and main
// tells the two kinds apart by that.
struct Source {
    std::string name;
    json doc;    // includes spliced in
    bool frames; // small enough to play a few frames of each copy
};

} // namespace

// Returns 0 when no case failed, 1 when some did and 2 when no file was named. The sources are
// read once, and each case then works on a copy.
int main(int argc, char** argv) {
    long count = 200;
    double seconds = 0;
    uint64_t seed = 1;
    bool verbose = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--count" && i + 1 < argc) count = std::atol(argv[++i]);
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--verbose") verbose = true;
        else files.push_back(a);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: scene_mutation [--count N] [--seconds S] [--seed N] [--verbose] FILE...\n");
        return 2;
    }
    const Assets assets = Assets::standard(argv[0]);
    std::vector<Source> sources;
    for (const auto& f : files) {
        try {
            json doc = SceneLoader::readFile(f, assets);
            // Scenes of 200000 bytes or more, measured as compact JSON, are only loaded and not
            // played.
            const bool small = doc.dump().size() < 200000;
            sources.push_back({f, std::move(doc), small});
        } catch (const SceneError&) {
            // A fixture that is bad on purpose is mutated as text only.
            std::ifstream in(f);
            sources.push_back({f, json(std::string(std::istreambuf_iterator<char>(in), {})), true});
        }
    }
    // The process id keeps runs side by side out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("morva-mutation-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto start = std::chrono::steady_clock::now();
    long failures = 0, clean = 0, refused = 0, n = 0;
    for (;; ++n) {
        // A time above zero replaces the count. It is checked between cases only, so the last one
        // may run past it.
        if (seconds > 0 ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds
                        : n >= count)
            break;
        // The generator starts anew from the seed and the case number, so a case doesn't depend on
        // those before it: seed 1, case 5 starts at 1000008. The same files must be named in the
        // same order, since the source is drawn from the list.
        Rng r{seed * 1000003ull + static_cast<uint64_t>(n)};
        const Source& src = sources[r.below(sources.size())];
        std::string text;
        if (src.doc.is_string()) {
            text = src.doc.get<std::string>();
        } else {
            json doc = src.doc;
            // One to three changes, which may fall on the same node.
            for (size_t k = 0, m = 1 + r.below(3); k < m; ++k) mutateTree(doc, r);
            // Broken UTF-8 is replaced, because dump would otherwise throw here, outside the try,
            // and end the run.
            text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        if (r.below(4) == 0) mutateText(text, r);
        const fs::path file = dir / ("case" + std::to_string(n) + ".json");
        // The stream is a temporary, so the file is written and closed before the load. If a case
        // crashes the process, its file is still there.
        std::ofstream(file, std::ios::binary) << text;
        std::string outcome;
        try {
            // Each case gets its own engine, so no scene is carried over to the next.
            EngineOptions eo;
            eo.headless = true;
            Engine engine(eo);
            engine.assets() = assets;
            engine.setSettings(std::make_unique<SettingsStore>(dir / "settings"));
            addGameServices(engine, true);
            engine.loadSceneNow(file.string());
            if (src.frames)
                for (int f = 0; f < 3; ++f) engine.frame(1 / 60.f);
            ++clean;
        } catch (const SceneError& e) {
            ++refused;
            const std::string what = e.what();
            // Being refused is right only if the message holds the path of the file; otherwise the
            // case counts as a fault.
            if (what.find(file.string()) == std::string::npos) outcome = "error without the file's name: " + what;
        } catch (const std::exception& e) {
            outcome = std::string("not a scene error: ") + e.what();
        }
        // Only the files of failed cases are kept, and the message is cut at 400 characters.
        if (!outcome.empty()) {
            ++failures;
            std::fprintf(stderr, "case %ld (%s, seed %llu): %s\n", n, src.name.c_str(),
                         static_cast<unsigned long long>(seed), outcome.substr(0, 400).c_str());
        } else {
            fs::remove(file);
        }
        if (verbose) std::fprintf(stderr, "case %ld done\n", n);
    }
    std::printf("%ld mutated scenes: %ld loaded, %ld refused with a clear error, %ld faults (kept in %s)\n", n, clean,
                refused, failures, dir.c_str());
    // With a failure the directory stays, so that its cases can be loaded again.
    if (!failures) fs::remove_all(dir);
    return failures ? 1 : 0;
}
