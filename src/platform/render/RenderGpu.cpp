/*
 * Owns the GPU side of drawing: it uploads meshes, builds shader programs, lays out vertex
 * attributes and frees it all again. init() makes the shared buffers, the built-in shapes and the
 * depth and UI programs, while the sky, particle, upscale and scene programs wait until they are
 * first asked for. An instanced draw needs its mesh's vertex array bound, then drawInstances()
 * aims the per-instance attributes into the one shared instance buffer. Attribute numbers, struct
 * layouts and #define names have to agree with the shader sources. The GL context must be current
 * for this work, release() included.
 */
#include "platform/render/RenderGpu.h"

#include <algorithm>

#include "platform/render/Shaders.h"

namespace morva {

namespace {

// The grading functions go in front because GLSL needs a function declared before it is called.
std::string graded(const char* fragment) { return std::string(shaders::kGradeFunctions) + fragment; }

} // namespace

// Interleaves eight floats a vertex: position at 0, normal at 3, texture coordinates at 6. Normals
// and uvs must therefore have an entry for each position.
void GpuMesh::upload(const MeshData& m) {
    std::vector<float> v;
    v.reserve(m.positions.size() * 8);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i], n = m.normals[i];
        const Vec2 t = m.uvs[i];
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    // The names are made once; a second upload refills the same buffers through glBufferData.
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound before the index buffer is.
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
    // Attributes 3 to 9 advance once per instance. They are only enabled here; bindInstances()
    // sets their pointers before a draw, because the offset differs from batch to batch.
    for (GLuint a = 3; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    indexCount = static_cast<GLsizei>(m.indices.size());
    boxMapped = m.boxMapped;
}

// Zeroed names make a second release harmless and let upload() create new ones.
void GpuMesh::release() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}

void SceneProgram::locate() {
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
    // Lights sit at binding point 0 and bones at 1 in each variant. A variant that does not use a
    // block reports GL_INVALID_INDEX, which glUniformBlockBinding would reject.
    const GLuint block = glGetUniformBlockIndex(p.id, "Lights");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(p.id, block, 0);
    const GLuint bones = glGetUniformBlockIndex(p.id, "Bones");
    if (bones != GL_INVALID_INDEX) glUniformBlockBinding(p.id, bones, 1);
}

void RenderGpu::init() {
    if (initialised) return;
    depth.id = gl::buildProgram("shadow depth", "", shaders::kDepthVertex, shaders::kDepthFragment);
    depthViewProj = depth.loc("uViewProj");
    ui.id = gl::buildProgram("ui", "", shaders::kUiVertex, shaders::kUiFragment);
    const auto& names6 = primitiveNames();
    // The slot is shape * levels + level, with shapes in the order of primitiveNames(); lookups
    // have to use the same formula.
    for (size_t i = 0; i < 6; ++i)
        for (int d = 0; d < kPrimitiveDetailLevels; ++d)
            primitives[i * kPrimitiveDetailLevels + static_cast<size_t>(d)].upload(makePrimitive(names6[i], d));
    glGenBuffers(1, &instanceVbo);
    glGenBuffers(1, &lightUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, lightUbo);
    // Reserves room for the largest light count without filling it.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(GpuLight) * shaders::kMaxSceneLights, nullptr, GL_DYNAMIC_DRAW);
    // Core GL needs a vertex array bound for a draw even when the shader takes no attributes.
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // Nine floats a vertex: position at 0, texture coordinates at 2, colour at 4 and the text
    // value at 8. Changing UiVertex means changing these offsets.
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
    // Two triangles forming a unit square around the origin. These corners advance per vertex,
    // while attributes 1 and 2 advance per particle, so one instance draws the whole square.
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
    // Zeroing the name matters: atlasTexture() takes a nonzero one as already uploaded.
    fonts.onEvict = [](FontAtlas& a) {
        if (a.glTexture) glDeleteTextures(1, &a.glTexture);
        a.glTexture = 0;
    };
    initialised = true;
}

// Built on first use: a house lit by lamps under a solid background and
// without particles never needs them, and each program holds memory in the
// software renderer.
gl::Program& RenderGpu::skyProgram() {
    if (!sky.id)
        sky.id = gl::buildProgram("sky", "", shaders::kFullscreenVertex, graded(shaders::kSkyFragment).c_str());
    return sky;
}

gl::Program& RenderGpu::particleProgram() {
    if (!particle.id)
        particle.id = gl::buildProgram("particles", "#define NO_GRAIN\n", shaders::kParticleVertex,
                                       graded(shaders::kParticleFragment).c_str());
    return particle;
}

gl::Program& RenderGpu::upscaleProgram(int steps) {
    // The three step bits are the index: bloom and overlay give 1 + 4 = 5, a program built with
    // BLOOM and OVERLAY but not GAMMA.
    gl::Program& p = upscale[steps & 7];
    if (!p.id) {
        std::string defs;
        if (steps & kUpscaleBloom) defs += "#define BLOOM\n";
        if (steps & kUpscaleGamma) defs += "#define GAMMA\n";
        if (steps & kUpscaleOverlay) defs += "#define OVERLAY\n";
        p.id = gl::buildProgram("upscale", defs, shaders::kFullscreenVertex, shaders::kUpscaleFragment);
    }
    return p;
}

