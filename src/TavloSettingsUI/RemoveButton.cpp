#include "TavloSettingsUI/RemoveButton.h"

#include "TavloDesign/TavloColor.h"
#include "TavloSettingsUI/SettingsSymbols.h"

#include <QToolButton>

namespace tavlo::settingsui {

QToolButton* makeRemoveButton(const QString& accessibleName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName("remove");
    button->setAutoRaise(true);
    button->setIcon(settingsSymbolIcon("minus.circle", TavloColor::glyphSecondary(), 14, *button));
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    return button;
}

} // namespace tavlo::settingsui
