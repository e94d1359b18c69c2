#include <algorithm>

#include "platform/render/RenderPasses.h"
#include "platform/render/Shaders.h"

namespace morva {

namespace {

// Display brightness above which what shines of itself (shades, bulbs,
// flames, her eyes) glows.
constexpr float kBloomThreshold = 0.45f;
// Blur taps this many glow texels apart.
constexpr float kBloomSpread = 2.0f;
// The glow image is this many times smaller than the view each way.
constexpr int kBloomDivisor = 6;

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
    const int w = std::max(1, plan.viewWidth / kBloomDivisor), h = std::max(1, plan.viewHeight / kBloomDivisor);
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
    // The four taps spread over the view texels under each glow texel.
    const float tap = 0.25f * static_cast<float>(kBloomDivisor);
    glUniform2f(g.bloomBright.loc("uTexel"), tap / static_cast<float>(plan.viewWidth),
                tap / static_cast<float>(plan.viewHeight));
    glUniform1f(g.bloomBright.loc("uThreshold"), kBloomThreshold);
    fullscreen(g, g.bloomA, g.sceneTarget.color);
    glUseProgram(g.bloomBlur.id);
    glUniform1i(g.bloomBlur.loc("uSource"), 0);
    // Once across and once down, with wide steps: a halo a lamp's size across
    // from the fewest passes (each costs the software renderer a wait).
    glUniform2f(g.bloomBlur.loc("uStep"), kBloomSpread / static_cast<float>(w), 0);
    fullscreen(g, g.bloomB, g.bloomA.color);
    glUniform2f(g.bloomBlur.loc("uStep"), 0, kBloomSpread / static_cast<float>(h));
    fullscreen(g, g.bloomA, g.bloomB.color);
    plan.bloom = g.bloomA.color;
}

} // namespace morva
