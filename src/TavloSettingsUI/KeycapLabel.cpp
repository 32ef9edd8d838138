/*
 * Shows a combination as a bordered label, with its written form as the text and its spoken form
 * as the accessible name.
 */
#include "TavloSettingsUI/KeycapLabel.h"

#include "TavloAppCore/KeyComboText.h"
#include "TavloSettingsUI/KeyComboNames.h"

#include <QLabel>

namespace tavlo::settingsui {

QLabel* makeKeycapLabel(const KeyCombo& combo, const Locale& locale, QWidget* parent)
{
    auto* keycap = new QLabel(QString::fromStdString(KeyComboText::string(combo)), parent);
    keycap->setObjectName("keycap");
    keycap->setAccessibleName(QString::fromStdString(modifierDisplayNames(combo, locale)));
    // The border takes its colour from the palette, so it follows the widget's colour scheme.
    keycap->setStyleSheet(QStringLiteral("QLabel { border: 1px solid palette(mid); border-radius: 4px; padding: 1px 5px; }"));
    return keycap;
}

} // namespace tavlo::settingsui
