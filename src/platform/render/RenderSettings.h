#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/render/VisibilityCells.h"

namespace morva {

enum class FogMode { Linear, Exponential, ExponentialSquared };
template <> struct EnumNames<FogMode> {
    static std::vector<std::string> names() { return {"linear", "exponential", "exponentialSquared"}; }
};

// The scene's look: fog, ambient light and the finishing touches. Read from
// the scene file's "render" section (same key names) and changeable at run
// time through Renderer::settings(). Colours are sRGB.
struct RenderSettings {
    bool fog = false;
    Color fogColor{0.11f, 0.105f, 0.1f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.09f;   // exponential modes
    float fogStartDistance = 0; // linear mode
    float fogEndDistance = 30;  // linear mode
    Color ambientLight{0.075f, 0.07f, 0.065f, 1};
    Color skyColor{0.035f, 0.04f, 0.055f, 1}; // background of "skybox" cameras while fog is off
    float vignette = 0.35f;                   // darkening towards the corners, 0..1
    float grain = 0.03f;                      // film grain strength, 0..1
    float exposure = 1;
    VisibilityCells cells; // the scene's rooms and openings, for culling

    // Fraction of a surface's own colour left after fog at this distance (1 = no fog).
    float fogFactor(float distance) const;

    // Applies the keys of a "render" section over these values; each bad key
    // or value adds a message to problems and is skipped.
    void apply(const nlohmann::json& section, std::vector<std::string>& problems);
};

// One entry of the graphics quality table.
struct QualityLevel {
    const char* name;
    float resolutionScale; // of the screen size, for the 3D view (the UI stays sharp)
    bool shadows;          // shadow map for the brightest shadowed light
    int pixelLightCount;   // lights per object
    float drawDistance;    // objects further away are not drawn (also caps the far clip)
    int shadowMapSize;
    bool lightsRankedFromViewer; // objects keep the lights strongest where the camera sees them
    int sceneTextureLimit;       // larger scene textures load halved (0: as stored)
    bool bloom;                  // bright lamps and flames glow into their surroundings
    // The scene's ambient light is multiplied by this: with only two lights an
    // object, the low level keeps the rooms readable by a stronger ambient.
    float ambientScale;
};

inline constexpr int kQualityLevelCount = 3;
const std::array<QualityLevel, kQualityLevelCount>& qualityLevels();

} // namespace morva
