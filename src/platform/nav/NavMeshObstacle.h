#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace morva {

class Navigation;

enum class NavMeshObstacleShape { Box, Cylinder };
template <> struct EnumNames<NavMeshObstacleShape> {
    static std::vector<std::string> names() { return {"Box", "Cylinder"}; }
};

// A movable thing (a door leaf, the area an open door sweeps) that cuts its
// shape out of the walkable area while carving is on and it is active and
// enabled. The cut follows the object when it moves farther than
// moveThreshold, and takes effect within a step or two.
class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vec3 center{0, 0, 0}; // local space
    Vec3 size{1, 1, 1};   // box: full size; cylinder: diameter max(x, z), height y
    bool carving = false;
    // While it does not carve, a blocking box still stands in walkers' way:
    // paths are planned through it, but a walker cannot step into it and
    // slides along it instead (a closed door that must be opened first).
    bool blocking = false;
    float moveThreshold = 0.1f;

    // True while the shape is cut out of the mesh as it now stands.
    bool isCarved() const;

    void onCreated() override;
    void onEnable() override;
    void onDestroy() override;

private:
    friend class Navigation;
    void attach();
    Navigation* nav_ = nullptr;
};

} // namespace morva
