#include "platform/render/RenderPasses.h"

namespace morva {

// How much of the glow is added over the scene.
constexpr float kBloomStrength = 1.5f;

void compositeScene(RenderGpu& g, const FramePlan& plan, unsigned int targetFbo, float displayGamma) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glViewport(0, 0, plan.width, plan.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (plan.cameras.empty()) {
        // No 3D view (or faded out whole): the scene image is black, so the
        // overlay's colour alone, with nothing to sample.
        glClearColor(plan.overlayAdd.r, plan.overlayAdd.g, plan.overlayAdd.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const bool overlay = plan.sceneLeft < 1 || plan.overlayAdd != Vec3(0);
    const int steps = (plan.bloom ? kUpscaleBloom : 0) | (displayGamma != 1 ? kUpscaleGamma : 0) |
                      (overlay ? kUpscaleOverlay : 0);
    gl::Program& p = g.upscaleProgram(steps);
    glActiveTexture(GL_TEXTURE0);
    // Drawn rather than blitted: cheaper on the software renderer, and the fades ride along.
    glUseProgram(p.id);
    glBindTexture(GL_TEXTURE_2D, g.sceneTarget.color);
    glUniform1i(p.loc("uScene"), 0);
    if (overlay)
        glUniform4f(p.loc("uOverlay"), plan.overlayAdd.r, plan.overlayAdd.g, plan.overlayAdd.b, plan.sceneLeft);
    if (steps & kUpscaleGamma) glUniform1f(p.loc("uGamma"), displayGamma);
    if (plan.bloom) {
        glUniform1f(p.loc("uBloomStrength"), kBloomStrength);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, plan.bloom);
        glUniform1i(p.loc("uBloom"), 1);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

} // namespace morva
