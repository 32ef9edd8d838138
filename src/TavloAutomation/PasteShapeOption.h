// The paste shapes the Paste Clip action offers: every PasteShape, chosen by its raw value, with
// the title the action's menu shows.
#pragma once

#include "TavloDomain/PasteShape.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct PasteShapeOption {
    // The shape whose raw value is exactly the text; none for any other text ("Markdown").
    static std::optional<PasteShape> fromRawValue(std::string_view rawValue);
    static std::string title(PasteShape shape);
    static std::string typeName();
};

} // namespace tavlo
