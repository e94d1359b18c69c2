#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorSpace.h"
#include "platform/render/Font.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlUtil.h"
#include "platform/render/Light.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UiDrawList.h"

namespace morva {

namespace {

Vec3 linearRgb(const Color& c) { return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)}; }

// The shaders' grade without vignette and grain, for cleared backgrounds (display values).
Vec3 gradedBackground(Vec3 c, const RenderSettings& s) {
    c *= s.exposure;
    const Vec3 over = glm::max(c - 0.8f, Vec3(0));
    c = glm::min(c, Vec3(0.8f)) + over / (1.0f + over * 2.5f);
    const float luma = glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f));
    c = glm::clamp(glm::mix(Vec3(luma), c, 0.85f) * Vec3(1.03f, 1.0f, 0.94f), Vec3(0), Vec3(1));
    return {linearToSrgb(c.r), linearToSrgb(c.g), linearToSrgb(c.b)};
}

// Per drawn object, as the scene vertex shader reads it.
struct Instance {
    float model[16];
    float color[4];
    float uv[4];
    uint32_t lights[4];  // indices 0-3, indices 4-7 (a byte each), count, unused
};
static_assert(sizeof(Instance) == 112);

// As the scene shader's LightData reads it.
struct GpuLight {
    float posInvRange2[4];
    float colorCone[4];
    float dirSpot[4];
};

struct Particle16 {
    float posSize[4];
    float color[4];
};

struct UiVertex {
    float x, y, u, v, r, g, b, a, text;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool boxMapped = false;
    void upload(const MeshData& m) {
        std::vector<float> v;
        v.reserve(m.positions.size() * 8);
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const Vec3 p = m.positions[i], n = m.normals[i];
            const Vec2 t = m.uvs[i];
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        }
        if (!vao) {
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
        }
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        for (GLuint a = 3; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        indexCount = static_cast<GLsizei>(m.indices.size());
        boxMapped = m.boxMapped;
    }
    void release() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
    }
};

struct InlineMesh {
    GpuMesh gpu;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    std::vector<Vec2> uvs;
    bool valid = false;
    bool built = false;
};

enum ProgramId { kLit, kLitShadow, kUnlit, kAdditive, kProgramCount };

struct SceneProgram {
    gl::Program p;
    GLint viewProj, boxUv, tex, ambient, cameraPos, fog, fogColor, shadowMatrix, shadowMap, shadowLight, shadowTexel;
    GLint grade, screen;
    void locate() {
        grade = p.loc("uGrade");
        screen = p.loc("uScreen");
        viewProj = p.loc("uViewProj");
        boxUv = p.loc("uBoxUv");
        tex = p.loc("uTex");
        ambient = p.loc("uAmbient");
        cameraPos = p.loc("uCameraPos");
        fog = p.loc("uFog");
        fogColor = p.loc("uFogColor");
        shadowMatrix = p.loc("uShadowMatrix");
        shadowMap = p.loc("uShadowMap");
        shadowLight = p.loc("uShadowLight");
        shadowTexel = p.loc("uShadowTexel");
        const GLuint block = glGetUniformBlockIndex(p.id, "Lights");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(p.id, block, 0);
    }
};

struct SortItem {
    uint64_t key;
    float dist;
    uint32_t index;
    bool occluder = false;  // large and opaque: worth laying into depth first
};

struct Candidate {
    MeshRenderer* r;
    GpuMesh* lods[kPrimitiveDetailLevels];  // finest first; all the same for flat shapes and scene meshes
    GLuint texture;
    int program;
    int blend;  // 0 opaque, 1 alpha, 2 additive
    int queue;
    uint32_t meshId;  // of the finest level; level k is meshId + k
};

// A shader variant: the program and, for the lit ones, how many lights it
// sums. Objects that only a lamp or two reach get a shorter light loop: the
// software renderer runs every slot of it for every pixel, dark or not.
int variantOf(int program, int lights) { return program | (lights << 4); }
int programPart(int variant) { return variant & 15; }
int lightsPart(int variant) { return variant >> 4; }

// What Instance::lights[3] carries for the CPU: shader variant, detail level, candidate.
uint32_t packDraw(int variant, int lod, size_t candidate) {
    return static_cast<uint32_t>(variant) | (static_cast<uint32_t>(lod) << 8) | (static_cast<uint32_t>(candidate) << 10);
}
int variantOfDraw(const Instance& in) { return static_cast<int>(in.lights[3] & 255u); }
int lodOf(const Instance& in) { return static_cast<int>((in.lights[3] >> 8) & 3u); }
size_t candidateOf(const Instance& in) { return in.lights[3] >> 10; }

// Curved shapes use fewer triangles when small on screen: the software
// renderer transforms every vertex on one thread.
int detailFor(float radius, float distance, float pixelsPerUnitAtOneMetre) {
    const float pixels = 2 * radius * pixelsPerUnitAtOneMetre / std::max(distance, 1e-3f);
    return pixels > 90 ? 0 : pixels > 24 ? 1 : 2;
}

float sqr(float x) { return x * x; }

// The software renderer allocates and frees its vertex buffers for every draw
// call, some megabytes a frame; returned to the system each time, they come
// back as a thousand fresh zeroed pages per frame. Kept in the heap instead.
void keepFreedMemory() {
#ifdef __GLIBC__
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)once;
#endif
}

// Bounding radius from which an opaque object goes into the depth pre-pass (a
// door, a table, a wall; not a cup).
constexpr float kOccluderRadius = 0.6f;

} // namespace

// ---- GPU state -----------------------------------------------------------------

