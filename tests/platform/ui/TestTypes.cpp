#include "UiTestSupport.h"

#include "platform/core/Registry.h"

namespace morva {
using test::PointerLog;
using test::TextureButtonProbe;
MORVA_REGISTER(PointerLog, )
MORVA_REGISTER(TextureButtonProbe, )
} // namespace morva
