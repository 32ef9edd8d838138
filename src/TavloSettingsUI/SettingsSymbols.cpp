/*
 * Renders a design symbol into a square pixmap. The token is resolved to plain colour components
 * under the widget's theme first, so the result is a snapshot, to be made again when the theme or
 * the screen's scale changes.
 */
#include "TavloSettingsUI/SettingsSymbols.h"

#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/View.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloSettingsUI/PaintedView.h"
#include "TavloSettingsUI/SettingsStyle.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace tavlo::settingsui {

QPixmap settingsSymbolPixmap(const std::string& name, const TavloColorToken& color, double side, const QWidget& widget)
{
    const QColor ink = tokenColor(color, widget);
    return paintedView(ui::Symbol(name, side).foregroundStyle(ui::Color{ink.redF(), ink.greenF(), ink.blueF(), ink.alphaF()}),
                       QSizeF(side, side), widget.devicePixelRatioF());
}

QIcon settingsSymbolIcon(const std::string& name, const TavloColorToken& color, double side, const QWidget& widget)
{
    // The icon holds this one rendering, made for the widget's current device pixel ratio.
    return QIcon(settingsSymbolPixmap(name, color, side, widget));
}

} // namespace tavlo::settingsui