struct Renderer::Gpu {
    explicit Gpu(const Assets& assets) : textures(assets) {}
    bool initialised = false;
    TextureCache textures;
    FontLibrary fonts;
    // By variant and, for the lit ones, lights per object; built on first use.
    std::unordered_map<int, SceneProgram> scene;
    gl::Program depth, sky, upscale, ui, particle;
    GLint depthViewProj = -1;
    GpuMesh primitives[6 * kPrimitiveDetailLevels];  // shape * levels + level
    std::unordered_map<const MeshRenderer*, InlineMesh> inlineMeshes;
    std::vector<GpuMesh> garbage;
    GLuint instanceVbo = 0, lightUbo = 0, emptyVao = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint particleVao = 0, particleCornerVbo = 0, particleVbo = 0;
    gl::RenderTarget sceneTarget, finalTarget;
    gl::DepthTarget shadowTarget;
    std::vector<Instance> instances;
    std::vector<SortItem> order;
    std::vector<SortItem> occluders;  // key: the mesh; index: into instances
    std::vector<Candidate> candidates;
    std::vector<Instance> staging;
    std::vector<UiVertex> uiVerts;
    std::vector<GlyphQuad> glyphs;
    uint32_t frameSeed = 0;

    void init() {
        if (initialised) return;
        depth.id = gl::buildProgram("shadow depth", "", shaders::kDepthVertex, shaders::kDepthFragment);
        depthViewProj = depth.loc("uViewProj");
        sky.id = gl::buildProgram("sky", "", shaders::kFullscreenVertex, graded(shaders::kSkyFragment).c_str());
        upscale.id = gl::buildProgram("upscale", "", shaders::kFullscreenVertex, shaders::kUpscaleFragment);
        ui.id = gl::buildProgram("ui", "", shaders::kUiVertex, shaders::kUiFragment);
        particle.id = gl::buildProgram("particles", "#define NO_GRAIN\n", shaders::kParticleVertex,
                                       graded(shaders::kParticleFragment).c_str());
        const auto& names6 = primitiveNames();
        for (size_t i = 0; i < 6; ++i)
            for (int d = 0; d < kPrimitiveDetailLevels; ++d)
                primitives[i * kPrimitiveDetailLevels + static_cast<size_t>(d)].upload(makePrimitive(names6[i], d));
        glGenBuffers(1, &instanceVbo);
        glGenBuffers(1, &lightUbo);
        glBindBuffer(GL_UNIFORM_BUFFER, lightUbo);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(GpuLight) * shaders::kMaxSceneLights, nullptr, GL_DYNAMIC_DRAW);
        glGenVertexArrays(1, &emptyVao);

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        const GLsizei us = sizeof(UiVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(4 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(8 * sizeof(float)));

        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleCornerVbo);
        glGenBuffers(1, &particleVbo);
        glBindVertexArray(particleVao);
        const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
        glBindBuffer(GL_ARRAY_BUFFER, particleCornerVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Particle16), nullptr);
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Particle16), reinterpret_cast<void*>(4 * sizeof(float)));
        glVertexAttribDivisor(2, 1);
        glBindVertexArray(0);
        fonts.onEvict = [](FontAtlas& a) {
            if (a.glTexture) glDeleteTextures(1, &a.glTexture);
            a.glTexture = 0;
        };
        initialised = true;
    }

    static std::string graded(const char* fragment) { return std::string(shaders::kGradeFunctions) + fragment; }

    SceneProgram& sceneProgram(int variant) {
        const int id = programPart(variant);
        const int lights = id == kLit || id == kLitShadow ? std::max(lightsPart(variant), 1) : 1;
        const int key = variantOf(id, lights);
        auto it = scene.find(key);
        if (it != scene.end()) return it->second;
        static const char* const names[kProgramCount] = {"lit", "lit+shadows", "unlit", "additive"};
        static const char* const defines[kProgramCount] = {"#define LIT\n", "#define LIT\n#define SHADOWS\n", "",
                                                             "#define ADDITIVE\n#define NO_GRAIN\n"};
        const std::string defs = std::string(defines[id]) + "#define LIGHTS " + std::to_string(lights) + "\n";
        SceneProgram sp;
        sp.p.id = gl::buildProgram(names[id], defs, shaders::kSceneVertex, graded(shaders::kSceneFragment).c_str());
        sp.locate();
        return scene.emplace(key, sp).first->second;
    }

    void release() {
        for (auto& [key, s] : scene)
            if (s.p.id) glDeleteProgram(s.p.id);
        scene.clear();
        for (gl::Program* p : {&depth, &sky, &upscale, &ui, &particle})
            if (p->id) glDeleteProgram(p->id);
        for (auto& m : primitives) m.release();
        for (auto& [r, m] : inlineMeshes) m.gpu.release();
        inlineMeshes.clear();
        for (auto& m : garbage) m.release();
        garbage.clear();
        for (GLuint* b : {&instanceVbo, &lightUbo, &uiVbo, &particleCornerVbo, &particleVbo})
            if (*b) glDeleteBuffers(1, b);
        for (GLuint* a : {&emptyVao, &uiVao, &particleVao})
            if (*a) glDeleteVertexArrays(1, a);
        sceneTarget.release();
        finalTarget.release();
        shadowTarget.release();
        textures.release();
        fonts.clear();
        initialised = false;
    }

    // Draws `count` instances of the bound mesh from instance `first` on,
    // counted in the frame's statistics.
    void drawInstances(const GpuMesh& mesh, size_t first, size_t count, RenderStats& stats) {
        bindInstances(static_cast<GLsizeiptr>(first * sizeof(Instance)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.triangles += static_cast<long>(mesh.indexCount / 3) * static_cast<long>(count);
    }

    void bindInstances(GLsizeiptr offset) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const GLsizei s = sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offset + c * 16));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offset + 64));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offset + 80));
        glVertexAttribIPointer(9, 4, GL_UNSIGNED_INT, s, reinterpret_cast<void*>(offset + 96));
    }

    GLuint atlasTexture(FontAtlas& a) {
        if (!a.glTexture) {
            glGenTextures(1, &a.glTexture);
            glBindTexture(GL_TEXTURE_2D, a.glTexture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width(), a.height(), 0, GL_RED, GL_UNSIGNED_BYTE, a.bitmap().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        return a.glTexture;
    }
};

// ---- service -------------------------------------------------------------------

Renderer::Renderer(Engine& engine) : engine_(engine) { resolutionScale_ = qualityLevels()[quality_].resolutionScale; }

Renderer::~Renderer() {
    if (gpu_) {
        GlContext* c = window_ ? window_ : offscreen_.get();
        if (c && c->makeCurrent()) gpu_->release();
    }
    for (MeshRenderer* r : renderers_) r->slot_ = -1;
    for (Light* l : lights_) l->slot_ = -1;
    for (Camera* c : cameras_) c->slot_ = -1;
}

void Renderer::attachContext(GlContext& ctx) {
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

bool Renderer::ensureContext() {
    GlContext* c = window_ ? window_ : offscreen_.get();
    if (!c) {
        if (contextFailed_) return false;  // the reason stays in error_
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
    if (!gpu_) {
        keepFreedMemory();
        gpu_ = std::make_unique<Gpu>(engine_.assets());
    }
    try {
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
        resolutionScale_ = scale;
        pendingScale_ = -1;
    } else if (scale != resolutionScale_) {
        pendingScale_ = scale;
    }
}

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

std::vector<std::string> Renderer::checkSceneSection(const nlohmann::json& doc) {
    std::vector<std::string> problems;
    if (doc.is_object() && doc.contains("render")) {
        RenderSettings s;
        s.apply(doc["render"], problems);
    }
    return problems;
}

void Renderer::configureScene(const nlohmann::json& doc) {
    settings_ = RenderSettings{};
    if (!doc.is_object() || !doc.contains("render")) return;
    std::vector<std::string> problems;
    settings_.apply(doc["render"], problems);
    const std::string name = doc.value("name", std::string("scene"));
    for (const auto& p : problems) std::fprintf(stderr, "morva: %s: %s (ignored)\n", name.c_str(), p.c_str());
}

void Renderer::sceneLoaded() {
    if (pendingScale_ > 0) {
        resolutionScale_ = pendingScale_;
        pendingScale_ = -1;
    }
}

// ---- registration --------------------------------------------------------------

template <class T> void Renderer::addTo(std::vector<T*>& list, T& item) {
    if (item.slot_ >= 0) return;
    item.slot_ = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T> void Renderer::removeFrom(std::vector<T*>& list, T& item) {
    const int slot = item.slot_;
    if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[static_cast<size_t>(slot)] != &item) return;
    T* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    last->slot_ = slot;
    list.pop_back();
    item.slot_ = -1;
}

void Renderer::add(MeshRenderer& r) { addTo(renderers_, r); }
void Renderer::remove(MeshRenderer& r) {
    removeFrom(renderers_, r);
    if (gpu_) {
        auto it = gpu_->inlineMeshes.find(&r);
        if (it != gpu_->inlineMeshes.end()) {
            gpu_->garbage.push_back(it->second.gpu);
            gpu_->inlineMeshes.erase(it);
        }
    }
}
void Renderer::add(Light& l) { addTo(lights_, l); }
void Renderer::remove(Light& l) { removeFrom(lights_, l); }
void Renderer::add(Camera& c) { addTo(cameras_, c); }
void Renderer::remove(Camera& c) { removeFrom(cameras_, c); }

void Renderer::componentDestroyed(Component& c) {
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) remove(*r);
    else if (auto* l = dynamic_cast<Light*>(&c)) remove(*l);
    else if (auto* cam = dynamic_cast<Camera*>(&c)) remove(*cam);
    else particleSystems_.erase(std::remove(particleSystems_.begin(), particleSystems_.end(), &c), particleSystems_.end());
}

void Renderer::activationChanged(GameObject& root) {
    // Particle systems live in the physics library; they are found by their
    // registered type so that drawing them needs no link to it.
    static const TypeInfo* particleType = Registry::global().find("ParticleSystem");
    if (!particleType) return;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components())
            if (particleType->matches(*c) &&
                std::find(particleSystems_.begin(), particleSystems_.end(), c.get()) == particleSystems_.end())
                particleSystems_.push_back(c.get());
        for (GameObject* ch : o->children()) stack.push_back(ch);
    }
}

