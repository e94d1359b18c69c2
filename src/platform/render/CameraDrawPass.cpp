/*
 * Draws a camera's view into the scene image. beginSceneImage must run first, as it binds and
 * clears the target and sets the culling that the draws rely on. drawCamera then clears as the
 * camera asks, lays down the depth of the occluders, and draws the early instances, skinned
 * meshes, particles and late instances in that order. One instance array serves these steps, cut
 * at lateFrom and occludersFrom with the occluders at its tail. GL state carries over from step to
 * step, so a change to a mask, blend or depth function in one can affect the next.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPasses.h"

namespace morva {

namespace {

// Every shader that draws into the scene image grades as it goes: no
// separate full-screen pass, only the scale to the screen at the end.
void setGrade(const FramePlan& plan, uint32_t frameSeed, GLint grade, GLint screen) {
    const RenderSettings& s = *plan.settings;
    // Half the image's diagonal, measured in image heights, so that a distance from the centre
    // times its inverse is 1 in the corners. For 16:9 it is about 1.02 and the inverse 0.98.
    const float halfDiagonal = 0.5f * std::sqrt(plan.aspect * plan.aspect + 1.0f);
    // The remainder keeps the offset small however long the program runs: seeds 1 and 62 both give
    // 7.13.
    glUniform4f(grade, s.exposure, s.vignette, s.grain * 0.25f, static_cast<float>(frameSeed % 61u) * 7.13f);
    glUniform4f(screen, 1.0f / static_cast<float>(plan.viewWidth), 1.0f / static_cast<float>(plan.viewHeight),
                plan.aspect, 1.0f / halfDiagonal);
}

void clearFor(RenderGpu& g, const FramePlan& plan, const Camera& cam) {
    const RenderSettings& s = *plan.settings;
    switch (cam.clearFlags) {
        case CameraClear::Skybox:
            if (s.fog) {
                // A clear runs no shader, so the colour has to be graded here to match surfaces
                // that are graded while drawn. Alpha 0 leaves the glow mask empty.
                const Vec3 bg = gradedBackground(plan.fogColor, s);
                glClearColor(bg.r, bg.g, bg.b, 0);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                glClear(GL_DEPTH_BUFFER_BIT);
                // With the depth test off the sky writes no depth either, so the cleared depth
                // stays and later surfaces pass in front of it.
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_BLEND);
                const gl::Program& skyProgram = g.skyProgram();
                glUseProgram(skyProgram.id);
                setGrade(plan, g.frameSeed, skyProgram.loc("uGrade"), skyProgram.loc("uScreen"));
                const Vec3 sky = linearRgb(s.skyColor);
                glUniform3f(skyProgram.loc("uSky"), sky.r, sky.g, sky.b);
                // The draw reads no vertex buffer, but a core profile still needs a vertex array
                // bound.
                glBindVertexArray(g.emptyVao);
                glDrawArrays(GL_TRIANGLES, 0, 6);
            }
            break;
        case CameraClear::SolidColor: {
            const Vec3 bg = gradedBackground(linearRgb(cam.backgroundColor), s);
            glClearColor(bg.r, bg.g, bg.b, 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }
    // The sky branch switches the test off, so it is switched on again for every clear mode.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

} // namespace

// Binds a program variant and loads the values of this frame and camera into it. Uniforms belong
// to a program, so this has to happen again on each switch. The program stays bound for the
// caller's draws.
void setSceneProgram(RenderGpu& g, const FramePlan& plan, const CameraView& view, const CameraLights& lights,
                     int variant) {
    const RenderSettings& s = *plan.settings;
    SceneProgram& sp = g.sceneProgram(variant);
    glUseProgram(sp.p.id);
    const bool shines = programPart(variant) == kUnlit || programPart(variant) == kAdditive;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, shines ? GL_TRUE : GL_FALSE);
    setGrade(plan, g.frameSeed, sp.grade, sp.screen);
    glUniformMatrix4fv(sp.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform1i(sp.tex, 0);
    glUniform3f(sp.ambient, plan.ambient.r, plan.ambient.g, plan.ambient.b);
    glUniform3f(sp.cameraPos, view.position.x, view.position.y, view.position.z);
    glUniform4f(sp.fog, plan.fogMode, s.fogDensity, s.fogStartDistance, s.fogEndDistance);
    glUniform3f(sp.fogColor, plan.fogColor.r, plan.fogColor.g, plan.fogColor.b);
    if (programPart(variant) == kLitShadow) {
        // Takes clip coordinates from -1..1 to the 0..1 of texture lookups: -1 becomes -0.5 + 0.5
        // = 0, and 1 becomes 1. The scale must apply before the shift.
        const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
        const Mat4 sm = bias * plan.shadowViewProj;
        glUniformMatrix4fv(sp.shadowMatrix, 1, GL_FALSE, glm::value_ptr(sm));
        glUniform1i(sp.shadowMap, 1);
        // The index refers to this camera's sorted light block, so it must come from the same
        // upload.
        glUniform1i(sp.shadowLight, lights.shadowIndex);
        glUniform1f(sp.shadowTexel, 1.0f / static_cast<float>(g.shadowTarget.size));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, g.shadowTarget.depth);
        // Back to unit 0, because drawRange binds surface textures on the active unit and would
        // otherwise replace the shadow map.
        glActiveTexture(GL_TEXTURE0);
    }
}

// Blend 0 is opaque, 1 mixes by alpha and other values add light. Blended surfaces are still
// hidden by nearer depth but write none, so they do not hide what is drawn behind them later.
void setBlend(int blend) {
    if (blend == 0) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    } else {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        if (blend == 1) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
}

namespace {

// Runs of equal program, blend, texture and mesh become one instanced call.
void drawRange(RenderGpu& g, const FramePlan& plan, const CameraView& view, const CameraLights& lights, size_t from,
               size_t to, RenderStats& stats) {
    // The value -1 matches no real program or box flag, which forces the first run to set them.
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
            // A run must be contiguous, since one call draws a range of the instance array.
            // Materials in the order A A B A therefore take three calls, and the sorting of the
            // list decides how many are needed.
            if (variantOfDraw(next) != program || d.texture != c.texture || d.lods[lodOf(next)] != mesh ||
                d.blend != c.blend)
                break;
            ++j;
        }
        if (program != curProgram) {
            setSceneProgram(g, plan, view, lights, program);
            curProgram = program;
            // The box flag is a uniform of the program, so the value remembered from the previous
            // program says nothing about this one.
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
            // This program is the one bound above, which matters because the uniform is set on the
            // bound program.
            glUniform1i(g.sceneProgram(program).boxUv, mesh->boxMapped ? 1 : 0);
            curBoxUv = mesh->boxMapped;
        }
        g.drawInstances(*mesh, i, j - i, stats);
        i = j;
    }
}

// Depth of the large opaque objects first, so that each visible pixel is
// shaded about once: the batches go by material, not front to back, and the
// rooms behind a wall would otherwise all be lit and fogged before it hides
// them. Small things are left out: they hide little and cost their vertices twice.
void depthPrepass(RenderGpu& g, const CameraView& view, const CameraDrawList& list, RenderStats& stats) {
    if (g.occluders.empty()) return;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUseProgram(g.depth.id);
    glUniformMatrix4fv(g.depthViewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    // The occluders run from here to the end of the array; nothing may be appended after them.
    size_t i = list.occludersFrom;
    const size_t to = g.instances.size();
    while (i < to) {
        GpuMesh* mesh = g.meshOf(g.instances[i]);
        // Depth does not depend on texture or blend, so runs break on the mesh alone and come out
        // longer.
        size_t j = i + 1;
        while (j < to && g.meshOf(g.instances[j]) == mesh) ++j;
        glBindVertexArray(mesh->vao);
        g.drawInstances(*mesh, i, j - i, stats);
        i = j;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The occluders are drawn again in colour at the depth just written. A strict less-than test
    // would reject them and leave holes.
    glDepthFunc(GL_LEQUAL);
}

// Soft sprites after the opaque world, back to front.
void drawParticles(RenderGpu& g, const FramePlan& plan, const CameraView& view, RenderStats& stats) {
    size_t total = 0;
    for (const auto& b : plan.particles) total += b.positions.size();
    // Leaves before the program is fetched or any state is changed.
    if (total == 0) return;
    const Vec3 camPos = view.position;
    struct P {
        float d;
        Particle16 p;
    };
    std::vector<P> ps;
    ps.reserve(total);
    for (const auto& b : plan.particles)
        for (size_t i = 0; i < b.positions.size(); ++i) {
            const Vec3 p = b.positions[i];
            // Sizes and colours may be shorter than positions; the missing entries take these
            // defaults.
            const float s = i < b.sizes.size() ? b.sizes[i] : 0.1f;
            const Color cc = i < b.colors.size() ? b.colors[i] : Color{};
            const Vec3 lc = linearRgb(cc);
            // The squared distance sorts in the same order as the distance and saves a root.
            ps.push_back({glm::dot(p - camPos, p - camPos), {{p.x, p.y, p.z, s}, {lc.r, lc.g, lc.b, cc.a}}});
        }
    // Particles of all groups are sorted together, farthest first, because alpha mixing depends on
    // the order and groups can interleave.
    std::sort(ps.begin(), ps.end(), [](const P& a, const P& b) { return a.d > b.d; });
    std::vector<Particle16> data;
    data.reserve(ps.size());
    for (auto& p : ps) data.push_back(p.p);
    const RenderSettings& s = *plan.settings;
    const gl::Program& particle = g.particleProgram();
    glUseProgram(particle.id);
    setGrade(plan, g.frameSeed, particle.loc("uGrade"), particle.loc("uScreen"));
    glUniformMatrix4fv(particle.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    const Vec3 right = view.camera->transform().right(), up = view.camera->transform().up();
    glUniform3f(particle.loc("uCamRight"), right.x, right.y, right.z);
    glUniform3f(particle.loc("uCamUp"), up.x, up.y, up.z);
    glUniform3f(particle.loc("uCameraPos"), camPos.x, camPos.y, camPos.z);
    glUniform4f(particle.loc("uFog"), plan.fogMode, s.fogDensity, s.fogStartDistance, s.fogEndDistance);
    glUniform3f(particle.loc("uFogColor"), plan.fogColor.r, plan.fogColor.g, plan.fogColor.b);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(g.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
    // New storage on each call lets the driver keep the old data for draws still in flight instead
    // of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Particle16)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(data.size()));
    ++stats.drawCalls;
    // Six vertices make two triangles a particle: 100 particles count as 200 triangles and one
    // draw call.
    stats.triangles += 2 * static_cast<long>(data.size());
    // The late instances drawn after this expect culling to be on.
    glEnable(GL_CULL_FACE);
    stats.particles += static_cast<int>(data.size());
}

} // namespace

void beginSceneImage(RenderGpu& g, const FramePlan& plan) {
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneTarget.fbo);
    glViewport(0, 0, plan.viewWidth, plan.viewHeight);
    // Clearing obeys the depth mask, so a mask left off by an earlier draw would keep the old
    // depth.
    glDepthMask(GL_TRUE);
    // Alpha is the glow mask: only what shines of itself (unlit and additive
    // surfaces) writes it, for the bloom pass.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our triangles turn counter-clockwise in a left-handed world, which
    // the mirrored view makes clockwise on screen.
    glFrontFace(GL_CW);
}

void drawCamera(RenderGpu& g, const FramePlan& plan, const CameraView& view, const CameraLights& lights,
                const CameraDrawList& list, RenderStats& stats) {
    // Needs colour and depth writes on, as the clears obey both masks.
    clearFor(g, plan, *view.camera);
    glActiveTexture(GL_TEXTURE0);
    depthPrepass(g, view, list, stats);
    // The rasteriser threads can fill in the depth while the lit draws are
    // still being set up here.
    glFlush();
    drawRange(g, plan, view, lights, 0, list.lateFrom, stats);
    drawSkinnedMeshes(g, plan, view, lights, stats);
    drawParticles(g, plan, view, stats);
    // Late instances come after the particles, so those that blend are laid over them.
    drawRange(g, plan, view, lights, list.lateFrom, list.occludersFrom, stats);
    // Hands the masks back open, so that the next camera's clear reaches colour, alpha and depth.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace morva
