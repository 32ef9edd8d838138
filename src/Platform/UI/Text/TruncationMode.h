// Where text that does not fit loses its characters for the ellipsis "…".
#pragma once

namespace tavlo::ui {

enum class TruncationMode { head, middle, tail };

} // namespace tavlo::ui
