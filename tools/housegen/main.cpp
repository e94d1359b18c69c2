// morva-housegen: writes the house scene (House.json) and the house with its
// moving parts in place (HouseComplete.json) into a folder, or the markdown tables of its
// places and moving parts to standard output.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "housegen/Build.h"
#include "housegen/Docs.h"
#include "housegen/Plan.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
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
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: morva-housegen OUTPUT_FOLDER | --markdown\n");
        return 2;
    }
    try {
        const Plan plan = housePlan();
        if (std::string(argv[1]) == "--markdown") {
            std::fputs(markdownTables(plan).c_str(), stdout);
            return 0;
        }
        const std::filesystem::path dir = argv[1];
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        for (auto [name, doc] : {std::pair{"House.json", buildScene(plan)}, std::pair{"HouseComplete.json", buildMovablesScene(plan)}}) {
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
