/*
 * Registers the obstacle with the Navigation service and leaves the carving to it; nav_ is
 * non-null while registered and is not set here.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"

namespace morva {

void NavMeshObstacle::attach() {
    if (nav_ || gameObject().isTemplate()) return;
    if (Navigation* n = engine().findService<Navigation>()) n->addObstacle(*this);
}

void NavMeshObstacle::onCreated() { attach(); }
// Tries again in case no service existed at creation; when already registered, attach returns at
// once.
void NavMeshObstacle::onEnable() { attach(); }
void NavMeshObstacle::onDestroy() {
    if (nav_) nav_->removeObstacle(*this);
}

bool NavMeshObstacle::isCarved() const { return nav_ && nav_->obstacleCarved(*this); }

// clang-format off
// clang-format off
MORVA_REGISTER(NavMeshObstacle, MORVA_FIELD(shape) MORVA_FIELD(center) MORVA_FIELD(size) MORVA_FIELD(carving)
                                    MORVA_FIELD(blocking) MORVA_FIELD(moveThreshold))
// clang-format on
// clang-format on

} // namespace morva
