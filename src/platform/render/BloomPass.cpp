#include <algorithm>

#include "platform/render/RenderPasses.h"
#include "platform/render/Shaders.h"

namespace morva {

namespace {

// Display brightness above which what shines of itself (shades, bulbs,
// flames, her eyes) glows.
constexpr float kBloomThreshold = 0.45f;

void fullscreen(RenderGpu& g, gl::RenderTarget& into, GLuint source) {
    glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
    glViewport(0, 0, into.width, into.height);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

} // namespace

void bloomScene(RenderGpu& g, FramePlan& plan) {
    plan.bloom = 0;
    if (!plan.quality->bloom || plan.sceneLeft <= 0 || plan.cameras.empty()) return;
    const int w = std::max(1, plan.viewWidth / 4), h = std::max(1, plan.viewHeight / 4);
    if (!g.bloomA.ensure(w, h, false, true) || !g.bloomB.ensure(w, h, false, true)) return;
    if (!g.bloomBright.id) {
        g.bloomBright.id = gl::buildProgram("bloom bright", "", shaders::kFullscreenVertex, shaders::kBloomBrightFragment);
        g.bloomBlur.id = gl::buildProgram("bloom blur", "", shaders::kFullscreenVertex, shaders::kBloomBlurFragment);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(g.bloomBright.id);
    glUniform1i(g.bloomBright.loc("uSource"), 0);
    glUniform2f(g.bloomBright.loc("uTexel"), 1.0f / static_cast<float>(plan.viewWidth),
                1.0f / static_cast<float>(plan.viewHeight));
    glUniform1f(g.bloomBright.loc("uThreshold"), kBloomThreshold);
    fullscreen(g, g.bloomA, g.sceneTarget.color);
    glUseProgram(g.bloomBlur.id);
    glUniform1i(g.bloomBlur.loc("uSource"), 0);
    // Twice, the second time with wider steps: a halo a lamp's size across.
    for (const float spread : {1.0f, 2.5f}) {
        glUniform2f(g.bloomBlur.loc("uStep"), spread / static_cast<float>(w), 0);
        fullscreen(g, g.bloomB, g.bloomA.color);
        glUniform2f(g.bloomBlur.loc("uStep"), 0, spread / static_cast<float>(h));
        fullscreen(g, g.bloomA, g.bloomB.color);
    }
    plan.bloom = g.bloomA.color;
}

} // namespace morva
