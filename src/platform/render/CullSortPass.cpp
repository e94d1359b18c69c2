#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPasses.h"

namespace morva {

namespace {

// Curved shapes use fewer triangles when small on screen: the software
// renderer transforms every vertex on one thread.
int detailFor(float radius, float distance, float pixelsPerUnitAtOneMetre) {
    const float pixels = 2 * radius * pixelsPerUnitAtOneMetre / std::max(distance, 1e-3f);
    return pixels > 90 ? 0 : pixels > 24 ? 1 : 2;
}

// Bounding radius from which an opaque object goes into the depth pre-pass (a
// door, a table, a wall; not a cup).
constexpr float kOccluderRadius = 0.6f;

// The greybox's one colour (linear light; a mid grey on screen).
constexpr float kGreyboxLinear = 0.35f;

} // namespace

// Keeps the maxLights that light the object most: their strength as it
// arrives at the object's nearest point, so that a bright torch further off
// wins over a dim lamp nearby. With a viewer, the strength is taken at the
// object's point nearest to it instead (every light that reaches the object
// still competes): with only a slot or two, a long wall then keeps the lamps
// of the room it is seen from, not brighter ones beyond a floor or a wall.
// Writes their indices into the instance; returns how many.
int chooseLights(const std::vector<LightCull>& culls, const Bounds& b, int maxLights, const Vec3* viewer,
                 Instance& in) {
    const Vec3 seen = viewer ? glm::clamp(*viewer, b.min, b.max) : Vec3(0);
    const Vec3 centre = b.center();
    const float radius = glm::length(b.extents());
    uint32_t best[8];
    float bestKey[8]; // minus the arriving strength: brightest first
    int n = 0;
    for (size_t li = 0; li < culls.size(); ++li) {
        const LightCull& lc = culls[li];
        float key = -lc.strength;
        if (lc.type != static_cast<int>(LightType::Directional)) {
            const float near2 = b.sqrDistance(lc.pos);
            if (near2 >= lc.range2) continue;
            // The shaders' falloff.
            const float rank2 = viewer ? std::min(glm::dot(seen - lc.pos, seen - lc.pos), lc.range2) : near2;
            const float x2 = rank2 / lc.range2, win = 1 - x2 * x2;
            key = -lc.strength * win * win / (1 + 25 * x2);
            if (lc.type == static_cast<int>(LightType::Spot)) {
                const Vec3 v = centre - lc.pos;
                const float len = glm::length(v);
                if (len > radius) {
                    // Outside the cone widened by the object's size.
                    const float cosA = glm::dot(v, lc.dir) / len;
                    const float sinR = radius / len;
                    const float cosR = std::sqrt(std::max(0.0f, 1 - sinR * sinR));
                    const float cosLimit = lc.cosOuter * cosR - lc.sinOuter * sinR;
                    if (cosA < cosLimit) continue;
                }
            }
        }
        int k = n < maxLights ? n++ : maxLights;
        if (k == maxLights && key >= bestKey[maxLights - 1]) continue;
        if (k == maxLights) k = maxLights - 1;
        while (k > 0 && bestKey[k - 1] > key) {
            best[k] = best[k - 1];
            bestKey[k] = bestKey[k - 1];
            --k;
        }
        best[k] = static_cast<uint32_t>(li);
        bestKey[k] = key;
    }
    for (int k = 0; k < n; ++k) in.lights[k / 4] |= best[k] << ((k % 4) * 8);
    in.lights[2] = static_cast<uint32_t>(n);
    return n;
}

namespace {

bool byKeyThenDistance(const SortItem& a, const SortItem& b) {
    return a.key != b.key ? a.key < b.key : a.dist < b.dist;
}

} // namespace

CameraDrawList cullAndSort(RenderGpu& g, const FramePlan& plan, const CameraView& view, const CameraLights& lights,
                           RenderStats& stats) {
    const QualityLevel& q = *plan.quality;
    const int maxLights = std::clamp(q.pixelLightCount, 0, 8);
    const int objectLights = std::clamp(q.pixelLightCount, 1, 8);
    const Vec3 camPos = view.position;
    g.staging.clear();
    g.order.clear();
    const float far2 = view.farClip * view.farClip;
    const VisibilityCells::View rooms = plan.settings->cells.see(view.viewProj, camPos);
    const float pixelsAtOneMetre = static_cast<float>(plan.viewHeight) / (2 * std::tan(view.fov * 0.5f));
    for (size_t ci = 0; ci < g.candidates.size(); ++ci) {
        const Candidate& c = g.candidates[ci];
        MeshRenderer* r = c.r;
        if (!(view.camera->cullingMask & (1 << (r->gameObject().layer() & 31)))) continue;
        const Mat4 m = r->transform().localToWorld();
        const Bounds b = r->localBounds().transformed(m);
        const float camDist2 = b.sqrDistance(camPos);
        if (camDist2 > far2 || !view.frustum.intersects(b) || rooms.hidden(b)) {
            ++stats.objectsCulled;
            continue;
        }
        const Vec3 centre = b.center();
        const float radius = glm::length(b.extents());
        const int lod = c.lods[0] == c.lods[1] ? 0 : detailFor(radius, std::sqrt(camDist2), pixelsAtOneMetre);
        Instance in{};
        std::memcpy(in.model, glm::value_ptr(m), sizeof(in.model));
        const Vec3 col = plan.greybox ? Vec3(kGreyboxLinear) : linearRgb(r->color);
        in.color[0] = col.r;
        in.color[1] = col.g;
        in.color[2] = col.b;
        in.color[3] = std::clamp(r->color.a, 0.0f, 1.0f);
        in.uv[0] = r->textureScale.x;
        in.uv[1] = r->textureScale.y;
        in.uv[2] = r->textureOffset.x;
        in.uv[3] = r->textureOffset.y;
        const int n = c.program != kUnlit && c.program != kAdditive && maxLights > 0
                          ? chooseLights(lights.culls, b, maxLights, q.lightsRankedFromViewer ? &camPos : nullptr, in)
                          : 0;
        int program = c.program;
        bool shadowed = false;
        for (int k = 0; k < n; ++k)
            shadowed =
                shadowed || (in.lights[k / 4] >> ((k % 4) * 8) & 255u) == static_cast<uint32_t>(lights.shadowIndex);
        // Shadows only where the shadowing light is one of the object's own.
        if (program == kLit && shadowed && r->receiveShadows) program = kLitShadow;
        const int variant =
            variantOf(program, program == kLit || program == kLitShadow ? std::clamp(n, 1, objectLights) : 0);
        const bool late = c.queue >= 2500;
        uint64_t key = static_cast<uint64_t>(std::clamp(c.queue, 0, 4095)) << 50;
        if (!late)
            key |= (static_cast<uint64_t>(program) << 46) | (static_cast<uint64_t>(c.blend) << 44) |
                   (static_cast<uint64_t>(lightsPart(variant)) << 40) |
                   (static_cast<uint64_t>(c.textureOrder & 0xFFFF) << 24) |
                   ((c.meshId + static_cast<uint32_t>(lod)) & 0xFFFFFF);
        const float dist = std::sqrt(glm::dot(centre - camPos, centre - camPos));
        const bool occluder = !late && c.blend == 0 && radius >= kOccluderRadius;
        g.order.push_back({key, late ? -dist : dist, static_cast<uint32_t>(g.staging.size()), occluder});
        g.staging.push_back(in);
        // Which variant, detail and candidate this instance uses, for the batching.
        g.staging.back().lights[3] = packDraw(variant, lod, ci);
    }
    std::sort(g.order.begin(), g.order.end(), byKeyThenDistance);
    g.instances.resize(g.order.size());
    for (size_t i = 0; i < g.order.size(); ++i) g.instances[i] = g.staging[g.order[i].index];
    // The occluders again after them, by mesh and nearest first, for the depth pre-pass.
    g.occluders.clear();
    for (size_t i = 0; i < g.order.size(); ++i)
        if (g.order[i].occluder)
            g.occluders.push_back(
                {reinterpret_cast<uintptr_t>(g.meshOf(g.instances[i])), g.order[i].dist, static_cast<uint32_t>(i)});
    std::sort(g.occluders.begin(), g.occluders.end(), byKeyThenDistance);
    CameraDrawList list;
    list.occludersFrom = g.instances.size();
    for (const SortItem& o : g.occluders) g.instances.push_back(g.instances[o.index]);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(Instance)), g.instances.data(),
                 GL_STREAM_DRAW);
    stats.objectsDrawn += static_cast<int>(g.order.size());
    while (list.lateFrom < g.order.size() && (g.order[list.lateFrom].key >> 50) < 2500) ++list.lateFrom;
    return list;
}

} // namespace morva