SceneProgram& RenderGpu::sceneProgram(int variant) {
    const int id = programPart(variant);
    // Only lit programs depend on the light count, so the others are forced to 1 and share one
    // entry: unlit with 5 lights (82) becomes key 18. A lit variant with 0 lights is raised to 1,
    // and a skinned lit one with 3 gets 48 + 256 = 304.
    const int lights = id == kLit || id == kLitShadow ? std::max(lightsPart(variant), 1) : 1;
    const bool skinned = (variant & kSkinnedVariant) != 0;
    const int key = variantOf(id, lights) | (skinned ? kSkinnedVariant : 0);
    auto it = scene.find(key);
    if (it != scene.end()) return it->second;
    static const char* const names[kProgramCount] = {"lit", "lit+shadows", "unlit", "additive"};
    // Both tables are indexed by ProgramId and must keep its order.
    static const char* const defines[kProgramCount] = {"#define LIT\n", "#define LIT\n#define SHADOWS\n", "",
                                                       "#define ADDITIVE\n#define NO_GRAIN\n"};
    const std::string defs = std::string(defines[id]) + (skinned ? "#define SKINNED\n" : "") + "#define LIGHTS " +
                             std::to_string(lights) + "\n";
    SceneProgram sp;
    sp.p.id = gl::buildProgram(names[id], defs, shaders::kSceneVertex, graded(shaders::kSceneFragment).c_str());
    sp.locate();
    // References into an unordered_map survive later insertions, so a returned program stays valid
    // until release() clears the map.
    return scene.emplace(key, sp).first->second;
}

void RenderGpu::release() {
    for (auto& [key, s] : scene)
        if (s.p.id) glDeleteProgram(s.p.id);
    scene.clear();
    for (gl::Program& p : upscale) {
        if (p.id) glDeleteProgram(p.id);
        p = {};
    }
    // Cleared too: the programs built on first use are built again in a new context.
    for (gl::Program* p : {&depth, &sky, &ui, &particle, &bloomBright, &bloomBlur, &skinnedDepth}) {
        if (p->id) glDeleteProgram(p->id);
        *p = {};
    }
    for (auto& m : primitives) m.release();
    // GpuMesh has no destructor that frees its GL names, so each is released before its map is
    // cleared.
    for (auto& [r, m] : inlineMeshes) m.gpu.release();
    inlineMeshes.clear();
    for (auto& [d, m] : skinMeshes) m.release();
    for (auto& [d, m] : assetMeshes) m.gpu.release();
    assetMeshes.clear();
    skinMeshes.clear();
    for (auto& m : garbage) m.release();
    garbage.clear();
    for (GLuint* b : {&instanceVbo, &lightUbo, &boneUbo, &uiVbo, &particleCornerVbo, &particleVbo})
        if (*b) glDeleteBuffers(1, b);
    for (GLuint* a : {&emptyVao, &uiVao, &particleVao})
        if (*a) glDeleteVertexArrays(1, a);
    sceneTarget.release();
    finalTarget.release();
    bloomA.release();
    bloomB.release();
    shadowTarget.release();
    textures.release();
    fonts.clear();
    // Lets the next init() build everything again.
    initialised = false;
}

// The mesh's vertex array must already be bound, since the pointers set here are stored in it. A
// mesh of 36 indices drawn 10 times counts as one draw call and 120 triangles.
void RenderGpu::drawInstances(const GpuMesh& mesh, size_t first, size_t count, RenderStats& stats) {
    bindInstances(static_cast<GLsizeiptr>(first * sizeof(Instance)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += static_cast<long>(mesh.indexCount / 3) * static_cast<long>(count);
}

// The starting instance is chosen by byte offset: instance 3 begins at 3 * 112 = 336, so its
// colour is at 400. Attributes 3 to 6 are the four matrix columns, 16 bytes each.
void RenderGpu::bindInstances(GLsizeiptr offset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei s = sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offset + c * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offset + 64));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offset + 80));
    glVertexAttribIPointer(9, 4, GL_UNSIGNED_INT, s, reinterpret_cast<void*>(offset + 96));
}

// Uploads the bitmap on first use only. Later calls return the name without binding it, so a
// caller has to bind the texture itself.
GLuint RenderGpu::atlasTexture(FontAtlas& a) {
    if (!a.glTexture) {
        glGenTextures(1, &a.glTexture);
        glBindTexture(GL_TEXTURE_2D, a.glTexture);
        // Rows are one byte a pixel with no padding; the default alignment of 4 would skew an
        // atlas whose width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width(), a.height(), 0, GL_RED, GL_UNSIGNED_BYTE, a.bitmap().data());
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return a.glTexture;
}

} // namespace morva
