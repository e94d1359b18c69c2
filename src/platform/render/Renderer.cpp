/*
 * Keeps the registered scene components and turns them into a finished picture, in a window or an
 * offscreen image. Components enter and leave plain pointer lists, each remembering its own slot.
 * On a frame, lateFrame, renderFrame or capture makes a context current through ensureContext, and
 * draw() then fills one FramePlan that the passes hand along in a fixed order. Failures come back
 * as false with the reason in error_. The GPU state belongs to one context, so it is released and
 * dropped whenever the output moves between window and offscreen.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneSections.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshFile.h"
#include "platform/render/RenderPasses.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/UiDrawList.h"

namespace morva {

// ---- service -------------------------------------------------------------------

Renderer::Renderer(Engine& engine) : engine_(engine) { resolutionScale_ = qualityLevels()[quality_].resolutionScale; }

// GPU objects can be deleted only while their context is current, so that comes first. Components
// still registered may outlive the renderer, and a slot of -1 marks them as belonging to no list.
Renderer::~Renderer() {
    if (gpu_) {
        GlContext* c = window_ ? window_ : offscreen_.get();
        if (c && c->makeCurrent()) gpu_->release();
    }
    for (MeshRenderer* r : renderers_) r->slot_ = -1;
    for (SkinnedMeshRenderer* r : skinned_) r->slot_ = -1;
    for (Light* l : lights_) l->slot_ = -1;
    for (Camera* c : cameras_) c->slot_ = -1;
}

void Renderer::attachContext(GlContext& ctx) {
    // The offscreen context has to outlive the objects made in it, so the GPU state goes first and
    // the context after it. The next ensureContext builds new state in the window's context.
    if (gpu_ && offscreen_ && offscreen_->makeCurrent()) gpu_->release();
    gpu_.reset();
    offscreen_.reset();
    window_ = &ctx;
}

void Renderer::detachContext() {
    if (window_ && gpu_ && window_->makeCurrent()) gpu_->release();
    gpu_.reset();
    window_ = nullptr;
}

bool Renderer::hasWindow() const { return window_ != nullptr; }

// A window's context is preferred over an offscreen one. A failed offscreen creation is remembered
// and not tried again on later frames, while a failure to make a context current or to set up the
// GPU state is.
bool Renderer::ensureContext() {
    GlContext* c = window_ ? window_ : offscreen_.get();
    if (!c) {
        if (contextFailed_) return false; // the reason stays in error_
        std::string err;
        offscreen_ = createOffscreenContext(err);
        if (!offscreen_) {
            contextFailed_ = true;
            error_ = err;
            return false;
        }
        c = offscreen_.get();
    }
    if (!c->makeCurrent()) {
        error_ = "the OpenGL context cannot be made current";
        return false;
    }
    if (!gpu_) gpu_ = std::make_unique<RenderGpu>(engine_.assets());
    try {
        // Runs on every call, not just for a new RenderGpu, so init() must tolerate being
        // repeated.
        gpu_->init();
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
    return true;
}

std::string Renderer::glDescription() {
    if (!ensureContext()) return "no OpenGL: " + error_;
    return (window_ ? window_ : offscreen_.get())->description();
}

const QualityLevel& Renderer::quality() const { return qualityLevels()[static_cast<size_t>(quality_)]; }

void Renderer::setQualityLevel(int index, bool applyExpensiveChanges) {
    quality_ = std::clamp(index, 0, kQualityLevelCount - 1);
    const float scale = quality().resolutionScale;
    if (applyExpensiveChanges) {
        // Applying a scale now also drops a waiting one, which would otherwise replace it at the
        // next scene load.
        resolutionScale_ = scale;
        pendingScale_ = -1;
    } else if (scale != resolutionScale_) {
        pendingScale_ = scale;
    }
}

void Renderer::setBrightness(int value) { brightness_ = std::clamp(value, 0, 100); }

// Two to the power of (50 - brightness) / 50, so equal steps either side of 50 mirror each other.
// Brightness 75 gives about 0.71, and the composite's pow() then lifts a display value of 0.25 to
// about 0.375.
float Renderer::displayGammaFor(int brightness) {
    return std::exp2(static_cast<float>(50 - std::clamp(brightness, 0, 100)) / 50.0f);
}

// Keeps the pointer, not a copy: the list must live until another source is set. Null removes the
// source, and frames are then drawn with no interface list.
void Renderer::setUiSource(const UiDrawList* list) {
    if (!list) {
        uiSource_ = nullptr;
        return;
    }
    uiSource_ = [list]() -> const UiDrawList& { return *list; };
}

void Renderer::drawParticles(const std::vector<Vec3>& positions, const std::vector<float>& sizes,
                             const std::vector<Color>& colors) {
    extraParticles_.push_back({positions, sizes, colors});
}

namespace {
// Checks a section by applying it to throwaway settings, so checking and loading follow the same
// rules.
void checkRenderSection(const nlohmann::json& section, std::vector<std::string>& problems) {
    RenderSettings s;
    s.apply(section, problems);
}
// The value itself is of no use; initialising it at program start is what registers the check.
[[maybe_unused]] const bool kRenderSectionRegistered = SceneSections::add("render", checkRenderSection);
} // namespace

// Starts from the defaults so nothing carries over from the previous scene, including changes made
// through settings(). Messages are dropped here because checkRenderSection gathers the same ones.
void Renderer::applyScene(const nlohmann::json& doc) {
    settings_ = RenderSettings{};
    std::vector<std::string> checkedAlready;
    if (doc.is_object() && doc.contains("render")) settings_.apply(doc["render"], checkedAlready);
}

void Renderer::sceneLoaded() {
    if (pendingScale_ > 0) {
        resolutionScale_ = pendingScale_;
        pendingScale_ = -1;
    }
}

// ---- registration --------------------------------------------------------------

template <class T> void Renderer::addTo(std::vector<T*>& list, T& item) {
    // A slot of 0 or more means already registered, so adding twice does no harm.
    if (item.slot_ >= 0) return;
    item.slot_ = static_cast<int>(list.size());
    list.push_back(&item);
}

// Removes in constant time by moving the last item into the gap, so list order is not kept: taking
// A from [A, B, C] leaves [C, B]. An item whose slot does not point back to itself in this list is
// left alone.
template <class T> void Renderer::removeFrom(std::vector<T*>& list, T& item) {
    const int slot = item.slot_;
    if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[static_cast<size_t>(slot)] != &item) return;
    T* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    last->slot_ = slot;
    list.pop_back();
    // Must come after the last item's slot is written: when the item is itself the last, both
    // lines set the same field and -1 has to win.
    item.slot_ = -1;
}

void Renderer::add(MeshRenderer& r) { addTo(renderers_, r); }
void Renderer::remove(MeshRenderer& r) {
    removeFrom(renderers_, r);
    if (gpu_) {
        auto it = gpu_->inlineMeshes.find(&r);
        if (it != gpu_->inlineMeshes.end()) {
            // No context need be current here, so the GPU mesh is only queued, and draw() releases
            // it. The entry is keyed by address and must go now, since a later renderer could be
            // given the same address.
            gpu_->garbage.push_back(it->second.gpu);
            gpu_->inlineMeshes.erase(it);
        }
    }
}
// The key is the path as written, so two spellings of one file are loaded separately. An empty
// result is not kept as an answer: the next request reads the file again.
std::shared_ptr<const MeshData> Renderer::meshAsset(const std::filesystem::path& file) {
    auto& slot = meshAssets_[file.string()];
    if (!slot) slot = loadMeshFile(file);
    return slot;
}

void Renderer::add(SkinnedMeshRenderer& r) { addTo(skinned_, r); }
void Renderer::remove(SkinnedMeshRenderer& r) { removeFrom(skinned_, r); }
void Renderer::add(Light& l) { addTo(lights_, l); }
void Renderer::remove(Light& l) { removeFrom(lights_, l); }
void Renderer::add(Camera& c) { addTo(cameras_, c); }
void Renderer::remove(Camera& c) { removeFrom(cameras_, c); }

// The casts need the complete object, so this has to be called before the component's destructor
// runs. Any other kind of component reaches the last branch, where nothing matches and nothing is
// erased.
void Renderer::componentDestroyed(Component& c) {
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) remove(*r);
    else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(&c)) remove(*s);
    else if (auto* l = dynamic_cast<Light*>(&c)) remove(*l);
    else if (auto* cam = dynamic_cast<Camera*>(&c)) remove(*cam);
    else
        particleSystems_.erase(std::remove(particleSystems_.begin(), particleSystems_.end(), &c),
                               particleSystems_.end());
}

// Finds particle systems in the whole subtree and adds each once. It never takes one out on
// deactivation; collectParticles skips the inactive ones instead.
void Renderer::activationChanged(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components())
            if (dynamic_cast<const ParticleSystem*>(c.get()) &&
                std::find(particleSystems_.begin(), particleSystems_.end(), c.get()) == particleSystems_.end())
                particleSystems_.push_back(c.get());
        for (GameObject* ch : o->children()) stack.push_back(ch);
    }
}

void Renderer::collectParticles(std::vector<ParticleBatch>& out) {
    // Replaces what out held, so this has to be the first to fill it. The clear() then leaves the
    // moved-from list definitely empty for the next frame.
    out = std::move(extraParticles_);
    extraParticles_.clear();
    for (Component* c : particleSystems_) {
        if (!c->isActiveAndEnabled()) continue;
        // The unchecked cast relies on activationChanged putting nothing but ParticleSystem
        // components in this list.
        const auto& ps = static_cast<const ParticleSystem*>(c)->particles();
        if (ps.empty()) continue;
        ParticleBatch b;
        b.positions.reserve(ps.size());
        for (const Particle& p : ps) {
            b.positions.push_back(p.position);
            b.sizes.push_back(p.size);
            b.colors.push_back(p.color);
        }
        out.push_back(std::move(b));
    }
}

// ---- frame ---------------------------------------------------------------------

void Renderer::lateFrame(float dt) {
    if (showFrameTime_) frameTimes_.add(dt);
    if (!window_ && !renderEveryFrame_) {
        // Nothing will draw these batches, and without the clear they would pile up frame after
        // frame.
        extraParticles_.clear();
        return;
    }
    if (!renderFrame()) {
        // Shared by the whole process, so a failure that repeats every frame is printed once;
        // later reasons are still in lastError().
        static bool told = false;
        if (!told) std::fprintf(stderr, "morva: rendering failed: %s\n", error_.c_str());
        told = true;
    }
}

bool Renderer::renderFrame() {
    if (!ensureContext()) return false;
    // At least one pixel each way, since draw() divides by the height for the aspect.
    const int w = std::max(1, engine_.screenWidth()), h = std::max(1, engine_.screenHeight());
    if (window_) return draw(w, h, 0);
    if (!gpu_->finalTarget.ensure(w, h, false, false)) {
        error_ = "offscreen framebuffer of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete";
        return false;
    }
    return draw(w, h, gpu_->finalTarget.fbo);
}

// Draws into the offscreen target even when a window is attached, and replaces stats() like any
// other frame. A failure leaves out empty.
bool Renderer::capture(PixelImage& out) {
    out = PixelImage{};
    if (!ensureContext()) return false;
    const int w = std::max(1, engine_.screenWidth()), h = std::max(1, engine_.screenHeight());
    if (!gpu_->finalTarget.ensure(w, h, false, false)) {
        error_ = "offscreen framebuffer of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete";
        return false;
    }
    if (!draw(w, h, gpu_->finalTarget.fbo)) return false;
    out.width = w;
    out.height = h;
    // Widened before multiplying so a large image cannot overflow int. The buffer has no row
    // padding, hence the pack alignment of 1 below; glReadPixels delivers the bottom row first.
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->finalTarget.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

bool Renderer::screenshot(const std::string& path) {
    PixelImage img;
    if (!capture(img)) return false;
    return img.writePng(path, error_);
}

// The context must already be current and gpu_ set, which both callers get from ensureContext.
bool Renderer::draw(int width, int height, unsigned int targetFbo) {
    RenderGpu& g = *gpu_;
    stats_ = RenderStats{};
    try {
        for (auto& m : g.garbage) m.release();
        g.garbage.clear();
        ++g.frameSeed;
        FramePlan plan;
        plan.width = width;
        plan.height = height;
        // At scale 0.65 a 1920x1080 target gets a 1248x702 view. The aspect below comes from the
        // target, so rounding here does not stretch the picture.
        plan.viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * resolutionScale_)));
        plan.viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * resolutionScale_)));
        plan.aspect = static_cast<float>(width) / static_cast<float>(height);
        plan.quality = &quality();
        plan.settings = &settings_;
        plan.ui = uiSource_ ? &uiSource_() : nullptr;
        plan.greybox = greybox_;
        plan.skinned = &skinned_;
        stats_.width = plan.viewWidth;
        stats_.height = plan.viewHeight;
        if (!g.sceneTarget.ensure(plan.viewWidth, plan.viewHeight, false, true)) {
            error_ = "scene framebuffer incomplete";
            return false;
        }
        gatherFrame(g, cameras_, lights_, renderers_, plan, stats_);
        collectParticles(plan.particles);
        // Runs before the cameras because it puts the shadow light and matrix in the plan for
        // them. The scene image is bound after it, as the shadow pass draws into a map of its own.
        drawShadowMap(g, plan, stats_);
        beginSceneImage(g, plan);
        for (Camera* cam : plan.cameras) {
            const CameraView view = viewOf(*cam, plan);
            const CameraLights lights = uploadCameraLights(g, plan, view);
            // The largest count of any one camera, not the sum over cameras.
            stats_.lights = std::max(stats_.lights, static_cast<int>(lights.culls.size()));
            const CameraDrawList list = cullAndSort(g, plan, view, lights, stats_);
            drawCamera(g, plan, view, lights, list, stats_);
        }
        // The composite reads the glow from the plan, so bloom comes first. The interface comes
        // last, at full resolution and untouched by the brightness curve.
        bloomScene(g, plan);
        compositeScene(g, plan, targetFbo, displayGammaFor(brightness_));
        drawInterface(g, plan, showFrameTime_ ? frameTimes_.text() : std::string(), stats_);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // OpenGL keeps an error until it is asked for, so one raised before this frame can also be
        // reported here.
        const GLenum err = glGetError();
        if (err != GL_NO_ERROR) {
            error_ = "OpenGL error " + std::to_string(err) + " while drawing";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
}

} // namespace morva
