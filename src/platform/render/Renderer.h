#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "platform/render/FrameTimeMeter.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderSettings.h"

namespace morva {

class Engine;
class Camera;
class Light;
class MeshRenderer;
class SkinnedMeshRenderer;
class GlContext;
struct MeshData;
struct RenderGpu;
struct UiDrawList;

// Camera-facing soft sprites to draw this frame (world positions, diameters
// in world units, sRGB colours with alpha).
struct ParticleBatch {
    std::vector<Vec3> positions;
    std::vector<float> sizes;
    std::vector<Color> colors;
};

// What the last frame cost: for benchmarks and the frame counter.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    long triangles = 0; // everything drawn: shadow map, scene, sprites and interface
    int objectsDrawn = 0;
    int objectsCulled = 0;
    int lights = 0;
    int uiItems = 0;
    int particles = 0;
    int width = 0, height = 0; // of the 3D view after the resolution scale
};

// Draws the scene with OpenGL 3.3: every enabled camera (lowest depth first)
// sees the active mesh renderers with fog, lights and materials, then the
// interface is drawn on top. With a window attached it draws every frame in
// lateFrame; headless it draws only when asked (screenshot, capture, or
// setRenderEveryFrame), making an offscreen context the first time.
class Renderer : public Service {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    const char* serviceName() const override { return "render"; }

    // ---- output ------------------------------------------------------------
    // The window's context; framebuffer 0 is then drawn every frame. The
    // context must outlive the renderer or be detached first.
    void attachContext(GlContext& windowContext);
    void detachContext();
    bool hasWindow() const;
    // Headless: draw each frame anyway (timing runs, --render).
    void setRenderEveryFrame(bool on) { renderEveryFrame_ = on; }
    // Makes sure OpenGL can be used; false with lastError() when not.
    bool ensureContext();
    // Draws the current state now, into the window or the offscreen image.
    bool renderFrame();
    // Draws the current state at the engine's screen size and reads it back.
    bool capture(PixelImage& out);
    // capture() written as a PNG. False with lastError() when OpenGL cannot
    // be had or the file cannot be written.
    bool screenshot(const std::string& path);
    const std::string& lastError() const { return error_; }
    const RenderStats& stats() const { return stats_; }
    // "llvmpipe (…) | 4.5 (Core Profile) Mesa …" once a context exists.
    std::string glDescription();

    // ---- look ----------------------------------------------------------------
    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }
    void setFog(bool on) { settings_.fog = on; }
    bool fog() const { return settings_.fog; }

    // Quality 0 (low) .. 2 (high); out of range is clamped. Without the
    // expensive changes the new resolution scale waits for the next scene
    // load (or the next call that applies them); the rest takes effect now.
    void setQualityLevel(int index, bool applyExpensiveChanges = true);
    int qualityLevel() const { return quality_; }
    const QualityLevel& quality() const;
    float resolutionScale() const { return resolutionScale_; }

    // ---- display -------------------------------------------------------------
    // The player's brightness 0..100 (out of range is clamped; 50 leaves the
    // picture as drawn), applied as a display curve to the finished 3D view
    // before the interface goes on top. Takes effect on the next frame.
    void setBrightness(int value);
    int brightness() const { return brightness_; }
    // The curve's exponent for a brightness: 1 at 50, 0.5 at 100, 2 at 0.
    static float displayGammaFor(int brightness);
    // Every object drawn untextured in one neutral grey, at any quality: the
    // shapes as they stand, for checking them against their colliders.
    void setGreybox(bool on) { greybox_ = on; }
    bool greybox() const { return greybox_; }
    // A small readout of the frame time in the top-left corner.
    void setShowFrameTime(bool on) { showFrameTime_ = on; }
    bool showFrameTime() const { return showFrameTime_; }

    // ---- interface and effects ---------------------------------------------
    // What to draw over the 3D view each frame.
    void setUiSource(std::function<const UiDrawList&()> source) { uiSource_ = std::move(source); }
    void setUiSource(const UiDrawList* list);
    // Particles for the next frame only (particle systems are collected by
    // the renderer itself; this is for anything else).
    void drawParticles(const std::vector<Vec3>& positions, const std::vector<float>& sizes,
                       const std::vector<Color>& colors);

    // ---- registration (called by the components) -----------------------------
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    void add(SkinnedMeshRenderer& r);
    void remove(SkinnedMeshRenderer& r);
    void add(Light& l);
    void remove(Light& l);
    void add(Camera& c);
    void remove(Camera& c);
    size_t rendererCount() const { return renderers_.size(); }
    // A generated mesh file, read once and shared by every renderer naming it.
    std::shared_ptr<const MeshData> meshAsset(const std::filesystem::path& file);
    size_t lightCount() const { return lights_.size(); }
    size_t cameraCount() const { return cameras_.size(); }

    // ---- engine hooks ----------------------------------------------------------
    void lateFrame(float dt) override;
    void applyScene(const nlohmann::json& sceneFile) override;
    void sceneLoaded() override;
    void componentDestroyed(Component& c) override;
    void activationChanged(GameObject& root) override;

private:
    template <class T> static void addTo(std::vector<T*>& list, T& item);
    template <class T> static void removeFrom(std::vector<T*>& list, T& item);
    bool draw(int width, int height, unsigned int targetFbo);
    void collectParticles(std::vector<ParticleBatch>& out);

    Engine& engine_;
    RenderSettings settings_;
    int quality_ = 1;
    float resolutionScale_ = 0;
    float pendingScale_ = -1;
    bool renderEveryFrame_ = false;
    int brightness_ = 50;
    bool showFrameTime_ = false;
    bool greybox_ = false;
    FrameTimeMeter frameTimes_;
    GlContext* window_ = nullptr;
    std::unique_ptr<GlContext> offscreen_;
    bool contextFailed_ = false;
    std::unique_ptr<RenderGpu> gpu_;
    std::string error_;
    RenderStats stats_;
    std::function<const UiDrawList&()> uiSource_;
    std::vector<ParticleBatch> extraParticles_;
    std::vector<Component*> particleSystems_;

    std::vector<MeshRenderer*> renderers_;
    std::vector<SkinnedMeshRenderer*> skinned_;
    std::unordered_map<std::string, std::shared_ptr<const MeshData>> meshAssets_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
};

} // namespace morva
