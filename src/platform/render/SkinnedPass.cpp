/*
 * Draws skinned figures, first as casters into the shadow map and later into a camera's view. Both
 * passes walk the renderers in the frame plan, skip those that cannot contribute, fetch the mesh's
 * buffers (made at first use and kept in RenderGpu), load the pose and issue one draw. The pose
 * goes through a single uniform buffer shared by the figures, so each one's bones must be uploaded
 * just before its own draw. The code needs a current GL context throughout.
 */
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorSpace.h"
#include "platform/render/RenderPasses.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace morva {

// Interleaves the separate vertex arrays into one buffer and records the whole attribute layout in
// the vertex array object. The normals, colours, joints and weights are indexed by the position
// count, so each must be at least that long. Names already held are overwritten without being
// deleted, which is why gpuMeshOf calls this only while vao is 0.
void SkinGpuMesh::upload(const SkinnedMeshData& m) {
    // Position, normal, linear colour, joints, weights: 17 floats a vertex.
    std::vector<float> v;
    v.reserve(m.positions.size() * 17);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i], n = m.normals[i];
        const auto& c = m.colors[i];
        const auto& j = m.joints[i];
        const Vec4 w = m.weights[i];
        // Colour bytes become 0..1 and only red, green and blue go through the sRGB curve; alpha
        // is plain coverage, so 255 gives 1. Joint indices are stored as floats because the whole
        // vertex is a float array.
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, srgbToLinear(c[0] / 255.0f), srgbToLinear(c[1] / 255.0f),
                           srgbToLinear(c[2] / 255.0f), c[3] / 255.0f, float(j[0]), float(j[1]), float(j[2]),
                           float(j[3]), w.x, w.y, w.z});
        v.push_back(w.w);
    }
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    // The index buffer binding is kept by the bound vertex array object, so drawOne needs to bind
    // only that object to get the indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    // 3 + 3 + 4 + 4 + 4 = 18 floats, or 72 bytes. The offsets below are running sums of those
    // sizes: 0, 3, 6, 10, 14.
    const GLsizei stride = 18 * sizeof(float);
    auto attr = [&](GLuint loc, GLint n, int offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
    };
    attr(0, 3, 0);
    attr(1, 3, 3);
    attr(10, 4, 6);
    attr(11, 4, 10);
    attr(12, 4, 14);
    // Attribute pointers remember the array buffer bound when they are set, so this must come
    // before those for locations 3 to 9.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), nullptr, GL_STREAM_DRAW);
    const GLsizei s = sizeof(Instance);
    for (GLuint a = 3; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // A matrix attribute takes four locations, one a column of 16 bytes: c = 2 is location 5 at
    // byte 32. These offsets and the three below must follow the layout of Instance.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(static_cast<size_t>(c) * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(64));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(80));
    // The integer form hands the bits over unchanged; the plain form would convert them to floats.
    glVertexAttribIPointer(9, 4, GL_UNSIGNED_INT, s, reinterpret_cast<void*>(96));
    glBindVertexArray(0);
    indexCount = static_cast<GLsizei>(m.indices.size());
}

// Needs the context current. Zeroing the names marks the mesh as not uploaded, so gpuMeshOf would
// fill it again.
void SkinGpuMesh::release() {
    if (vao) glDeleteVertexArrays(1, &vao);
    for (GLuint* b : {&vbo, &ibo, &instanceVbo})
        if (*b) glDeleteBuffers(1, b);
    vao = vbo = ibo = instanceVbo = 0;
    data.reset();
}

namespace {

// Keyed by the address of the mesh data, so renderers sharing a mesh share its buffers. A new
// entry has no vertex array yet, which triggers the upload.
SkinGpuMesh& gpuMeshOf(RenderGpu& g, const std::shared_ptr<const SkinnedMeshData>& data) {
    SkinGpuMesh& mesh = g.skinMeshes[data.get()];
    if (!mesh.vao) {
        mesh.upload(*data);
        mesh.data = data;
    }
    return mesh;
}

void uploadBones(RenderGpu& g, SkinnedMeshRenderer& r, std::vector<Mat4>& palette) {
    r.skinMatrices(palette);
    // The buffer holds exactly kMaxSkinBones matrices, so a longer palette is cut to keep the
    // write below within it.
    palette.resize(std::min(palette.size(), kMaxSkinBones));
    if (!g.boneUbo) {
        glGenBuffers(1, &g.boneUbo);
        glBindBuffer(GL_UNIFORM_BUFFER, g.boneUbo);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * kMaxSkinBones, nullptr, GL_DYNAMIC_DRAW);
    }
    glBindBuffer(GL_UNIFORM_BUFFER, g.boneUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(palette.size() * sizeof(Mat4)), palette.data());
    // Binding point 1 is the one drawSkinnedShadows gives the "Bones" block.
    glBindBufferBase(GL_UNIFORM_BUFFER, 1, g.boneUbo);
}

