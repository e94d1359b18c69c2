#pragma once
// The passes one frame goes through, in order: gather what is drawn, the
// shadow map, then per camera its lights, cull and sort, draw; finally the
// composite of the 3D view to the screen and the interface over it. Each pass
// lives in a source of its own name. Include only from this folder's sources.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderGpu.h"

namespace morva {

class Camera;
class Light;
class MeshRenderer;
class SkinnedMeshRenderer;
struct UiDrawList;

// What the gather pass found for this frame and what every later pass reads.
struct FramePlan {
    int width = 1, height = 1;         // of the target
    int viewWidth = 1, viewHeight = 1; // of the 3D view, after the resolution scale
    float aspect = 1;
    const QualityLevel* quality = nullptr;
    const RenderSettings* settings = nullptr;
    std::vector<Camera*> cameras; // lowest depth first
    std::vector<Light*> lights;   // on and bright
    std::vector<ParticleBatch> particles;
    // The interface, and where its items start after the full-screen flat
    // quads (fades) that are mixed into the composite instead of drawn.
    const UiDrawList* ui = nullptr;
    const std::vector<SkinnedMeshRenderer*>* skinned = nullptr;
    size_t uiFrom = 0;
    Vec3 overlayAdd{0};
    float sceneLeft = 1;  // share of the 3D view the fades leave
    bool greybox = false; // textures off, one grey for every object
    // Scene-wide shader values.
    Vec3 fogColor{0}, ambient{0};
    float fogMode = 0;
    // The shadow map's light and matrix, when the shadow pass drew one.
    Light* shadowLight = nullptr;
    Mat4 shadowViewProj{1};
    // The glow to add in the composite, when the bloom pass made one.
    unsigned int bloom = 0;
};

struct CameraView {
    Camera* camera = nullptr;
    Mat4 viewProj{1};
    Frustum frustum;
    Vec3 position{0};
    float fov = 1, farClip = 1;
};

// A light as the object culling weighs it.
struct LightCull {
    Vec3 pos, dir;
    float range2, cosOuter, sinOuter;
    int type;
    float strength;
};

struct CameraLights {
    std::vector<LightCull> culls; // in the order of the light block
    int shadowIndex = -1;         // the shadow map's light in it
};

// The sorted instances of one camera: [0, lateFrom) opaque and alpha-tested
// by material, [lateFrom, occludersFrom) the late queues back to front, then
// copies of the large opaque ones by mesh for the depth pre-pass.
struct CameraDrawList {
    size_t lateFrom = 0, occludersFrom = 0;
};

// Display values of a linear colour through the shaders' grade without
// vignette and grain, for cleared backgrounds.
Vec3 linearRgb(const Color& c);
Vec3 gradedBackground(Vec3 c, const RenderSettings& s);

// The scene program of a variant, bound with the frame's and camera's values.
void setSceneProgram(RenderGpu& g, const FramePlan& plan, const CameraView& view, const CameraLights& lights,
                     int variant);
// Blending for 0 opaque, 1 alpha, 2 additive.
void setBlend(int blend);
// The maxLights lights of `culls` that light the box most (see CullSortPass),
// into the instance's light slots; returns how many.
int chooseLights(const std::vector<LightCull>& culls, const Bounds& b, int maxLights, const Vec3* viewer,
                 Instance& in);

// ---- the passes -------------------------------------------------------------
// Cameras, the fades at the start of the interface, lights, and one material
// candidate per drawn mesh renderer (into g.candidates).
void gatherFrame(RenderGpu& g, const std::vector<Camera*>& cameras, const std::vector<Light*>& lights,
                 const std::vector<MeshRenderer*>& renderers, FramePlan& plan, RenderStats& stats);
// The shadow map of the brightest shadowed spot or directional light, when the quality has one.
void drawShadowMap(RenderGpu& g, FramePlan& plan, RenderStats& stats);
// Binds the scene image and clears it for the cameras.
void beginSceneImage(RenderGpu& g, const FramePlan& plan);
CameraView viewOf(Camera& cam, const FramePlan& plan);
// The lights that can reach anything in view, nearest first, into the light block.
CameraLights uploadCameraLights(RenderGpu& g, const FramePlan& plan, const CameraView& view);
// Visible objects with the lights that light them most, sorted for batching.
CameraDrawList cullAndSort(RenderGpu& g, const FramePlan& plan, const CameraView& view, const CameraLights& lights,
                           RenderStats& stats);
// Clears as the camera asks, then draws its sorted objects and the particles.
void drawCamera(RenderGpu& g, const FramePlan& plan, const CameraView& view, const CameraLights& lights,
                const CameraDrawList& list, RenderStats& stats);
// The skinned figures that cast shadows into the bound shadow map.
void drawSkinnedShadows(RenderGpu& g, const FramePlan& plan, RenderStats& stats);
// The skinned figures, opaque, each in one draw with its bones.
void drawSkinnedMeshes(RenderGpu& g, const FramePlan& plan, const CameraView& view, const CameraLights& lights,
                       RenderStats& stats);
// The glow of the scene image's bright parts, at the quality levels that have it.
void bloomScene(RenderGpu& g, FramePlan& plan);
// The scene image scaled to the target under the fades, through the display curve.
void compositeScene(RenderGpu& g, const FramePlan& plan, unsigned int targetFbo, float displayGamma);
// The interface items after the fades, then any overlay text (the frame-time readout).
void drawInterface(RenderGpu& g, const FramePlan& plan, const std::string& cornerText, RenderStats& stats);

} // namespace morva
