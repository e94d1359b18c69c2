/*
 * Prepares what a camera needs before its draws: its view data, and the lights that can reach its
 * view. viewOf builds the matrix and frustum, and uploadCameraLights uses that frustum to drop
 * lights, sorts the rest by distance and fills the uniform block. The returned cull list has the
 * same order as the block, so one index names the same light in both.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderPasses.h"
#include "platform/render/Shaders.h"

namespace morva {

CameraView viewOf(Camera& cam, const FramePlan& plan) {
    CameraView v;
    v.camera = &cam;
    // The quality setting can shorten the view but not lengthen it, and the frustum below is cut
    // at the same distance.
    v.farClip = std::min(cam.farClipPlane, plan.quality->drawDistance);
    v.fov = glm::radians(std::clamp(cam.fieldOfView, 0.01f, 179.0f));
    const float nearClip = std::max(cam.nearClipPlane, 1e-4f);
    const Mat4 proj = glm::perspective(v.fov, plan.aspect, nearClip, std::max(v.farClip, nearClip + 1e-3f));
    v.viewProj = proj * cam.viewMatrix();
    v.frustum = Frustum(v.viewProj);
    v.position = cam.transform().position();
    return v;
}

CameraLights uploadCameraLights(RenderGpu& g, const FramePlan& plan, const CameraView& view) {
    struct SceneLight {
        Light* light;
        float dist2;
    };
    const Vec3 camPos = view.position;
    std::vector<SceneLight> camLights;
    for (Light* l : plan.lights) {
        const Vec3 p = l->transform().position();
        if (l->lightType != LightType::Directional) {
            if (l->range <= 0 || !view.frustum.intersectsSphere(p, l->range)) continue;
            camLights.push_back({l, glm::dot(p - camPos, p - camPos)});
        } else {
            // A directional light has no place to cull by. The distance -1 sorts it ahead of the
            // others, so it survives the cut to the maximum.
            camLights.push_back({l, -1});
        }
    }
    std::sort(camLights.begin(), camLights.end(),
              [](const SceneLight& a, const SceneLight& b) { return a.dist2 < b.dist2; });
    if (camLights.size() > static_cast<size_t>(shaders::kMaxSceneLights)) camLights.resize(shaders::kMaxSceneLights);

    GpuLight block[shaders::kMaxSceneLights]{};
    CameraLights out;
    for (size_t i = 0; i < camLights.size(); ++i) {
        const Light* l = camLights[i].light;
        const Vec3 p = l->transform().position();
        const Vec3 d = glm::normalize(l->transform().forward());
        const Vec3 c = linearRgb(l->color) * l->intensity;
        const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f)) * 0.5f;
        const float r = std::max(l->range, 1e-3f);
        if (l->lightType == LightType::Directional) {
            // Far enough along its rays that every surface in view sees the same direction.
            const Vec3 far = camPos - d * 1e5f;
            block[i] = GpuLight{{far.x, far.y, far.z, 0}, {c.r, c.g, c.b, 1}, {d.x, d.y, d.z, 0}};
        } else {
            // The cone fades from the outer angle to 70 % of it.
            const bool spot = l->lightType == LightType::Spot;
            const float cosOuter = std::cos(half), cosInner = std::cos(half * 0.7f);
            // Scale and offset turn a cosine into 0 at the outer angle and 1 at the inner one. For
            // a 60 degree spot the cosines are 0.866 and 0.934, giving a scale of 14.8 and an
            // offset of -12.8. Other lights get 0 and 1, a constant 1.
            const float scale = spot ? 1.0f / std::max(cosInner - cosOuter, 1e-4f) : 0.0f;
            block[i] = GpuLight{{p.x, p.y, p.z, 1.0f / (r * r)},
                                {c.r, c.g, c.b, spot ? -cosOuter * scale : 1.0f},
                                {d.x, d.y, d.z, scale}};
        }
        out.culls.push_back(
            {p, d, r * r, std::cos(half), std::sin(half), static_cast<int>(l->lightType), l->strength()});
        // Recorded after sorting; if the shadow light was culled or cut, the index keeps its
        // default.
        if (l == plan.shadowLight) out.shadowIndex = static_cast<int>(i);
    }
    glBindBuffer(GL_UNIFORM_BUFFER, g.lightUbo);
    // With no lights, one zeroed entry is still uploaded over whatever the previous camera left
    // there.
    glBufferSubData(GL_UNIFORM_BUFFER, 0,
                    static_cast<GLsizeiptr>(sizeof(GpuLight) * std::max<size_t>(1, camLights.size())), block);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, g.lightUbo);
    return out;
}

} // namespace morva
