// The design tokens as Qt Widgets take them: the theme a settings widget draws in (dark when its
// palette's window is dark), a colour token resolved in it, a text style as a QFont (its points as
// the window's logical pixels), and the application palette made from the tokens' role colours,
// over the Fusion style.
#pragma once

#include "Platform/UI/Drawing/ColorScheme.h"

#include <QColor>
#include <QFont>
#include <QPalette>

#include <optional>

class QLabel;
class QWidget;

namespace tavlo {
struct TavloColorToken;
struct TavloRGBA;
struct TavloTextStyle;
struct TavloTheme;
} // namespace tavlo

namespace tavlo::settingsui {

// The Settings window draws "the accent" in the desktop's accent, as every window does; the shell
// sets it at launch and after each change of the desktop's look, before it sets the palette. None
// takes the reference accent. Main thread.
void setSettingsAccent(std::optional<TavloRGBA> accent);
TavloTheme settingsTheme(const QWidget& widget);
QColor tokenColor(const TavloColorToken& token, const QWidget& widget);
QFont tokenFont(const TavloTextStyle& style);
QPalette tavloPalette(ui::ColorScheme scheme);
// A wrapping label in the small secondary text style (meta) and the colour, for notes beside
// controls whose text is composed.
QLabel* makeNoteLabel(const TavloColorToken& color, QWidget* parent);

} // namespace tavlo::settingsui
