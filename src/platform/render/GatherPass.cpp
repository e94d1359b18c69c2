/*
 * Collects what a frame is drawn from: the active cameras by depth, the lights that shine, the fog
 * and ambient colours, and one candidate per drawable renderer with its mesh, texture and program
 * settled. Opening fades are taken before the rest, because a scene they hide loses its cameras.
 * The plan must come in with its size, settings and quality set; the candidates are left in
 * RenderGpu, where cullAndSort reads them.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorSpace.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPasses.h"
#include "platform/ui/UiDrawList.h"

namespace morva {

Vec3 linearRgb(const Color& c) { return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)}; }

Vec3 gradedBackground(Vec3 c, const RenderSettings& s) {
    c *= s.exposure;
    // Values above 0.8 are bent towards 1.2 instead of cut: 1.2 becomes 0.8 + 0.4 / 2 = 1. The
    // clamp further down is needed all the same, as linearToSrgb has none of its own.
    const Vec3 over = glm::max(c - 0.8f, Vec3(0));
    c = glm::min(c, Vec3(0.8f)) + over / (1.0f + over * 2.5f);
    const float luma = glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f));
    c = glm::clamp(glm::mix(Vec3(luma), c, 0.85f) * Vec3(1.03f, 1.0f, 0.94f), Vec3(0), Vec3(1));
    return {linearToSrgb(c.r), linearToSrgb(c.g), linearToSrgb(c.b)};
}

namespace {

// Full-screen flat quads at the start of the interface (a fade to black) are
// mixed in while the scene is scaled to the screen; when they hide it
// entirely, it is not drawn at all.
void takeFades(RenderGpu& g, FramePlan& plan, RenderStats& stats) {
    const UiDrawList* ui = plan.ui;
    while (ui && plan.uiFrom < ui->items.size()) {
        const UiDrawItem& it = ui->items[plan.uiFrom];
        if (it.kind != UiDrawItem::Kind::Quad) break;
        if (it.color.a > 0) {
            // The first quad that leaves part of the screen uncovered ends the search, as what
            // follows must be drawn over it.
            if (it.fill < 1 || it.min.x > 0 || it.min.y > 0 || it.max.x < static_cast<float>(plan.width) ||
                it.max.y < static_cast<float>(plan.height))
                break;
            float tex[4] = {1, 1, 1, 1};
            if (!it.texture.empty()) {
                const TextureCache::Entry& e = g.textures.get(it.texture, false);
                if (!e.solid) break;
                std::memcpy(tex, e.solidColor, sizeof(tex));
            }
            const float a = std::clamp(it.color.a * tex[3], 0.0f, 1.0f);
            const Vec3 c = glm::clamp(Vec3(it.color.r * tex[0], it.color.g * tex[1], it.color.b * tex[2]), 0.0f, 1.0f);
            // Normal blending kept as two terms, scene * sceneLeft + overlayAdd. From 1 and 0,
            // black then white at alpha 0.5 leave 0.25 of the scene and add 0.5.
            plan.overlayAdd = plan.overlayAdd * (1 - a) + c * a;
            plan.sceneLeft *= 1 - a;
            ++stats.uiItems;
        }
        ++plan.uiFrom;
    }
}

// The GPU mesh of a renderer's own vertices, rebuilt when they change; null when they are unusable.
GpuMesh* inlineMeshOf(RenderGpu& g, MeshRenderer& r) {
    InlineMesh& im = g.inlineMeshes[&r];
    if (!im.built || im.vertices != r.vertices || im.indices != r.indices || im.uvs != r.uvs) {
        // Set even when the mesh turns out unusable, so the message comes once per change and not
        // every frame.
        im.built = true;
        im.vertices = r.vertices;
        im.indices = r.indices;
        im.uvs = r.uvs;
        MeshData md;
        std::string problem;
        im.valid = makeInlineMesh(r.vertices, r.indices, r.uvs, md, problem);
        if (im.valid) im.gpu.upload(md);
        else
            std::fprintf(stderr, "morva: mesh of \"%s\": %s; not drawn\n", r.gameObject().path().c_str(),
                         problem.c_str());
    }
    return im.valid ? &im.gpu : nullptr;
}

// Material candidates, once per frame.
void gatherCandidates(RenderGpu& g, const std::vector<MeshRenderer*>& renderers, bool greybox) {
    g.candidates.clear();
    std::unordered_map<GLuint, uint32_t> textureOrder;
    for (MeshRenderer* r : renderers) {
        if (!r->isActiveAndEnabled()) continue;
        Candidate c{r, {}, 0, 0, kLit, 0, r->renderQueue(), 0};
        if (r->usesInlineMesh()) {
            GpuMesh* mesh = inlineMeshOf(g, *r);
            if (!mesh) continue;
            // The same mesh at each level makes cullAndSort skip the choice of detail.
            for (GpuMesh*& l : c.lods) l = mesh;
            c.meshId = 32 + static_cast<uint32_t>(reinterpret_cast<uintptr_t>(r) & 0xFFFFFF);
        } else if (const auto& data = r->meshAsset()) {
            // Filled on first sight, so renderers that share an asset share one upload and one id.
            auto& a = g.assetMeshes[data.get()];
            if (!a.data) {
                a.data = data;
                a.gpu.upload(*data);
                // Above the built-in shapes' ids, one apart (a generated shape has one level).
                a.id = 64 + static_cast<uint32_t>(g.assetMeshes.size());
            }
            for (GpuMesh*& l : c.lods) l = &a.gpu;
            c.meshId = a.id;
        } else {
            const auto& names = primitiveNames();
            auto it = std::find(names.begin(), names.end(), r->mesh());
            if (it == names.end()) continue;
            const auto shape = static_cast<uint32_t>(it - names.begin());
            // Leaves room for the detail levels: cullAndSort adds the level to this id.
            c.meshId = shape * kPrimitiveDetailLevels;
            for (int d = 0; d < kPrimitiveDetailLevels; ++d)
                c.lods[d] = &g.primitives[c.meshId + static_cast<uint32_t>(d)];
        }
        c.texture =
            r->mainTexture().empty() || greybox ? g.textures.white() : g.textures.get(r->mainTexture(), true).id;
        switch (r->shader) {
            case ShaderKind::Unlit: c.program = kUnlit; break;
            case ShaderKind::Transparent:
                c.program = kLit;
                c.blend = 1;
                break;
            case ShaderKind::Additive:
                c.program = kAdditive;
                c.blend = 2;
                break;
            default: c.program = kLit; break;
        }
        // Numbers textures from 0 as they first appear; a known one keeps its number. The sort key
        // has 16 bits for it.
        c.textureOrder = textureOrder.emplace(c.texture, static_cast<uint32_t>(textureOrder.size())).first->second;
        g.candidates.push_back(c);
    }
}

} // namespace

void gatherFrame(RenderGpu& g, const std::vector<Camera*>& cameras, const std::vector<Light*>& lights,
                 const std::vector<MeshRenderer*>& renderers, FramePlan& plan, RenderStats& stats) {
    for (Camera* c : cameras)
        if (c->isActiveAndEnabled()) plan.cameras.push_back(c);
    // Stable, so cameras of equal depth keep the order they came in.
    std::stable_sort(plan.cameras.begin(), plan.cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    stats.cameras = static_cast<int>(plan.cameras.size());
    takeFades(g, plan, stats);
    // Under half a step of an 8-bit channel the scene cannot be seen; without cameras,
    // compositeScene fills the screen with overlayAdd.
    if (plan.sceneLeft < 0.5f / 255) plan.cameras.clear();
    for (Light* l : lights)
        if (l->isActiveAndEnabled() && l->intensity > 0) plan.lights.push_back(l);
    // Before gatherCandidates, which asks for the scene textures.
    g.textures.setSceneSizeLimit(plan.quality->sceneTextureLimit);
    gatherCandidates(g, renderers, plan.greybox);

    const RenderSettings& s = *plan.settings;
    plan.fogColor = linearRgb(s.fogColor);
    // 0 means no fog, so the modes are shifted up by one.
    plan.fogMode = s.fog ? 1.0f + static_cast<float>(s.fogMode) : 0.0f;
    plan.ambient = linearRgb(s.ambientLight) * plan.quality->ambientScale;
}

} // namespace morva
