#pragma once
#include "platform/core/Component.h"

namespace morva {

// Where the player hears from: placed on the active camera's object. The last
// enabled listener is the one that hears. Its pause and volume are the audio
// system's pause-all and master volume, shared by every listener.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    bool pause() const;
    void setPause(bool paused);
    float volume() const;
    void setVolume(float v);

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    bool registered_ = false;
};

} // namespace morva
