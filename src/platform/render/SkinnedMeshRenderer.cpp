/*
 * Ties a loaded skinned mesh to the scene objects that act as its bones, and supplies the matrices
 * and bounds needed to draw it. Setting a mesh only loads it; bones are looked up by name on the
 * first request for matrices or bounds, and the result is kept until the mesh changes or a rebind
 * is asked for. Enabling and disabling add and remove the component at the Renderer service, if
 * the engine has one.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/FileRead.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"

namespace morva {

namespace {

// Searches depth first and never tests the starting object itself. With duplicate names the first
// in that order wins: a "hand" below the first child is found before a "hand" that is the second
// child.
GameObject* findBelow(GameObject& from, const std::string& name) {
    for (GameObject* c : from.children()) {
        if (c->name() == name) return c;
        if (GameObject* g = findBelow(*c, name)) return g;
    }
    return nullptr;
}

// How far the flesh and the dress reach past the bones.
constexpr float kFleshMargin = 0.45f;

} // namespace

// Members change only after every check and the decoding have passed, so a throw leaves the former
// mesh in place. An empty name drops the mesh.
void SkinnedMeshRenderer::setMesh(std::string name) {
    if (name.empty()) {
        data_.reset();
        mesh_.clear();
        bound_ = false;
        return;
    }
    if (!Assets::safeRelative(name)) throw std::invalid_argument("mesh \"" + name + "\" must be a relative asset name");
    const Assets& assets = engine().assets();
    // An engine without asset folders (a bare test engine) cannot judge the name.
    if (!assets.roots().empty()) {
        const auto path = assets.find(name);
        if (!path) throw std::invalid_argument("skinned mesh \"" + name + "\" not found in the assets");
        // Read and decode errors become invalid_argument, so a caller has one exception type to
        // handle for a bad mesh.
        try {
            const std::string bytes = readRegularFile(*path, kMaxSkinFileBytes);
            data_ = std::make_shared<const SkinnedMeshData>(decodeSkinnedMesh(
                std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), path->string()));
        } catch (const std::runtime_error& e) {
            throw std::invalid_argument(std::string("skinned mesh: ") + e.what());
        }
    }
    mesh_ = std::move(name);
    // The bone list still matches the former mesh, so it must be rebuilt before its entries are
    // used with the new one.
    bound_ = false;
}

GameObject& SkinnedMeshRenderer::root() { return rootBone ? *rootBone : gameObject(); }

// Keeps one entry per mesh bone, empty where no object was found, so both lists share an index. A
// missing bone is not sought again by itself, and assigning another rootBone does not reset the
// binding either; rebindBones does.
void SkinnedMeshRenderer::bindBones() {
    bones_.clear();
    if (data_)
        for (const auto& b : data_->bones) bones_.emplace_back(findBelow(root(), b.name));
    bound_ = true;
}

// Matrices come out in the mesh's bone order, which the vertices' joint numbers refer to. For a
// bone bound at height 1, a vertex at 1.2 becomes 0.2 in bone space; with the bone now at 3, it
// lands at 3.2.
void SkinnedMeshRenderer::skinMatrices(std::vector<Mat4>& out) {
    out.clear();
    if (!data_) return;
    if (!bound_) bindBones();
    const Mat4 rootWorld = root().transform().localToWorld();
    for (size_t i = 0; i < data_->bones.size(); ++i) {
        GameObject* bone = bones_[i].get();
        // A destroyed or missing bone leaves its vertices where the bind pose has them.
        out.push_back(bone ? bone->transform().localToWorld() * data_->bones[i].inverseBind : rootWorld);
    }
}

Bounds SkinnedMeshRenderer::bounds() {
    Bounds b;
    if (!data_) return b;
    if (!bound_) bindBones();
    for (const ObjectRef& r : bones_)
        if (GameObject* bone = r.get()) b.encapsulate(bone->transform().position());
    // With no bone found, the bind-pose box under the root stands in. The margin is added in world
    // units either way: bones from 0.1 to 1.6 in height give -0.35 to 2.05.
    if (b.empty()) b = data_->bounds.transformed(root().transform().localToWorld());
    b.min -= Vec3(kFleshMargin);
    b.max += Vec3(kFleshMargin);
    return b;
}

void SkinnedMeshRenderer::onEnable() {
    if (auto* r = engine().findService<Renderer>()) r->add(*this);
}
void SkinnedMeshRenderer::onDisable() {
    if (auto* r = engine().findService<Renderer>()) r->remove(*this);
}
// Destruction takes the same way out as disabling, so the Renderer is told to remove this
// component on this path too.
void SkinnedMeshRenderer::onDestroy() { onDisable(); }

// clang-format off
MORVA_REGISTER(SkinnedMeshRenderer,
               .property("mesh", &SkinnedMeshRenderer::meshName, &SkinnedMeshRenderer::setMesh)
               MORVA_FIELD(rootBone) MORVA_FIELD(color) MORVA_FIELD(castShadows))
// clang-format on

} // namespace morva
