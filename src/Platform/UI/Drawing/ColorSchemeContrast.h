// Whether the user asked the desktop for increased contrast.
#pragma once

namespace tavlo::ui {

enum class ColorSchemeContrast { standard, increased };

} // namespace tavlo::ui
