#include "UiTestSupport.h"

#include "platform/core/Registry.h"

namespace morva {
using test::PointerLog;
using test::TextureButtonProbe;
// clang-format off
// clang-format off
MORVA_REGISTER(PointerLog, )
// clang-format on
// clang-format on
// clang-format off
// clang-format off
MORVA_REGISTER(TextureButtonProbe, )
// clang-format on
// clang-format on
} // namespace morva
