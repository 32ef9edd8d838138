#include "TavloSettingsUI/ChoicePicker.h"

#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace tavlo::settingsui {

ChoicePickerRow::ChoicePickerRow(const std::string& titleKey, const std::vector<std::string>& labelKeys,
                                 SettingBinding<int> selectedIndex, const Locale& locale, QWidget* parent)
    : QWidget(parent), menu_(new QComboBox(this))
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    const QString title = QString::fromStdString(strings.string(titleKey, locale));
    setObjectName(QString::fromStdString(titleKey));
    auto* label = new QLabel(title, this);
    label->setBuddy(menu_);
    for (const std::string& labelKey : labelKeys)
        menu_->addItem(QString::fromStdString(strings.string(labelKey, locale)));
    menu_->setAccessibleName(title);
    menu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(menu_);

    showSelection(selectedIndex.get());
    subscription_ = selectedIndex.observe([this](const int& index) { showSelection(index); });
    connect(menu_, &QComboBox::activated, this, [set = selectedIndex.set](int index) {
        if (index >= 0)
            set(index);
    });
}

void ChoicePickerRow::showSelection(int index)
{
    const QSignalBlocker blocker(menu_);
    menu_->setCurrentIndex(index);
}

} // namespace tavlo::settingsui
