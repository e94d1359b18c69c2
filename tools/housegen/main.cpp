// morva-housegen: writes the house scene (House.json) and the house with its
// moving parts in place (HouseComplete.json) into a folder; with --docs FILE
// it rewrites the tables of places and moving parts at the end of FILE
// (everything after its marker line).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "housegen/Build.h"
#include "housegen/Docs.h"
#include "housegen/Plan.h"

namespace {

// Writes to a temporary file beside the target and then renames it, so a write that fails halfway
// leaves the old file as it was.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename; flushing first brings out write
        // errors while they can still be returned.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    using namespace morva::housegen;
    const bool docs = argc == 3 && std::string(argv[1]) == "--docs";
    // The count is tested first, so argv[1] is not read when there are no arguments. "--help"
    // needs its own test because it would otherwise pass as a folder name.
    if ((argc != 2 && !docs) || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: morva-housegen OUTPUT_FOLDER | --docs FILE\n");
        return 2;
    }
    try {
        const Plan plan = housePlan();
        if (docs) {
            std::ifstream in(argv[2], std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::string doc = text.str();
            const size_t mark = doc.find(kDocsMarker);
            // A file that could not be opened ends up here too, with the same message.
            if (!in || mark == std::string::npos) {
                std::fprintf(stderr, "morva-housegen: %s has no line \"%s\"\n", argv[2], kDocsMarker);
                return 1;
            }
            // Keeps the text up to and including the marker and replaces all after it, so repeated
            // runs do not pile up tables.
            doc = doc.substr(0, mark + std::string(kDocsMarker).size()) + "\n\n" + markdownTables(plan);
            if (!writeFile(argv[2], doc)) {
                std::fprintf(stderr, "morva-housegen: cannot write %s\n", argv[2]);
                return 1;
            }
            return 0;
        }
        const std::filesystem::path dir = argv[1];
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Both scenes are built before the first is written, so an exception while building leaves
        // both files untouched.
        for (auto [name, doc] :
             {std::pair{"House.json", buildScene(plan)}, std::pair{"HouseComplete.json", buildMovablesScene(plan)}}) {
            if (!writeFile(dir / name, writeJson(doc))) {
                std::fprintf(stderr, "morva-housegen: cannot write %s\n", (dir / name).string().c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morva-housegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
