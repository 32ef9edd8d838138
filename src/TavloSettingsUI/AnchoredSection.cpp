/*
 * Stacks a settings section and an optional footer in a search anchor that carries the header's
 * key.
 */
#include "TavloSettingsUI/AnchoredSection.h"

#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"

#include <QVBoxLayout>

namespace tavlo::settingsui {

QWidget* makeAnchoredSection(const std::string& headerKey, const std::vector<QWidget*>& rows, const Locale& locale,
                             const std::optional<std::string>& footnoteKey, QWidget* footer)
{
    auto* anchor = new SettingsSearchAnchor(headerKey);
    auto* layout = new QVBoxLayout(anchor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QWidget* section = makeSettingsSection(headerKey, rows, locale, footnoteKey);
    // The suffix keeps the section's name apart from the bare key: "x" gives "x.section".
    section->setObjectName(QString::fromStdString(headerKey + ".section"));
    layout->addWidget(section);
    // Adding the footer to the layout makes it a child of the anchor, which then owns it.
    if (footer)
        layout->addWidget(footer);
    return anchor;
}

} // namespace tavlo::settingsui
