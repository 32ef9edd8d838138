// How a text is set: the attributes it takes from its environment (EnvironmentKeys.h).
#pragma once

#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/TextAlignment.h"
#include "Platform/UI/Text/TruncationMode.h"

#include <optional>

namespace tavlo::ui {

struct TextAttributes {
    Font font;
    double tracking = 0;
    double lineSpacing = 0;
    std::optional<int> lineLimit;
    TruncationMode truncationMode = TruncationMode::tail;
    double minimumScaleFactor = 1;
    TextAlignment alignment = TextAlignment::leading;

    bool operator==(const TextAttributes&) const = default;
};

} // namespace tavlo::ui
