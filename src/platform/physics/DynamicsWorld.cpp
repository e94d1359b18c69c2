#include "platform/physics/DynamicsWorld.h"

namespace morva::detail {

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    fast_.resize(0);
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!continuous || !body->isActive() || body->isStaticOrKinematicObject()) continue;
        const btScalar threshold = body->getCcdSquareMotionThreshold();
        // A little under the threshold is handed on too: Bullet measures the
        // step from the predicted pose, which may round the other way.
        if (threshold > 0 && (body->getLinearVelocity() * timeStep).length2() > threshold * btScalar(0.99))
            fast_.push_back(body);
    }
    if (fast_.size() > 0) createPredictiveContactsInternal(&fast_[0], fast_.size(), timeStep);
}

} // namespace morva::detail
