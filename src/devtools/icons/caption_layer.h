#pragma once

#include "devtools/icons/icon_layer.h"

#include <string_view>

namespace qeld {

// Bold white text with a dark rim, centred along the lower edge of an otherwise transparent layer.
IconLayer CaptionLayer(std::u16string_view text, engine::Vec2i size);

} // namespace qeld
