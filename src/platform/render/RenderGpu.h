#pragma once
// What the renderer keeps on the GPU and the per-object records its passes
// hand each other. Include only from this folder's sources.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/GlUtil.h"
#include "platform/render/MeshData.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/TextureCache.h"

namespace morva {

class Assets;

// Per drawn object, as the scene vertex shader reads it.
struct Instance {
    float model[16];
    float color[4];
    float uv[4];
    uint32_t lights[4]; // indices 0-3, indices 4-7 (a byte each), count, unused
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
    void upload(const MeshData& m);
    void release();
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
    void locate();
};

struct SortItem {
    uint64_t key;
    float dist;
    uint32_t index;
    bool occluder = false; // large and opaque: worth laying into depth first
};

struct Candidate {
    MeshRenderer* r;
    GpuMesh* lods[kPrimitiveDetailLevels]; // finest first; all the same for flat shapes and scene meshes
    GLuint texture;
    uint32_t textureOrder; // of first use this frame: sorts by texture in few bits
    int program;
    int blend; // 0 opaque, 1 alpha, 2 additive
    int queue;
    uint32_t meshId; // of the finest level; level k is meshId + k
};

// A shader variant: the program and, for the lit ones, how many lights it
// sums. Objects that only a lamp or two reach get a shorter light loop: the
// software renderer runs every slot of it for every pixel, dark or not.
inline int variantOf(int program, int lights) { return program | (lights << 4); }
inline int programPart(int variant) { return variant & 15; }
inline int lightsPart(int variant) { return (variant >> 4) & 15; }
// The skinned figures' variants carry this besides (never packed into a draw).
inline constexpr int kSkinnedVariant = 1 << 8;

// What Instance::lights[3] carries for the CPU: shader variant, detail level, candidate.
inline uint32_t packDraw(int variant, int lod, size_t candidate) {
    return static_cast<uint32_t>(variant) | (static_cast<uint32_t>(lod) << 8) |
           (static_cast<uint32_t>(candidate) << 10);
}
inline int variantOfDraw(const Instance& in) { return static_cast<int>(in.lights[3] & 255u); }
inline int lodOf(const Instance& in) { return static_cast<int>((in.lights[3] >> 8) & 3u); }
inline size_t candidateOf(const Instance& in) { return in.lights[3] >> 10; }

// A skinned mesh on the GPU: its vertices with bones and colours, and the
// one instance it is drawn with.
struct SkinGpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0, instanceVbo = 0;
    GLsizei indexCount = 0;
    std::shared_ptr<const SkinnedMeshData> data; // held, so its address names no other mesh
    void upload(const SkinnedMeshData& m);
    void release();
};

// The steps of the scale to the screen beyond the plain copy.
enum UpscaleStep { kUpscaleBloom = 1, kUpscaleGamma = 2, kUpscaleOverlay = 4 };

struct RenderGpu {
    explicit RenderGpu(const Assets& assets) : textures(assets) {}
    bool initialised = false;
    TextureCache textures;
    FontLibrary fonts;
    // By variant and, for the lit ones, lights per object; built on first use.
    std::unordered_map<int, SceneProgram> scene;
    gl::Program depth, sky, ui, particle; // sky and particle through their functions below
    gl::Program& skyProgram();
    gl::Program& particleProgram();
    // The scale to the screen by the steps it takes (kUpscale* bits); built on first use.
    gl::Program upscale[8];
    gl::Program& upscaleProgram(int steps);
    GLint depthViewProj = -1;
    GpuMesh primitives[6 * kPrimitiveDetailLevels]; // shape * levels + level
    std::unordered_map<const MeshRenderer*, InlineMesh> inlineMeshes;
    // By mesh data, which its renderers share and keep alive while registered.
    std::unordered_map<const SkinnedMeshData*, SkinGpuMesh> skinMeshes;
    // Generated shapes by their data, which the map holds; id: for the batching keys.
    struct AssetMesh {
        GpuMesh gpu;
        std::shared_ptr<const MeshData> data;
        uint32_t id = 0;
    };
    std::unordered_map<const MeshData*, AssetMesh> assetMeshes;
    GLuint boneUbo = 0;
    std::vector<GpuMesh> garbage;
    GLuint instanceVbo = 0, lightUbo = 0, emptyVao = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint particleVao = 0, particleCornerVbo = 0, particleVbo = 0;
    gl::RenderTarget sceneTarget, finalTarget;
    // The glow's small images and programs, made when first needed.
    gl::RenderTarget bloomA, bloomB;
    gl::Program bloomBright, bloomBlur;
    gl::Program skinnedDepth; // the figures in the shadow map
    gl::DepthTarget shadowTarget;
    std::vector<Instance> instances;
    std::vector<SortItem> order;
    std::vector<SortItem> occluders; // key: the mesh; index: into instances
    std::vector<Candidate> candidates;
    std::vector<Instance> staging;
    std::vector<UiVertex> uiVerts;
    std::vector<GlyphQuad> glyphs;
    uint32_t frameSeed = 0;

    void init();
    void release();
    SceneProgram& sceneProgram(int variant);

    // Draws `count` instances of the bound mesh from instance `first` on,
    // counted in the frame's statistics.
    void drawInstances(const GpuMesh& mesh, size_t first, size_t count, RenderStats& stats);
    void bindInstances(GLsizeiptr offset);
    GpuMesh* meshOf(const Instance& in) const { return candidates[candidateOf(in)].lods[lodOf(in)]; }

    GLuint atlasTexture(FontAtlas& a);
};

} // namespace morva
