// The Edit Lift's plain-text editor (the view layer's TextEditor) in a text style of the design,
// with its find bar in the user's language; `showFindBar` sends a find-bar command to the editor
// that has the keyboard focus and says whether it acted.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"
#include "TavloPanelUI/Query/FindBarCommand.h"

#include <string>

namespace tavlo {

class Locale;
struct TavloTextStyle;

namespace FindableTextEditor {

ui::View make(ui::Binding<std::string> text, const TavloTextStyle& style, std::string accessibilityLabel, const Locale& locale);
bool showFindBar(FindBarCommand command);
// Closes the find bar of the editor that has the focus, giving the editor the keyboard back;
// false when no bar shows.
bool closeFindBar();

} // namespace FindableTextEditor

} // namespace tavlo
