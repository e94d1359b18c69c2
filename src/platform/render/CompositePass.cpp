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
    glActiveTexture(GL_TEXTURE0);
    // Drawn rather than blitted: cheaper on the software renderer, and the fades ride along.
    glUseProgram(g.upscale.id);
    glBindTexture(GL_TEXTURE_2D, g.sceneTarget.color);
    glUniform1i(g.upscale.loc("uScene"), 0);
    glUniform4f(g.upscale.loc("uOverlay"), plan.overlayAdd.r, plan.overlayAdd.g, plan.overlayAdd.b, plan.sceneLeft);
    glUniform1f(g.upscale.loc("uGamma"), displayGamma);
    glUniform1f(g.upscale.loc("uBloomStrength"), plan.bloom ? kBloomStrength : 0.0f);
    if (plan.bloom) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, plan.bloom);
        glUniform1i(g.upscale.loc("uBloom"), 1);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

} // namespace morva
