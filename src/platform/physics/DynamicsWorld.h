#pragma once
// The Bullet dynamics world our physics service steps, with two shortcuts
// for scenes where most bodies are asleep or slow. Only the physics sources
// include this.
#include <btBulletDynamicsCommon.h>

namespace morva::detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Bullet damps and predicts the next pose of every dynamic body here,
    // sleeping ones too; a sleeping body has no motion to predict.
    void predictUnconstraintMotion(btScalar timeStep) override;
    // Bullet works out every awake body's next pose here only to find those
    // fast enough to need a swept look ahead; their speed tells that, so only
    // those bodies are handed on.
    void createPredictiveContacts(btScalar timeStep) override;

private:
    btAlignedObjectArray<btRigidBody*> fast_;  // scratch
};

} // namespace morva::detail
