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

Light* brightestShadowCaster(const FramePlan& plan) {
    const QualityLevel& q = *plan.quality;
    if (!q.shadows || q.shadowMapSize <= 0 || plan.cameras.empty()) return nullptr;
    Light* best = nullptr;
    for (Light* l : plan.lights)
        if (l->shadows && l->lightType != LightType::Point && (!best || l->strength() > best->strength())) best = l;
    return best;
}

Mat4 shadowViewProjOf(const Light& light, const FramePlan& plan) {
    const Transform& lt = light.transform();
    const Vec3 dir = glm::normalize(lt.forward());
    Mat4 view, proj;
    const Vec3 upHint = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    if (light.lightType == LightType::Spot) {
        view = glm::lookAt(lt.position(), lt.position() + dir, upHint);
        proj = glm::perspective(glm::radians(std::clamp(light.spotAngle, 1.0f, 170.0f)), 1.0f, 0.05f,
                                std::max(light.range, 0.1f));
    } else {
        Camera* mainCam = plan.cameras.empty() ? nullptr : plan.cameras.back();
        const Vec3 centre = mainCam ? mainCam->transform().position() : Vec3(0);
        const float reach = std::min(mainCam ? mainCam->farClipPlane : 30.0f, plan.quality->drawDistance);
        view = glm::lookAt(centre - dir * reach, centre, upHint);
        proj = glm::ortho(-reach, reach, -reach, reach, 0.1f, reach * 2.5f);
    }
    return proj * view;
}

} // namespace

void drawShadowMap(RenderGpu& g, FramePlan& plan, RenderStats& stats) {
    Light* light = brightestShadowCaster(plan);
    if (!light || !g.shadowTarget.ensure(plan.quality->shadowMapSize)) return;
    plan.shadowLight = light;
    plan.shadowViewProj = shadowViewProjOf(*light, plan);
    const Frustum lf(plan.shadowViewProj);
    g.staging.clear();
    g.order.clear();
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
    std::sort(g.order.begin(), g.order.end(), [](const SortItem& a, const SortItem& b) { return a.key < b.key; });
    g.instances.resize(g.order.size());
    for (size_t i = 0; i < g.order.size(); ++i) g.instances[i] = g.staging[g.order[i].index];
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowTarget.fbo);
    glViewport(0, 0, g.shadowTarget.size, g.shadowTarget.size);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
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
        if (GpuMesh* mesh = meshOf[g.order[i].index]) {
            glBindVertexArray(mesh->vao);
            g.drawInstances(*mesh, i, j - i, stats);
        }
        i = j;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace morva
