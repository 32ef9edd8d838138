/*
 * Builds a choice menu and a text field that both read and write one separator setting. The menu
 * works through a derived binding that reduces the setting to its choice and expands a picked
 * choice to a full preference; the field writes custom text directly. Changes come back through
 * the setting's observers, which show or hide the field and refresh its text.
 */
#include "TavloSettingsUI/MergeSeparatorPicker.h"

#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tavlo::settingsui {

MergeSeparatorPreference MergeSeparatorPicker::preference(Choice choice)
{
    if (choice == Choice::custom)
        return MergeSeparatorPreference::custom(" | ");
    return MergeSeparatorPreference(choice);
}

std::string MergeSeparatorPicker::labelKey(Choice choice)
{
    return "settings.paste.mergeSeparator." + std::string(rawValue(choice));
}

QWidget* MergeSeparatorPicker::make(SettingBinding<MergeSeparatorPreference> separator, const Locale& locale)
{
    auto* block = new QWidget;
    block->setObjectName("mergeSeparator");
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // A pick of the choice already shown writes nothing, so a stored custom text survives a
    // re-selection of the same entry by the menu.
    SettingBinding<Choice> selection{
        [separator] { return choice(separator.get()); },
        [separator](Choice picked) {
            if (choice(separator.get()) != picked)
                separator.set(preference(picked));
        },
        [separator](std::function<void(const Choice&)> observer) {
            // Each report of the separator is passed on, so an edit of the custom text arrives as
            // custom again.
            return separator.observe([observer = std::move(observer)](const MergeSeparatorPreference& value) { observer(choice(value)); });
        },
    };
    std::vector<std::pair<Choice, std::string>> options;
    for (Choice each : allCases<Choice>())
        options.emplace_back(each, labelKey(each));
    column->addWidget(makeChoicePicker("settings.paste.mergeSeparator", std::move(selection), std::move(options), locale));

    auto* field = new QLineEdit(block);
    field->setObjectName("settings.paste.mergeSeparator.customField");
    field->setAccessibleName(settingsText("settings.paste.mergeSeparator.customField", locale));
    column->addWidget(field);
    // textEdited fires for the user's typing but not for setText, so the refresh below cannot
    // write back to the setting.
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [separator](const QString& text) { separator.set(MergeSeparatorPreference::custom(text.toStdString())); });
    followChanges(field, {changeOfBinding(separator)}, [field, separator] {
        const MergeSeparatorPreference value = separator.get();
        const bool custom = value.kind() == Choice::custom;
        field->setVisible(custom);
        const QString text = QString::fromStdString(value.customText());
        // While the user types, the setting already equals the field; setting the text again would
        // move the cursor to the end.
        if (custom && field->text() != text) {
            const QSignalBlocker blocker(field);
            field->setText(text);
        }
    });
    return block;
}

} // namespace tavlo::settingsui
