#pragma once

namespace morva::shaders {

// GLSL 3.30 sources; variants are chosen with #define lines (LIT with
// LIGHTS n, SHADOWS, ADDITIVE, NO_GRAIN, SKINNED). Shaders that draw the scene image
// put kGradeFunctions before their fragment source.
extern const char* const kSceneVertex;
extern const char* const kGradeFunctions;
extern const char* const kSceneFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyFragment;
extern const char* const kUpscaleFragment;
extern const char* const kBloomBrightFragment;
extern const char* const kBloomBlurFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

inline constexpr int kMaxSceneLights = 64;

} // namespace morva::shaders
