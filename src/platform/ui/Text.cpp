#include "platform/ui/Text.h"

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER(Text, MORVA_FIELD(text) MORVA_FIELD(fontSize) MORVA_FIELD(color) MORVA_FIELD(alignment) MORVA_FIELD(bold)
                         MORVA_FIELD(raycastTarget))
// clang-format on
// clang-format on
} // namespace morva
