#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace morva {

enum class LightType { Directional, Point, Spot };
template <> struct EnumNames<LightType> {
    static std::vector<std::string> names() { return {"directional", "point", "spot"}; }
};

// A light source. Point and spot lights reach `range` units and fade out
// smoothly before it; a spot shines along its transform's forward within
// `spotAngle` (full cone, degrees). Each drawn object takes the few lights
// that light it most; how many depends on the quality level. The field is
// `lightType` because "type" names the component in scene files.
class Light : public Component {
public:
    LightType lightType = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    // The shadowed light that reaches the camera most casts a shadow map at
    // high quality; a point light shadows what lies below it.
    bool shadows = false;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Brightness used to rank lights: intensity times perceived colour.
    float strength() const;

private:
    friend class Renderer;
    int slot_ = -1;
};

} // namespace morva
