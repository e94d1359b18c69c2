// morva-figuregen: Morva's figure.
//   morva-figuregen --mesh OUTDIR    writes OUTDIR/meshes/morva.skin (every build)
//   morva-figuregen --scene FILE     writes her skeleton and clips as a scene file
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "figuregen/Figure.h"

namespace {

// Writes a temporary file and renames it over the target, so a failed write leaves the old file
// whole.
void writeAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Kept in the target's own directory, because a rename can't be relied on across file systems.
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing inside the block reports a failed open or write before the rename; the
        // destructor would swallow the error. Leaving the block closes the file, which Windows
        // wants before renaming.
        if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

} // namespace

int main(int argc, char** argv) {
    // argc is tested first, so argv[1] isn't read when it is absent. Wrong usage returns 2, a
    // failure while working returns 1.
    if (argc != 3 || (std::string(argv[1]) != "--mesh" && std::string(argv[1]) != "--scene")) {
        std::fprintf(stderr, "usage: morva-figuregen --mesh OUTDIR | --scene FILE\n");
        return 2;
    }
    try {
        using namespace morva::figuregen;
        if (std::string(argv[1]) == "--mesh") {
            const morva::SkinnedMeshData mesh = buildMesh();
            const auto bytes = morva::encodeSkinnedMesh(mesh);
            writeAtomically(std::filesystem::path(argv[2]) / "meshes" / "morva.skin",
                            std::string(bytes.begin(), bytes.end()));
            std::printf("morva-figuregen: %zu bones, %zu vertices, %zu triangles\n", mesh.bones.size(),
                        mesh.positions.size(), mesh.indices.size() / 3);
        } else {
            // The whole text is built before the file is touched, so an exception in figureScene()
            // leaves the old scene alone.
            writeAtomically(argv[2], figureScene().dump(1) + "\n");
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morva-figuregen: %s\n", e.what());
        return 1;
    }
}
