// A number shown as text whose changed digits roll when it changes under an animation (an
// enclosing `View::animation` keyed to the number, or `withAnimation`): each character that
// differs, counted from the trailing end so units stay over units, leaves upwards and its
// successor comes up from below, both fading, within the text's own frame. Unchanged characters
// stay still. Without an animation the new text shows at once. The text keeps the attributes of
// the environment (font, colour); `text` is the number as the caller formatted it.
#pragma once

#include "Platform/UI/View.h"

#include <string>

namespace tavlo::ui {

struct NumericText {
    std::string text;

    View body(Context& context) const;
    bool operator==(const NumericText&) const = default;
};

} // namespace tavlo::ui
