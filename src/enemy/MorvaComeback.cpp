#include "enemy/MorvaComeback.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace morva {

namespace {

struct Found {
    Component* component = nullptr;
    const TypeInfo* type = nullptr;
};

Found behaviourOn(const GameObject* holder, const char* typeName) {
    if (!holder) return {};
    Component* c = holder->getComponent(typeName);
    if (!c) return {};
    return {c, Registry::global().findFor(*c)};
}

bool readFlag(const GameObject* holder, const char* typeName, const char* field) {
    const Found f = behaviourOn(holder, typeName);
    if (!f.component) return false;
    const FieldInfo* info = f.type->field(field);
    return info && info->kind == FieldKind::Bool && info->get(*f.component).toBool();
}

void setFlag(const Found& f, const char* field) {
    if (const FieldInfo* info = f.type->field(field); info && info->kind == FieldKind::Bool)
        info->set(*f.component, Value(true));
}

void call(const Found& f, const char* op) {
    if (const OpInfo* info = f.type->op(op); info && info->params.empty()) info->call(*f.component, {});
}

} // namespace

bool endingPlaying(const GameObject* gameController) {
    return readFlag(gameController, "playerDead", "endSceneRunning");
}

bool playerFellWhileSheLies(const GameObject* gameController) {
    return readFlag(gameController, "morvaRestart", "playerFallDead");
}

void startComeback(const GameObject* gameController, bool shot) {
    const Found f = behaviourOn(gameController, "morvaRestart");
    if (!f.component) return;
    call(f, shot ? "setTime2" : "setTime");
    setFlag(f, shot ? "startTimer2" : "startTimer");
}

void startTidyUp(const GameObject* gameController) {
    const Found f = behaviourOn(gameController, "furnitureControlls");
    if (f.component) call(f, "cleanUp");
}

} // namespace morva
