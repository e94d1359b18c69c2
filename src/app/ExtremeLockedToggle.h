#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Toggle.h"

namespace morva {

// A menu toggle for a stored 0/1 key that Extreme forces on without writing
// it: shown on when the key is 1, shown off only while Extreme is not chosen,
// and switching it on stores 1 only while Extreme is not chosen.
class ExtremeLockedToggle : public Behaviour {
public:
    CompRef<Toggle> m_Toggle;
    void start() override;
    void update() override;

protected:
    explicit ExtremeLockedToggle(const char* key) : key_(key) {}

private:
    void mirror();
    void changed(bool on);
    const char* key_;
};

} // namespace morva
