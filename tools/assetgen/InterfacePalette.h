#pragma once
// Colours shared by the on-screen sprites, so buttons, panels and title cards match.
#include "assetgen/Image.h"

namespace morva::assetgen::ui {

inline const Color kBone = hex(0xd8d0c0);  // lettering and rims
inline const Color kInk = hex(0x100c0b);   // darkest fill
inline const Color kBlood = hex(0x5a0808); // shadows and drips

} // namespace morva::assetgen::ui