void Renderer::collectParticles(std::vector<ParticleBatch>& out) {
    out = std::move(extraParticles_);
    extraParticles_.clear();
    for (Component* c : particleSystems_) {
        if (!c->isActiveAndEnabled()) continue;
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

void Renderer::lateFrame(float) {
    if (!window_ && !renderEveryFrame_) {
        extraParticles_.clear();
        return;
    }
    if (!renderFrame()) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "morva: rendering failed: %s\n", error_.c_str());
        told = true;
    }
}

bool Renderer::renderFrame() {
    if (!ensureContext()) return false;
    const int w = std::max(1, engine_.screenWidth()), h = std::max(1, engine_.screenHeight());
    if (window_) return draw(w, h, 0);
    if (!gpu_->finalTarget.ensure(w, h, false, false)) {
        error_ = "offscreen framebuffer of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete";
        return false;
    }
    return draw(w, h, gpu_->finalTarget.fbo);
}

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

bool Renderer::draw(int width, int height, unsigned int targetFbo) {
    Gpu& g = *gpu_;
    stats_ = RenderStats{};
    try {
        for (auto& m : g.garbage) m.release();
        g.garbage.clear();
        ++g.frameSeed;
        const QualityLevel& q = quality();
        const int iw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * resolutionScale_)));
        const int ih = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * resolutionScale_)));
        stats_.width = iw;
        stats_.height = ih;
        if (!g.sceneTarget.ensure(iw, ih, false, true)) {
            error_ = "scene framebuffer incomplete";
            return false;
        }
        const float aspect = static_cast<float>(width) / static_cast<float>(height);

        // Cameras in depth order, lights that are on.
        std::vector<Camera*> cams;
        for (Camera* c : cameras_)
            if (c->isActiveAndEnabled()) cams.push_back(c);
        std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
        stats_.cameras = static_cast<int>(cams.size());

        // Full-screen flat quads at the start of the interface (a fade to
        // black) are mixed in while the scene is scaled to the screen; when
        // they hide it entirely, it is not drawn at all.
        const UiDrawList* ui = uiSource_ ? &uiSource_() : nullptr;
        size_t uiFrom = 0;
        Vec3 overlayAdd(0);
        float sceneLeft = 1;
        while (ui && uiFrom < ui->items.size()) {
            const UiDrawItem& it = ui->items[uiFrom];
            if (it.kind != UiDrawItem::Kind::Quad) break;
            if (it.color.a > 0) {
                if (it.fill < 1 || it.min.x > 0 || it.min.y > 0 || it.max.x < static_cast<float>(width) ||
                    it.max.y < static_cast<float>(height))
                    break;
                float tex[4] = {1, 1, 1, 1};
                if (!it.texture.empty()) {
                    const TextureCache::Entry& e = g.textures.get(it.texture, false);
                    if (!e.solid) break;
                    std::memcpy(tex, e.solidColor, sizeof(tex));
                }
                const float a = std::clamp(it.color.a * tex[3], 0.0f, 1.0f);
                const Vec3 c = glm::clamp(Vec3(it.color.r * tex[0], it.color.g * tex[1], it.color.b * tex[2]), 0.0f, 1.0f);
                overlayAdd = overlayAdd * (1 - a) + c * a;
                sceneLeft *= 1 - a;
                ++stats_.uiItems;
            }
            ++uiFrom;
        }
        if (sceneLeft < 0.5f / 255) cams.clear();
        std::vector<Light*> lights;
        for (Light* l : lights_)
            if (l->isActiveAndEnabled() && l->intensity > 0) lights.push_back(l);

        std::vector<ParticleBatch> particles;
        collectParticles(particles);

        // Material candidates, once per frame.
        g.candidates.clear();
        std::unordered_map<GLuint, uint32_t> textureIds;
        for (MeshRenderer* r : renderers_) {
            if (!r->isActiveAndEnabled()) continue;
            Candidate c{r, {}, 0, kLit, 0, r->renderQueue(), 0};
            if (r->usesInlineMesh()) {
                InlineMesh& im = g.inlineMeshes[r];
                if (!im.built || im.vertices != r->vertices || im.indices != r->indices || im.uvs != r->uvs) {
                    im.built = true;
                    im.vertices = r->vertices;
                    im.indices = r->indices;
                    im.uvs = r->uvs;
                    MeshData md;
                    std::string problem;
                    im.valid = makeInlineMesh(r->vertices, r->indices, r->uvs, md, problem);
                    if (im.valid) im.gpu.upload(md);
                    else std::fprintf(stderr, "morva: mesh of \"%s\": %s; not drawn\n", r->gameObject().path().c_str(),
                                      problem.c_str());
                }
                if (!im.valid) continue;
                for (GpuMesh*& l : c.lods) l = &im.gpu;
                c.meshId = 32 + static_cast<uint32_t>(reinterpret_cast<uintptr_t>(r) & 0xFFFFFF);
            } else {
                const auto& names = primitiveNames();
                auto it = std::find(names.begin(), names.end(), r->mesh());
                if (it == names.end()) continue;
                const auto shape = static_cast<uint32_t>(it - names.begin());
                c.meshId = shape * kPrimitiveDetailLevels;
                for (int d = 0; d < kPrimitiveDetailLevels; ++d) c.lods[d] = &g.primitives[c.meshId + static_cast<uint32_t>(d)];
            }
            c.texture = r->mainTexture().empty() ? g.textures.white() : g.textures.get(r->mainTexture(), true).id;
            switch (r->shader) {
                case ShaderKind::Unlit: c.program = kUnlit; break;
                case ShaderKind::Transparent: c.program = kLit; c.blend = 1; break;
                case ShaderKind::Additive: c.program = kAdditive; c.blend = 2; break;
                default: c.program = kLit; break;
            }
            textureIds.emplace(c.texture, static_cast<uint32_t>(textureIds.size()));
            g.candidates.push_back(c);
        }

        // ---- shadow map for the brightest shadowed spot or directional light
        Light* shadowLight = nullptr;
        Mat4 shadowViewProj(1);
        if (q.shadows && q.shadowMapSize > 0 && !cams.empty()) {
            for (Light* l : lights)
                if (l->shadows && l->lightType != LightType::Point && (!shadowLight || l->strength() > shadowLight->strength()))
                    shadowLight = l;
        }
        if (shadowLight && g.shadowTarget.ensure(q.shadowMapSize)) {
            const Transform& lt = shadowLight->transform();
            const Vec3 dir = glm::normalize(lt.forward());
            Mat4 view, proj;
            const Vec3 upHint = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
            if (shadowLight->lightType == LightType::Spot) {
                view = glm::lookAt(lt.position(), lt.position() + dir, upHint);
                proj = glm::perspective(glm::radians(std::clamp(shadowLight->spotAngle, 1.0f, 170.0f)), 1.0f, 0.05f,
                                        std::max(shadowLight->range, 0.1f));
            } else {
                Camera* mainCam = cams.empty() ? nullptr : cams.back();
                const Vec3 centre = mainCam ? mainCam->transform().position() : Vec3(0);
                const float reach = std::min(mainCam ? mainCam->farClipPlane : 30.0f, q.drawDistance);
                view = glm::lookAt(centre - dir * reach, centre, upHint);
                proj = glm::ortho(-reach, reach, -reach, reach, 0.1f, reach * 2.5f);
            }
            shadowViewProj = proj * view;
            const Frustum lf(shadowViewProj);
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
            glUniformMatrix4fv(g.depthViewProj, 1, GL_FALSE, glm::value_ptr(shadowViewProj));
            glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(Instance)),
                         g.instances.data(), GL_STREAM_DRAW);
            size_t i = 0;
            while (i < g.order.size()) {
                size_t j = i;
                while (j < g.order.size() && g.order[j].key == g.order[i].key) ++j;
                if (GpuMesh* mesh = meshOf[g.order[i].index]) {
                    glBindVertexArray(mesh->vao);
                    g.drawInstances(*mesh, i, j - i, stats_);
                }
                i = j;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
        } else {
            shadowLight = nullptr;
        }

        // ---- scene
        glBindFramebuffer(GL_FRAMEBUFFER, g.sceneTarget.fbo);
        glViewport(0, 0, iw, ih);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Our triangles turn counter-clockwise in a left-handed world, which
        // the mirrored view makes clockwise on screen.
        glFrontFace(GL_CW);

        const Vec3 fogColor = linearRgb(settings_.fogColor);
        const float fogMode = settings_.fog ? 1.0f + static_cast<float>(settings_.fogMode) : 0.0f;
        const Vec3 ambient = linearRgb(settings_.ambientLight);
        int lightsUsed = 0;
        const int objectLights = std::clamp(q.pixelLightCount, 1, 8);
        // Every shader that draws into the scene image grades as it goes: no
        // separate full-screen pass, only the scale to the screen at the end.
        const float halfDiagonal = 0.5f * std::sqrt(aspect * aspect + 1.0f);
        auto setGrade = [&](GLint grade, GLint screen) {
            glUniform4f(grade, settings_.exposure, settings_.vignette, settings_.grain * 0.25f,
                        static_cast<float>(g.frameSeed % 61u) * 7.13f);
            glUniform4f(screen, 1.0f / static_cast<float>(iw), 1.0f / static_cast<float>(ih), aspect, 1.0f / halfDiagonal);
        };

        for (Camera* cam : cams) {
            switch (cam->clearFlags) {
                case CameraClear::Skybox:
                    if (settings_.fog) {
                        const Vec3 bg = gradedBackground(fogColor, settings_);
                        glClearColor(bg.r, bg.g, bg.b, 1);
                        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                    } else {
                        glClear(GL_DEPTH_BUFFER_BIT);
                        glDisable(GL_DEPTH_TEST);
                        glDisable(GL_BLEND);
                        glUseProgram(g.sky.id);
                        setGrade(g.sky.loc("uGrade"), g.sky.loc("uScreen"));
                        const Vec3 sky = linearRgb(settings_.skyColor);
                        glUniform3f(g.sky.loc("uSky"), sky.r, sky.g, sky.b);
                        glBindVertexArray(g.emptyVao);
                        glDrawArrays(GL_TRIANGLES, 0, 6);
                    }
                    break;
                case CameraClear::SolidColor: {
                    const Vec3 bg = gradedBackground(linearRgb(cam->backgroundColor), settings_);
                    glClearColor(bg.r, bg.g, bg.b, 1);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                    break;
                }
                case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
                case CameraClear::Nothing: break;
            }
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);

            const float farClip = std::min(cam->farClipPlane, q.drawDistance);
            const Mat4 view = cam->viewMatrix();
            const float fov = glm::radians(std::clamp(cam->fieldOfView, 0.01f, 179.0f));
            const float nearClip = std::max(cam->nearClipPlane, 1e-4f);
            const Mat4 proj = glm::perspective(fov, aspect, nearClip, std::max(farClip, nearClip + 1e-3f));
            const Mat4 viewProj = proj * view;
            const Frustum frustum(viewProj);
            const Vec3 camPos = cam->transform().position();

            // Lights that can reach anything in view, nearest first.
            struct SceneLight {
                Light* light;
                float dist2;
            };
            std::vector<SceneLight> camLights;
            for (Light* l : lights) {
                const Vec3 p = l->transform().position();
                if (l->lightType != LightType::Directional) {
                    if (l->range <= 0 || !frustum.intersectsSphere(p, l->range)) continue;
                    camLights.push_back({l, glm::dot(p - camPos, p - camPos)});
                } else {
                    camLights.push_back({l, -1});
                }
            }
            std::sort(camLights.begin(), camLights.end(), [](const SceneLight& a, const SceneLight& b) { return a.dist2 < b.dist2; });
            if (camLights.size() > static_cast<size_t>(shaders::kMaxSceneLights)) camLights.resize(shaders::kMaxSceneLights);
            GpuLight gl[shaders::kMaxSceneLights];
            int shadowIndex = -1;
            struct LightCull {
                Vec3 pos, dir;
                float range2, cosOuter, sinOuter;
                int type;
                float strength;
            };
            std::vector<LightCull> culls;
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
                    gl[i] = GpuLight{{far.x, far.y, far.z, 0}, {c.r, c.g, c.b, 1}, {d.x, d.y, d.z, 0}};
                } else {
                    // The cone fades from the outer angle to 70 % of it.
                    const bool spot = l->lightType == LightType::Spot;
                    const float cosOuter = std::cos(half), cosInner = std::cos(half * 0.7f);
                    const float scale = spot ? 1.0f / std::max(cosInner - cosOuter, 1e-4f) : 0.0f;
                    gl[i] = GpuLight{{p.x, p.y, p.z, 1.0f / (r * r)},
                                     {c.r, c.g, c.b, spot ? -cosOuter * scale : 1.0f},
                                     {d.x, d.y, d.z, scale}};
                }
                culls.push_back({p, d, r * r, std::cos(half), std::sin(half), static_cast<int>(l->lightType), l->strength()});
                if (l == shadowLight) shadowIndex = static_cast<int>(i);
            }
            lightsUsed = std::max(lightsUsed, static_cast<int>(camLights.size()));
            glBindBuffer(GL_UNIFORM_BUFFER, g.lightUbo);
            glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(GpuLight) * std::max<size_t>(1, camLights.size())), gl);
            glBindBufferBase(GL_UNIFORM_BUFFER, 0, g.lightUbo);

            // Visible objects with their nearest lights.
            const int maxLights = std::clamp(q.pixelLightCount, 0, 8);
            g.staging.clear();
            g.order.clear();
            const float far2 = sqr(farClip);
            const float pixelsAtOneMetre = static_cast<float>(ih) / (2 * std::tan(fov * 0.5f));
            for (size_t ci = 0; ci < g.candidates.size(); ++ci) {
                const Candidate& c = g.candidates[ci];
                MeshRenderer* r = c.r;
                if (!(cam->cullingMask & (1 << (r->gameObject().layer() & 31)))) continue;
                const Mat4 m = r->transform().localToWorld();
                const Bounds b = r->localBounds().transformed(m);
                const float camDist2 = b.sqrDistance(camPos);
                if (camDist2 > far2 || !frustum.intersects(b)) {
                    ++stats_.objectsCulled;
                    continue;
                }
                const Vec3 centre = b.center();
                const float radius = glm::length(b.extents());
                const int lod = c.lods[0] == c.lods[1] ? 0 : detailFor(radius, std::sqrt(camDist2), pixelsAtOneMetre);
                Instance in{};
                std::memcpy(in.model, glm::value_ptr(m), sizeof(in.model));
                const Vec3 col = linearRgb(r->color);
                in.color[0] = col.r;
                in.color[1] = col.g;
                in.color[2] = col.b;
                in.color[3] = std::clamp(r->color.a, 0.0f, 1.0f);
                in.uv[0] = r->textureScale.x;
                in.uv[1] = r->textureScale.y;
                in.uv[2] = r->textureOffset.x;
                in.uv[3] = r->textureOffset.y;
                int n = 0;
                if (c.program != kUnlit && c.program != kAdditive && maxLights > 0) {
                    // Keep the maxLights that light the object most: their
                    // strength as it arrives at the object's nearest point, so
                    // that a bright torch further off wins over a dim lamp nearby.
                    uint32_t best[8];
                    float bestKey[8];  // minus the arriving strength: brightest first
                    for (size_t li = 0; li < culls.size(); ++li) {
                        const LightCull& lc = culls[li];
                        float key = -lc.strength;
                        if (lc.type != static_cast<int>(LightType::Directional)) {
                            const float near2 = b.sqrDistance(lc.pos);
                            if (near2 >= lc.range2) continue;
                            // The shaders' falloff.
                            const float x2 = near2 / lc.range2, win = 1 - x2 * x2;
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
                }
                int program = c.program;
                bool shadowed = false;
                for (int k = 0; k < n; ++k) shadowed = shadowed || (in.lights[k / 4] >> ((k % 4) * 8) & 255u) == static_cast<uint32_t>(shadowIndex);
                // Shadows only where the shadowing light is one of the object's own.
                if (program == kLit && shadowed && r->receiveShadows) program = kLitShadow;
                const int variant = variantOf(program, program == kLit || program == kLitShadow ? std::clamp(n, 1, objectLights) : 0);
                const bool late = c.queue >= 2500;
                uint64_t key = static_cast<uint64_t>(std::clamp(c.queue, 0, 4095)) << 50;
                if (!late)
                    key |= (static_cast<uint64_t>(program) << 46) | (static_cast<uint64_t>(c.blend) << 44) |
                           (static_cast<uint64_t>(lightsPart(variant)) << 40) |
                           (static_cast<uint64_t>(textureIds[c.texture] & 0xFFFF) << 24) |
                           ((c.meshId + static_cast<uint32_t>(lod)) & 0xFFFFFF);
                const float dist = std::sqrt(glm::dot(centre - camPos, centre - camPos));
                const bool occluder = !late && c.blend == 0 && radius >= kOccluderRadius;
                g.order.push_back({key, late ? -dist : dist, static_cast<uint32_t>(g.staging.size()), occluder});
                g.staging.push_back(in);
                // Which variant, detail and candidate this instance uses, for the batching below.
                g.staging.back().lights[3] = packDraw(variant, lod, ci);
            }
            std::sort(g.order.begin(), g.order.end(), [](const SortItem& a, const SortItem& b) {
                return a.key != b.key ? a.key < b.key : a.dist < b.dist;
            });
            g.instances.resize(g.order.size());
            for (size_t i = 0; i < g.order.size(); ++i) g.instances[i] = g.staging[g.order[i].index];
            // The occluders again after them, by mesh and nearest first, for the depth pre-pass.
            auto meshOf = [&](const Instance& in) { return g.candidates[candidateOf(in)].lods[lodOf(in)]; };
            g.occluders.clear();
            for (size_t i = 0; i < g.order.size(); ++i)
                if (g.order[i].occluder)
                    g.occluders.push_back({reinterpret_cast<uintptr_t>(meshOf(g.instances[i])), g.order[i].dist,
                                           static_cast<uint32_t>(i)});
            std::sort(g.occluders.begin(), g.occluders.end(), [](const SortItem& a, const SortItem& b) {
                return a.key != b.key ? a.key < b.key : a.dist < b.dist;
            });
            const size_t occluderBase = g.instances.size();
            for (const SortItem& o : g.occluders) g.instances.push_back(g.instances[o.index]);
            glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(Instance)),
                         g.instances.data(), GL_STREAM_DRAW);
            stats_.objectsDrawn += static_cast<int>(g.order.size());

            auto setProgram = [&](int variant) {
                const int programId = programPart(variant);
                SceneProgram& sp = g.sceneProgram(variant);
                glUseProgram(sp.p.id);
                setGrade(sp.grade, sp.screen);
                glUniformMatrix4fv(sp.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform1i(sp.tex, 0);
                glUniform3f(sp.ambient, ambient.r, ambient.g, ambient.b);
                glUniform3f(sp.cameraPos, camPos.x, camPos.y, camPos.z);
                glUniform4f(sp.fog, fogMode, settings_.fogDensity, settings_.fogStartDistance, settings_.fogEndDistance);
                glUniform3f(sp.fogColor, fogColor.r, fogColor.g, fogColor.b);
                if (programId == kLitShadow) {
                    const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
                    const Mat4 sm = bias * shadowViewProj;
                    glUniformMatrix4fv(sp.shadowMatrix, 1, GL_FALSE, glm::value_ptr(sm));
                    glUniform1i(sp.shadowMap, 1);
                    glUniform1i(sp.shadowLight, shadowIndex);
                    glUniform1f(sp.shadowTexel, 1.0f / static_cast<float>(g.shadowTarget.size));
                    glActiveTexture(GL_TEXTURE1);
                    glBindTexture(GL_TEXTURE_2D, g.shadowTarget.depth);
                    glActiveTexture(GL_TEXTURE0);
                }
            };
            auto setBlend = [](int blend) {
                if (blend == 0) {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                } else {
                    glEnable(GL_BLEND);
                    glDepthMask(GL_FALSE);
                    if (blend == 1) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    else glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                }
            };

            auto drawRange = [&](size_t from, size_t to) {
                // Runs of equal program, blend, texture and mesh become one instanced call.
                int curProgram = -1, curBlend = -1, curBoxUv = -1;
                GLuint curTex = 0;
                GpuMesh* curMesh = nullptr;
                size_t i = from;
                while (i < to) {
                    const Instance& first = g.instances[i];
                    const int program = variantOfDraw(first);
                    const Candidate& c = g.candidates[candidateOf(first)];
                    GpuMesh* mesh = c.lods[lodOf(first)];
                    size_t j = i + 1;
                    while (j < to) {
                        const Instance& next = g.instances[j];
                        const Candidate& d = g.candidates[candidateOf(next)];
                        if (variantOfDraw(next) != program || d.texture != c.texture || d.lods[lodOf(next)] != mesh ||
                            d.blend != c.blend)
                            break;
                        ++j;
                    }
                    if (program != curProgram) {
                        setProgram(program);
                        curProgram = program;
                        curBoxUv = -1;
                    }
                    if (c.blend != curBlend) {
                        setBlend(c.blend);
                        curBlend = c.blend;
                    }
                    if (c.texture != curTex) {
                        glBindTexture(GL_TEXTURE_2D, c.texture);
                        curTex = c.texture;
                    }
                    if (mesh != curMesh) {
                        glBindVertexArray(mesh->vao);
                        curMesh = mesh;
                    }
                    if (mesh->boxMapped != curBoxUv) {
                        glUniform1i(g.sceneProgram(program).boxUv, mesh->boxMapped ? 1 : 0);
                        curBoxUv = mesh->boxMapped;
                    }
                    g.drawInstances(*mesh, i, j - i, stats_);
                    i = j;
                }
            };

            // Depth of the large opaque objects first, so that each visible
            // pixel is shaded about once: the batches go by material, not front
            // to back, and the rooms behind a wall would otherwise all be lit and
            // fogged before it hides them. Small things are left out: they
            // hide little and cost their vertices twice.
            auto depthPrepass = [&] {
                if (g.occluders.empty()) return;
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                glDepthFunc(GL_LESS);
                glUseProgram(g.depth.id);
                glUniformMatrix4fv(g.depthViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
                size_t i = occluderBase;
                const size_t to = g.instances.size();
                while (i < to) {
                    GpuMesh* mesh = meshOf(g.instances[i]);
                    size_t j = i + 1;
                    while (j < to && meshOf(g.instances[j]) == mesh) ++j;
                    glBindVertexArray(mesh->vao);
                    g.drawInstances(*mesh, i, j - i, stats_);
                    i = j;
                }
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glDepthFunc(GL_LEQUAL);
            };

            glActiveTexture(GL_TEXTURE0);
            size_t split = 0;
            while (split < g.order.size() && (g.order[split].key >> 50) < 2500) ++split;
            depthPrepass();
            // The rasteriser threads can fill in the depth while the lit
            // draws are still being set up here.
            glFlush();
            drawRange(0, split);

            // Particles: soft sprites after the opaque world, back to front.
            size_t total = 0;
            for (const auto& b : particles) total += b.positions.size();
            if (total > 0) {
                struct P {
                    float d;
                    Particle16 p;
                };
                std::vector<P> ps;
                ps.reserve(total);
                for (const auto& b : particles)
                    for (size_t i = 0; i < b.positions.size(); ++i) {
                        const Vec3 p = b.positions[i];
                        const float s = i < b.sizes.size() ? b.sizes[i] : 0.1f;
                        const Color cc = i < b.colors.size() ? b.colors[i] : Color{};
                        const Vec3 lc = linearRgb(cc);
                        ps.push_back({glm::dot(p - camPos, p - camPos), {{p.x, p.y, p.z, s}, {lc.r, lc.g, lc.b, cc.a}}});
                    }
                std::sort(ps.begin(), ps.end(), [](const P& a, const P& b) { return a.d > b.d; });
                std::vector<Particle16> data;
                data.reserve(ps.size());
                for (auto& p : ps) data.push_back(p.p);
                glUseProgram(g.particle.id);
                setGrade(g.particle.loc("uGrade"), g.particle.loc("uScreen"));
                glUniformMatrix4fv(g.particle.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
                const Vec3 right = cam->transform().right(), up = cam->transform().up();
                glUniform3f(g.particle.loc("uCamRight"), right.x, right.y, right.z);
                glUniform3f(g.particle.loc("uCamUp"), up.x, up.y, up.z);
                glUniform3f(g.particle.loc("uCameraPos"), camPos.x, camPos.y, camPos.z);
                glUniform4f(g.particle.loc("uFog"), fogMode, settings_.fogDensity, settings_.fogStartDistance,
                            settings_.fogEndDistance);
                glUniform3f(g.particle.loc("uFogColor"), fogColor.r, fogColor.g, fogColor.b);
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                glDisable(GL_CULL_FACE);
                glBindVertexArray(g.particleVao);
                glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Particle16)), data.data(),
                             GL_STREAM_DRAW);
                glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(data.size()));
                ++stats_.drawCalls;
                stats_.triangles += 2 * static_cast<long>(data.size());
                glEnable(GL_CULL_FACE);
                stats_.particles += static_cast<int>(data.size());
            }

            drawRange(split, g.order.size());
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        stats_.lights = lightsUsed;

        // ---- finish: the graded scene image scaled to the target, then the interface.
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glActiveTexture(GL_TEXTURE0);
        // Drawn rather than blitted: cheaper on the software renderer, and the fades ride along.
        glUseProgram(g.upscale.id);
        glBindTexture(GL_TEXTURE_2D, g.sceneTarget.color);
        glUniform1i(g.upscale.loc("uScene"), 0);
        glUniform4f(g.upscale.loc("uOverlay"), overlayAdd.r, overlayAdd.g, overlayAdd.b, sceneLeft);
        glBindVertexArray(g.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 6);

        if (ui) {
            const UiDrawList& list = *ui;
            g.uiVerts.clear();
            struct Run {
                GLuint tex;
                size_t first, count;
            };
            std::vector<Run> runs;
            auto quad = [&](GLuint tex, Vec2 a, Vec2 b, Vec2 ua, Vec2 ub, const Color& c, float text) {
                if (runs.empty() || runs.back().tex != tex) runs.push_back({tex, g.uiVerts.size(), 0});
                const UiVertex v[6] = {{a.x, a.y, ua.x, ua.y, c.r, c.g, c.b, c.a, text},
                                       {b.x, a.y, ub.x, ua.y, c.r, c.g, c.b, c.a, text},
                                       {b.x, b.y, ub.x, ub.y, c.r, c.g, c.b, c.a, text},
                                       {a.x, a.y, ua.x, ua.y, c.r, c.g, c.b, c.a, text},
                                       {b.x, b.y, ub.x, ub.y, c.r, c.g, c.b, c.a, text},
                                       {a.x, b.y, ua.x, ub.y, c.r, c.g, c.b, c.a, text}};
                g.uiVerts.insert(g.uiVerts.end(), v, v + 6);
                runs.back().count += 6;
            };
            for (size_t ii = uiFrom; ii < list.items.size(); ++ii) {
                const UiDrawItem& it = list.items[ii];
                if (it.color.a <= 0) continue;
                if (it.kind == UiDrawItem::Kind::Quad) {
                    const float fill = std::clamp(it.fill, 0.0f, 1.0f);
                    if (fill <= 0) continue;
                    Vec2 b = it.max, ub = it.uvMax;
                    b.x = it.min.x + (it.max.x - it.min.x) * fill;
                    ub.x = it.uvMin.x + (it.uvMax.x - it.uvMin.x) * fill;
                    const GLuint tex = it.texture.empty() ? g.textures.white() : g.textures.get(it.texture, false).id;
                    quad(tex, it.min, b, it.uvMin, ub, it.color, 0);
                } else if (!it.text.empty()) {
                    const bool bold = it.texture == "bold" || it.texture.find("Bold") != std::string::npos;
                    FontAtlas* atlas = g.fonts.atlas(bold, it.fontSize);
                    if (!atlas) continue;
                    const GLuint tex = g.atlasTexture(*atlas);
                    g.glyphs.clear();
                    atlas->layout(it.text, it.min, it.max, it.align, it.wrap, g.glyphs);
                    for (const GlyphQuad& gq : g.glyphs) quad(tex, gq.min, gq.max, gq.uvMin, gq.uvMax, it.color, 1);
                }
                ++stats_.uiItems;
            }
            if (!g.uiVerts.empty()) {
                glUseProgram(g.ui.id);
                glUniform2f(g.ui.loc("uScreen"), static_cast<float>(width), static_cast<float>(height));
                glUniform1i(g.ui.loc("uTex"), 0);
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glBindVertexArray(g.uiVao);
                glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.uiVerts.size() * sizeof(UiVertex)),
                             g.uiVerts.data(), GL_STREAM_DRAW);
                for (const Run& r : runs) {
                    glBindTexture(GL_TEXTURE_2D, r.tex);
                    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
                    ++stats_.drawCalls;
                    stats_.triangles += static_cast<long>(r.count / 3);
                }
                glDisable(GL_BLEND);
            }
        }
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
