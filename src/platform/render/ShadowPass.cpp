/*
 * Draws a depth map of the scene as seen from one chosen light, for shadows. A light is picked by
 * how strongly it reaches the last camera in the plan, a view-projection is built to suit its
 * type, and the candidates inside that view are drawn with the depth program. Instances pass
 * through the staging, order and instance arrays of the shared RenderGpu, so their former contents
 * are lost. The chosen light and its matrix are written into the plan before any drawing, and
 * skinned figures are added last into the same map.
 */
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

// The field of view of a lamp's downward shadow map, degrees.
constexpr float kPointShadowAngle = 140;

// Returns null when shadows are off, the map size is not positive, there is no camera, or no
// shadow-casting light reaches the eye. Directional lights compete with their plain strength,
// since distance does not weaken them.
Light* brightestShadowCaster(const FramePlan& plan) {
    const QualityLevel& q = *plan.quality;
    if (!q.shadows || q.shadowMapSize <= 0 || plan.cameras.empty()) return nullptr;
    // The light that matters where the player stands: its strength as it
    // arrives at the camera, so the lamp of the room wins over a brighter
    // one beyond the walls.
    const Vec3 eye = plan.cameras.back()->transform().position();
    Light* best = nullptr;
    float bestKey = 0;
    for (Light* l : plan.lights) {
        if (!l->shadows) continue;
        float key = l->strength();
        if (l->lightType != LightType::Directional) {
            const Vec3 d = l->transform().position() - eye;
            // Squared distance over squared range, so no square root is needed; the floor keeps a
            // zero range from dividing by zero. With range 10 and distance 5, x2 is 0.25 and the
            // factor is 0.9375 squared over 7.25, about 0.12, so strength 8 counts as about 0.97.
            const float x2 = glm::dot(d, d) / std::max(l->range * l->range, 1e-4f);
            // The falloff is zero at the range, but its squared term would grow again beyond it,
            // so farther lights must be dropped here.
            if (x2 >= 1) continue;
            key *= (1 - x2 * x2) * (1 - x2 * x2) / (1 + 25 * x2);
        }
        if (!best || key > bestKey) {
            best = l;
            bestKey = key;
        }
    }
    return best;
}

Mat4 shadowViewProjOf(const Light& light, const FramePlan& plan) {
    const Transform& lt = light.transform();
    const Vec3 dir = glm::normalize(lt.forward());
    Mat4 view, proj;
    // lookAt needs an up vector that is not parallel to the view. Within about 8 degrees of
    // vertical, Y no longer serves and Z takes over.
    const Vec3 upHint = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    if (light.lightType == LightType::Spot) {
        view = glm::lookAt(lt.position(), lt.position() + dir, upHint);
        // The clamp keeps the angle clear of 0 and 180 degrees, where the projection breaks down,
        // and the far plane stays beyond the near one at 0.05 even for a tiny range.
        proj = glm::perspective(glm::radians(std::clamp(light.spotAngle, 1.0f, 170.0f)), 1.0f, 0.05f,
                                std::max(light.range, 0.1f));
    } else if (light.lightType == LightType::Point) {
        // A lamp shadows the room below it: one wide map looking down, which
        // holds the floor, the furniture and the walls under the lamp's height.
        view = glm::lookAt(lt.position(), lt.position() - Vec3(0, 1, 0), Vec3(0, 0, 1));
        // Half of 140 degrees has a tangent of about 2.75, so a lamp 2.5 above the floor covers
        // about 6.9 to each side.
        proj = glm::perspective(glm::radians(kPointShadowAngle), 1.0f, 0.05f, std::max(light.range, 0.1f));
    } else {
        Camera* mainCam = plan.cameras.empty() ? nullptr : plan.cameras.back();
        const Vec3 centre = mainCam ? mainCam->transform().position() : Vec3(0);
        const float reach = std::min(mainCam ? mainCam->farClipPlane : 30.0f, plan.quality->drawDistance);
        // The box follows the camera. The view starts one reach towards the light, so casters
        // behind the camera are kept; with reach 30 the depth runs to 75, which is 45 past the
        // camera.
        view = glm::lookAt(centre - dir * reach, centre, upHint);
        proj = glm::ortho(-reach, reach, -reach, reach, 0.1f, reach * 2.5f);
    }
    return proj * view;
}

} // namespace

void drawShadowMap(RenderGpu& g, FramePlan& plan, RenderStats& stats) {
    // A level without shadows holds no map (4 MB at 1024 pixels) from a higher one chosen before.
    if (!plan.quality->shadows && g.shadowTarget.fbo) g.shadowTarget.release();
    Light* light = brightestShadowCaster(plan);
    // Leaving here keeps the plan's shadow light and matrix as they came in.
    if (!light || !g.shadowTarget.ensure(plan.quality->shadowMapSize)) return;
    plan.shadowLight = light;
    plan.shadowViewProj = shadowViewProjOf(*light, plan);
    const Frustum lf(plan.shadowViewProj);
    g.staging.clear();
    g.order.clear();
    // Runs parallel to the staging array: a sort item's index finds both its instance and its
    // mesh, even after sorting.
    std::vector<GpuMesh*> meshOf;
    for (const Candidate& c : g.candidates) {
        if (!c.r->castShadows || c.blend != 0 || c.program == kUnlit) continue;
        const Mat4 m = c.r->transform().localToWorld();
        if (!lf.intersects(c.r->localBounds().transformed(m))) continue;
        Instance in{};
        std::memcpy(in.model, glm::value_ptr(m), sizeof(in.model));
        // Shadows are soft and small: the middle detail serves.
        g.order.push_back({c.meshId + 1, 0, static_cast<uint32_t>(g.staging.size())});
        g.staging.push_back(in);
        meshOf.push_back(c.lods[1]);
    }
    // Brings equal meshes together so each run becomes one instanced draw. Casters A, B, A become
    // A, A, B, drawn as two instances from 0 and one from 2.
    std::sort(g.order.begin(), g.order.end(), [](const SortItem& a, const SortItem& b) { return a.key < b.key; });
    g.instances.resize(g.order.size());
    for (size_t i = 0; i < g.order.size(); ++i) g.instances[i] = g.staging[g.order[i].index];
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowTarget.fbo);
    glViewport(0, 0, g.shadowTarget.size, g.shadowTarget.size);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Depth writes must be on before the clear, because glClear obeys the depth mask.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so that lit surfaces do not
    // shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.depth.id);
    glUniformMatrix4fv(g.depthViewProj, 1, GL_FALSE, glm::value_ptr(plan.shadowViewProj));
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(Instance)), g.instances.data(),
                 GL_STREAM_DRAW);
    size_t i = 0;
    while (i < g.order.size()) {
        size_t j = i;
        while (j < g.order.size() && g.order[j].key == g.order[i].key) ++j;
        // A run whose middle detail is null is skipped, but i still moves past it.
        if (GpuMesh* mesh = meshOf[g.order[i].index]) {
            glBindVertexArray(mesh->vao);
            g.drawInstances(*mesh, i, j - i, stats);
        }
        i = j;
    }
    // Has to come while the shadow target and the polygon offset are still set, and runs even when
    // no rigid mesh was drawn.
    drawSkinnedShadows(g, plan, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace morva
