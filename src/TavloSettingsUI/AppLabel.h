// An application shown by its identifier: its icon (the dashed application symbol in the tertiary
// text colour when it is not installed) and its name cut in the middle, 6 points apart. The
// tooltip is the name, or the identifier when the application is missing; the label is one
// accessible element whose name is the display name or "Not installed: <name>".
#pragma once

#include "Platform/Text/Locale.h"

#include <string>

class QWidget;

namespace tavlo::settingsui {

QWidget* makeAppLabel(const std::string& bundleID, const Locale& locale, QWidget* parent = nullptr);

} // namespace tavlo::settingsui
