// How the lines of a text of several lines line up with each other.
#pragma once

namespace tavlo::ui {

enum class TextAlignment { leading, center, trailing };

} // namespace tavlo::ui
