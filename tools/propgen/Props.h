#pragma once
#include <string>
#include <vector>

#include "platform/render/MeshData.h"

namespace morva::propgen {

struct PropMesh {
    std::string name; // written as meshes/<name>.mesh
    std::string description;
    MeshData (*make)();
};
// Every generated furniture shape, each fitted to the unit cube.
const std::vector<PropMesh>& propMeshes();

} // namespace morva::propgen
