// morva-propgen: the house's furniture shapes and the carried items' shapes.
//   morva-propgen OUTDIR      writes OUTDIR/meshes/<name>.mesh for every shape
//   morva-propgen --list      prints the shapes as a Markdown table
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/MeshFile.h"
#include "propgen/ItemProps.h"
#include "propgen/Props.h"

// Builds each furniture and item shape by calling its make function, then either prints a table
// row for it or encodes it into a mesh file under the given directory. Exit codes are 2 for a
// wrong argument count, 1 for an exception and 0 for success. A failure partway leaves the shapes
// already written in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: morva-propgen OUTDIR | --list\n");
        return 2;
    }
    using namespace morva;
    try {
        std::vector<propgen::PropMesh> shapes = propgen::propMeshes();
        // propMeshes() returns a const shared list, so the item shapes are appended to a copy.
        shapes.insert(shapes.end(), propgen::itemMeshes().begin(), propgen::itemMeshes().end());
        if (std::string(argv[1]) == "--list") {
            std::printf("| File | Triangles | What it is |\n|---|---|---|\n");
            for (const auto& p : shapes)
                std::printf("| `meshes/%s.mesh` | %zu | %s |\n", p.name.c_str(), p.make().indices.size() / 3,
                            p.description.c_str());
            return 0;
        }
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / "meshes";
        // Creates missing parents too; a directory that already exists is no error.
        std::filesystem::create_directories(dir);
        size_t triangles = 0;
        for (const auto& p : shapes) {
            const MeshData mesh = p.make();
            triangles += mesh.indices.size() / 3;
            const auto bytes = encodeMesh(mesh);
            const auto path = dir / (p.name + ".mesh"), tmp = dir / (p.name + ".mesh.tmp");
            {
                // The inner scope closes the stream before the rename below.
                std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                // Flushing brings out errors still held in the buffer, so a failed write throws
                // before the rename and an earlier mesh of that name stays intact.
                if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
            }
            std::filesystem::rename(tmp, path);
        }
        std::printf("morva-propgen: %zu shapes, %zu triangles in %s\n", shapes.size(), triangles,
                    dir.string().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morva-propgen: %s\n", e.what());
        return 1;
    }
}
