#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace morva {

// Keeps the loading screen on its way into the next scene: it goes along
// with the scene load, shows that something is happening (the label's dots
// and a sweeping bar), and fades away `holdInNextScene` seconds after the
// new scene arrived, when the house has something of its own to show.
class LoadingProgress : public Behaviour {
public:
    ObjectRef label; // a Text: its words are followed by moving dots
    ObjectRef bar;   // an Image: its fill sweeps to and fro
    float holdInNextScene = 4.2f;
    float fadeSeconds = 0.8f;
    void onEnable() override;
    void update() override;

private:
    std::string words_;
    std::string fromScene_;
    double clock_ = 0;
    double arrivedAt_ = -1;
};

} // namespace morva
