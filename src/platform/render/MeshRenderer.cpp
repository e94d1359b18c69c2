/*
 * Checks what a drawable component is given, answers its draw order and bounds, and enters it with
 * the renderer while it is enabled. A mesh name leads either to a built-in shape, which needs no
 * data here, or to a loaded asset kept beside the name. The mesh and texture setters validate
 * first and assign last, so a throw leaves the previous value in place.
 */
#include "platform/render/MeshRenderer.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Assets.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshFile.h"
#include "platform/render/Renderer.h"

namespace morva {

void MeshRenderer::setMesh(std::string name) {
    // An empty name is accepted too. The old asset has to go, since localBounds() looks at it
    // before the name.
    if (name.empty() || isPrimitiveName(name)) {
        asset_.reset();
        mesh_ = std::move(name);
        return;
    }
    // The length test keeps size() - 5 from wrapping and refuses a bare ".mesh"; "a.mesh" is the
    // shortest form that passes.
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".mesh") != 0) {
        std::string known;
        for (const auto& n : primitiveNames()) known += (known.empty() ? "" : ", ") + n;
        throw std::invalid_argument("unknown mesh \"" + name + "\" (built-in meshes: " + known +
                                    "; or a generated one, \"meshes/NAME.mesh\")");
    }
    if (!Assets::safeRelative(name)) throw std::invalid_argument("mesh \"" + name + "\" must be a relative asset name");
    const Assets& assets = engine().assets();
    // An engine without asset folders (a bare test engine) cannot judge the name.
    if (!assets.roots().empty()) {
        const auto path = assets.find(name);
        if (!path) throw std::invalid_argument("mesh \"" + name + "\" not found in the assets");
        try {
            // Without a renderer service the file is decoded directly, so the shape's bounds are
            // still known. A runtime_error from either route is rethrown as the invalid_argument
            // that setMesh() promises.
            auto* renderer = engine().findService<Renderer>();
            asset_ = renderer ? renderer->meshAsset(*path) : loadMeshFile(*path);
        } catch (const std::runtime_error& e) {
            throw std::invalid_argument(std::string("mesh: ") + e.what());
        }
    }
    mesh_ = std::move(name);
}

void MeshRenderer::setMainTexture(std::string name) {
    if (!name.empty()) {
        if (!Assets::safeRelative(name))
            throw std::invalid_argument("texture \"" + name + "\" must be a relative asset name");
        const Assets& assets = engine().assets();
        // An engine without asset folders (a bare test engine) cannot judge the name.
        if (!assets.roots().empty() && !assets.find(name)) {
            std::string where;
            for (const auto& r : assets.roots()) where += (where.empty() ? "" : ", ") + r.string();
            throw std::invalid_argument("texture \"" + name + "\" not found in the assets (" + where + ")");
        }
    }
    mainTexture_ = std::move(name);
}

int MeshRenderer::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return (shader == ShaderKind::Transparent || shader == ShaderKind::Additive) ? 3000 : 2000;
}

// A lit renderer at -1 given 2000 stays at -1 and reports 3000 once its shader turns transparent;
// given 2500 it stores that and ignores the shader from then on. Any negative queue is stored as
// -1.
void MeshRenderer::setRenderQueue(int queue) {
    // Setting the shader's own queue keeps following the shader, so a copied
    // renderer (whose fields are copied one by one) still moves to the
    // transparent queue when its shader is switched later.
    if (renderQueue_ < 0 && queue == renderQueue()) return;
    renderQueue_ = queue < 0 ? -1 : queue;
}

Bounds MeshRenderer::localBounds() const {
    Bounds local;
    if (asset_) return asset_->bounds;
    if (usesInlineMesh()) {
        for (const Vec3& v : vertices) local.encapsulate(v);
    } else if (mesh_ == "plane") {
        local.min = {-0.5f, 0, -0.5f};
        local.max = {0.5f, 0, 0.5f};
    } else if (mesh_ == "quad") {
        local.min = {-0.5f, -0.5f, 0};
        local.max = {0.5f, 0.5f, 0};
    } else if (mesh_ == "cylinder" || mesh_ == "capsule") {
        local.min = {-0.5f, -1, -0.5f};
        local.max = {0.5f, 1, 0.5f};
    } else if (!mesh_.empty()) {
        // Also reached by a ".mesh" name taken without asset folders, which has no loaded data to
        // measure.
        local.min = Vec3(-0.5f);
        local.max = Vec3(0.5f);
    }
    // With no mesh name, asset or vertices, this is still the default Bounds.
    return local;
}

Bounds MeshRenderer::bounds() const { return localBounds().transformed(transform().localToWorld()); }

void MeshRenderer::onEnable() {
    if (auto* r = engine().findService<Renderer>()) r->add(*this);
}
void MeshRenderer::onDisable() {
    if (auto* r = engine().findService<Renderer>()) r->remove(*this);
}
void MeshRenderer::onDestroy() { onDisable(); }

// clang-format off
// clang-format off
MORVA_REGISTER(MeshRenderer,
               .property("mesh", &MeshRenderer::meshName, &MeshRenderer::setMesh)
               MORVA_FIELD(vertices) MORVA_FIELD(indices) MORVA_FIELD(uvs) MORVA_FIELD(color)
               .property("mainTexture", &MeshRenderer::mainTextureName, &MeshRenderer::setMainTexture)
               MORVA_FIELD(shader)
               .property("renderQueue", &MeshRenderer::renderQueue, &MeshRenderer::setRenderQueue)
               MORVA_FIELD(textureScale) MORVA_FIELD(textureOffset) MORVA_FIELD(castShadows)
               MORVA_FIELD(receiveShadows))
// clang-format on
// clang-format on

} // namespace morva
