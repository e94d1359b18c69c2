#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Bounds.h"
#include "platform/render/SkinnedMesh.h"

namespace morva {

// Draws a skinned mesh ("meshes/morva.skin") bent by a skeleton of scene
// objects: each of the mesh's bones is the object of that name beneath
// `rootBone` (this object when empty), so the clips that move those objects
// move the figure. Lit like any other surface; the vertex colours are its
// material, tinted by `color`.
class SkinnedMeshRenderer : public Component {
public:
    ObjectRef rootBone;
    Color color{1, 1, 1, 1};
    bool castShadows = true;

    std::string meshName() const { return mesh_; }
    // An asset name; throws std::invalid_argument when the engine's assets do
    // not hold it or it is not a skinned mesh (the message says why).
    void setMesh(std::string name);
    const std::shared_ptr<const SkinnedMeshData>& meshData() const { return data_; }

    // Per bone of the mesh: the world matrix that takes its bind-pose
    // vertices to where the bone now holds them. A bone the skeleton lacks
    // keeps its vertices at the bind pose under the root.
    void skinMatrices(std::vector<Mat4>& out);
    // Around the bones as they stand, wide enough for the flesh on them.
    Bounds bounds();
    // The bones again by name, after the skeleton changed.
    void rebindBones() { bound_ = false; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Renderer;
    void bindBones();
    GameObject& root();
    std::string mesh_;
    std::shared_ptr<const SkinnedMeshData> data_;
    std::vector<ObjectRef> bones_;
    bool bound_ = false;
    int slot_ = -1;
};

} // namespace morva
