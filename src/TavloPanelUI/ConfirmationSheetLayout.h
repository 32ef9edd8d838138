// The layout the organization's confirmation sheets share: their rows top to bottom, leading,
// 12 apart, padded by 16, 420 wide, then the button row: Cancel (Esc) and the destructive
// confirm button pushed to the trailing edge. Nothing answers Enter. Titles are headings in the
// emphasised body style; messages wrap to their full height in the secondary colour.
#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ConfirmationSheetLayout {

inline constexpr double width = 420;

// `lineLimit` none lets the title wrap freely; a limited title is cut in the middle.
ui::View title(std::string text, std::optional<int> lineLimit = std::nullopt);
ui::View message(std::string text);
ui::View sheet(std::vector<ui::View> rows, std::string cancelTitle, std::function<void()> cancel, std::string confirmTitle,
               bool confirmEnabled, std::function<void()> confirm);

} // namespace tavlo::ConfirmationSheetLayout
