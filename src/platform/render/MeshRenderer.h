#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Bounds.h"

namespace morva {

struct MeshData;

// How a surface is shaded. Lit surfaces take the scene's lights, ambient and
// fog; transparent ones blend by the colour's alpha; additive ones add their
// colour (glows, dust in a light beam).
enum class ShaderKind { Lit, Unlit, Transparent, Additive };
template <> struct EnumNames<ShaderKind> {
    static std::vector<std::string> names() { return {"lit", "unlit", "transparent", "additive"}; }
};

// Draws a built-in shape or a small mesh given in the scene with one material.
// The material's fields sit on the renderer itself. Drawn while the component
// is enabled and its object active.
//
// textureScale multiplies texture coordinates. Boxes, planes, quads and
// inline meshes without uvs take their coordinates from the object's size in
// world units (so (1, 1) repeats the texture once per metre on every face);
// spheres, cylinders, capsules and meshes with uvs take 0..1 over the shape.
class MeshRenderer : public Component {
public:
    // Inline mesh (used instead of `mesh` when vertices are given).
    std::vector<Vec3> vertices;
    std::vector<int> indices; // three per triangle, counter-clockwise seen from outside
    std::vector<Vec2> uvs;    // optional, one per vertex

    Color color{1, 1, 1, 1}; // tint and opacity (sRGB)
    ShaderKind shader = ShaderKind::Lit;
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    bool castShadows = true;
    bool receiveShadows = true;

    const std::string& mesh() const { return mesh_; }
    std::string meshName() const { return mesh_; }
    // One of the built-in shapes, or a generated shape by its asset name
    // ("meshes/turned_leg.mesh"); throws std::invalid_argument for another
    // name, a file the assets lack or one that is no mesh.
    void setMesh(std::string name);
    // The generated shape, when `mesh` names one.
    const std::shared_ptr<const MeshData>& meshAsset() const { return asset_; }

    const std::string& mainTexture() const { return mainTexture_; }
    std::string mainTextureName() const { return mainTexture_; }
    // An asset name ("textures/planks.png"); empty for none. Throws
    // std::invalid_argument when the engine's assets do not hold the file, so
    // a scene naming a missing texture fails to load with that message.
    void setMainTexture(std::string name);

    // Draw order: below 2500 opaque (default 2000), from 2500 on drawn after
    // the opaque ones, back to front (default 3000 for transparent/additive).
    int renderQueue() const;
    void setRenderQueue(int queue);
    void resetRenderQueue() { renderQueue_ = -1; }

    bool usesInlineMesh() const { return !vertices.empty(); }
    // Box around the drawn shape, in the object's own space and in the world.
    Bounds localBounds() const;
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Renderer;
    std::string mesh_ = "box";
    std::shared_ptr<const MeshData> asset_;
    std::string mainTexture_;
    int renderQueue_ = -1; // -1: the shader's own queue
    int slot_ = -1;
};

} // namespace morva