// The caller must have set the program and the bones. Respecifying the instance buffer lets the
// driver give it new storage instead of waiting for an earlier draw that still reads the old.
void drawOne(SkinGpuMesh& mesh, const Instance& in, RenderStats& stats) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), &in, GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, 1);
    ++stats.drawCalls;
    stats.triangles += mesh.indexCount / 3;
}

// The model matrix stays identity, which leaves placing the figure to its bone matrices.
Instance identityInstance() {
    Instance in{};
    const Mat4 identity(1);
    std::memcpy(in.model, glm::value_ptr(identity), sizeof(in.model));
    in.uv[0] = in.uv[1] = 1;
    return in;
}

} // namespace

void drawSkinnedShadows(RenderGpu& g, const FramePlan& plan, RenderStats& stats) {
    if (!plan.skinned || plan.skinned->empty()) return;
    const Frustum lf(plan.shadowViewProj);
    std::vector<Mat4> palette;
    bool bound = false;
    for (SkinnedMeshRenderer* r : *plan.skinned) {
        const auto& data = r->meshData();
        if (!data || !r->castShadows || !r->isActiveAndEnabled() || !lf.intersects(r->bounds())) continue;
        // The program is set up at the first caster that passes the tests, so a frame without one
        // changes no GL state. It then stays in use, since nothing later in the loop switches
        // programs.
        if (!bound) {
            if (!g.skinnedDepth.id) {
                g.skinnedDepth.id = gl::buildProgram("skinned shadow depth", "#define SKINNED\n", shaders::kDepthVertex,
                                                     shaders::kDepthFragment);
                const GLuint bones = glGetUniformBlockIndex(g.skinnedDepth.id, "Bones");
                if (bones != GL_INVALID_INDEX) glUniformBlockBinding(g.skinnedDepth.id, bones, 1);
            }
            glUseProgram(g.skinnedDepth.id);
            glUniformMatrix4fv(g.skinnedDepth.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(plan.shadowViewProj));
            bound = true;
        }
        SkinGpuMesh& mesh = gpuMeshOf(g, data);
        uploadBones(g, *r, palette);
        drawOne(mesh, identityInstance(), stats);
    }
}

void drawSkinnedMeshes(RenderGpu& g, const FramePlan& plan, const CameraView& view, const CameraLights& lights,
                       RenderStats& stats) {
    if (!plan.skinned || plan.skinned->empty()) return;
    const QualityLevel& q = *plan.quality;
    const int maxLights = std::clamp(q.pixelLightCount, 1, 8);
    const float far2 = view.farClip * view.farClip;
    std::vector<Mat4> palette;
    // A figure in a room the camera cannot see into is not drawn, as the other objects.
    const VisibilityCells::View rooms = plan.settings->cells.see(view.viewProj, view.position);
    for (SkinnedMeshRenderer* r : *plan.skinned) {
        const auto& data = r->meshData();
        if (!data || !r->isActiveAndEnabled()) continue;
        // Masking with 31 keeps the shift within the mask's 32 bits: layer 33 tests bit 1. Figures
        // skipped here are not counted as culled.
        if (!(view.camera->cullingMask & (1 << (r->gameObject().layer() & 31)))) continue;
        const Bounds b = r->bounds();
        if (b.sqrDistance(view.position) > far2 || !view.frustum.intersects(b) || rooms.hidden(b)) {
            ++stats.objectsCulled;
            continue;
        }
        SkinGpuMesh& mesh = gpuMeshOf(g, data);
        uploadBones(g, *r, palette);
        Instance in = identityInstance();
        // The greybox's grey, as the other objects take it.
        const Vec3 col = plan.greybox ? Vec3(0.35f) : linearRgb(r->color);
        in.color[0] = col.r;
        in.color[1] = col.g;
        in.color[2] = col.b;
        in.color[3] = 1;
        const Vec3 camPos = view.position;
        const int n = chooseLights(lights.culls, b, maxLights, q.lightsRankedFromViewer ? &camPos : nullptr, in);
        // Light indices are packed four to a 32-bit word, a byte each: k = 5 is bits 8 to 15 of
        // lights[1]. A negative shadowIndex turns into a huge unsigned value that no byte can
        // equal, so it selects no shadow.
        bool shadowed = false;
        for (int k = 0; k < n; ++k)
            shadowed =
                shadowed || (in.lights[k / 4] >> ((k % 4) * 8) & 255u) == static_cast<uint32_t>(lights.shadowIndex);
        // With no light chosen the variant for one light is used.
        const int variant = variantOf(shadowed ? kLitShadow : kLit, std::max(n, 1)) | kSkinnedVariant;
        // Must come before the uniform below, which goes to the program in use. The bones uploaded
        // earlier stay bound, as buffer binding points belong to the context and not to the
        // program.
        setSceneProgram(g, plan, view, lights, variant);
        glUniform1i(g.sceneProgram(variant).boxUv, 0);
        setBlend(0);
        glBindTexture(GL_TEXTURE_2D, g.textures.white());
        drawOne(mesh, in, stats);
        ++stats.objectsDrawn;
    }
}

} // namespace morva
