// morva-assetgen: writes the game's synthesised clips and procedural textures.
//   morva-assetgen OUTDIR [--threads N]     generate everything into OUTDIR
//   morva-assetgen --list sounds|textures   print the catalogue as a Markdown table
#include "assetgen/Catalogue.h"
#include "assetgen/Generate.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Writes to stderr to keep the --list table on stdout free of it. Exit code 2 marks a bad command
// line, against 1 for a failed run.
int usage() {
    std::fprintf(stderr,
                 "usage: morva-assetgen OUTDIR [--threads N]\n"
                 "       morva-assetgen --list sounds|textures\n");
    return 2;
}

// The return value is the process exit code; an unknown catalogue name ends in the usage text.
int list(const std::string& what) {
    using namespace morva::assetgen;
    if (what == "sounds") {
        std::printf("| File | Loop | What it is |\n|---|---|---|\n");
        for (const SoundAsset& s : soundCatalogue())
            std::printf("| `%s.wav` | %s | %s |\n", s.name.c_str(), s.loop ? "loop" : "", s.description.c_str());
        return 0;
    }
    if (what == "textures") {
        std::printf("| File | Size | Tiles | What it is |\n|---|---|---|---|\n");
        for (const TextureAsset& t : textureCatalogue()) {
            // Renders the whole texture just to learn its size, so listing textures does far more
            // work than listing sounds.
            const Image img = renderTexture(t);
            std::printf("| `%s.png` | %d×%d | %s | %s |\n", t.name.c_str(), img.width(), img.height(),
                        t.tiles ? "yes" : "", t.description.c_str());
        }
        return 0;
    }
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string first = argv[1];
    try {
        // Tested before anything is taken as OUTDIR, and it wants exactly one argument after it.
        if (first == "--list") return argc == 3 ? list(argv[2]) : usage();
        // 0 stands for "not given" and goes to generateAll as it is; --threads 0 has the same
        // effect.
        unsigned threads = 0;
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            // A trailing --threads with no number fails this test and falls through to usage. If
            // the option is repeated, the last one wins.
            if (arg == "--threads" && i + 1 < argc) {
                char* end = nullptr;
                const unsigned long n = std::strtoul(argv[++i], &end, 10);
                // strtoul stops at the first character it cannot use, so "8x" leaves end on the x
                // and is refused. "-1" wraps to a huge value and fails the 256 limit.
                if (!end || *end || n > 256) return usage();
                threads = unsigned(n);
            } else {
                return usage();
            }
        }
        // A steady clock, so a change of system time during the run cannot distort the figure.
        const auto start = std::chrono::steady_clock::now();
        const auto report = morva::assetgen::generateAll(first, threads);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& f : report.removed) std::printf("removed stale %s\n", f.c_str());
        std::printf("morva-assetgen: %d sounds, %d textures, %.1f MB in %s, %.2f s\n", report.sounds, report.textures,
                    double(report.bytes) / 1e6, first.c_str(), secs);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morva-assetgen: %s\n", e.what());
        return 1;
    }
}
