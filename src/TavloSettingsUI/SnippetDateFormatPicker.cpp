#include "TavloSettingsUI/SnippetDateFormatPicker.h"

#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/DateStyleText.h"
#include "Platform/Text/ISO8601Writer.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace tavlo::settingsui {

const std::vector<std::string>& SnippetDateFormatPicker::presetFormats()
{
    static const std::vector<std::string> presets{"yyyy-MM-dd", "d MMMM yyyy", "dd.MM.yyyy", "MM/dd/yyyy", "EEEE, d MMMM"};
    return presets;
}

bool SnippetDateFormatPicker::isCustom(const std::optional<std::string>& format)
{
    return format && std::ranges::find(presetFormats(), *format) == presetFormats().end();
}

std::string SnippetDateFormatPicker::selection(const std::optional<std::string>& format)
{
    if (isCustom(format))
        return std::string(customTag);
    return format.value_or("");
}

std::optional<std::string> SnippetDateFormatPicker::selectFormat(std::string_view tag, const std::optional<std::string>& stored)
{
    if (tag.empty())
        return std::nullopt;
    if (tag == customTag)
        return isCustom(stored) ? stored : std::optional<std::string>(customStart);
    return std::string(tag);
}

std::string SnippetDateFormatPicker::exampleText(std::string_view pattern, const Locale& locale, std::string_view timeZone)
{
    const DateFormatPlace place{locale.identifier(), timeZone};
    if (pattern.empty())
        return formattedDate(exampleDate, DateTextStyle::medium, DateTextStyle::none, place);
    return formattedDate(exampleDate, pattern, place);
}

QWidget* SnippetDateFormatPicker::make(SettingBinding<std::optional<std::string>> format, const Locale& locale)
{
    auto* block = new QWidget;
    block->setObjectName("snippetDateFormat");
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* picker = new QComboBox;
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    column->addWidget(makeSettingsRow("settings.boards.dateFormat", picker, locale));
    auto* field = new QLineEdit(block);
    field->setObjectName("settings.boards.dateFormat.customField");
    field->setAccessibleName(settingsText("settings.boards.dateFormat.customField", locale));
    column->addWidget(field);

    QObject::connect(picker, &QComboBox::activated, picker, [picker, format](int index) {
        format.set(selectFormat(picker->itemData(index).toString().toStdString(), format.get()));
    });
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [format](const QString& text) { format.set(text.isEmpty() ? std::nullopt : std::optional(text.toStdString())); });
    followChanges(block, {changeOfBinding(format)}, [picker, field, format, locale] {
        const std::optional<std::string> stored = format.get();
        // The examples follow the zone the computer's clock shows now.
        const std::string zone = currentTimeZoneIdentifier();
        const QSignalBlocker blocker(picker);
        picker->clear();
        picker->addItem(QString::fromStdString(SettingsUIStrings::shared().formatted("settings.boards.dateFormat.system %@",
                                                                                     {exampleText("", locale, zone)}, locale)),
                        QString());
        for (const std::string& preset : presetFormats())
            picker->addItem(QString::fromStdString(exampleText(preset, locale, zone)), QString::fromStdString(preset));
        picker->addItem(settingsText("settings.boards.dateFormat.custom", locale), QString::fromLatin1(customTag.data(), customTag.size()));
        picker->setCurrentIndex(picker->findData(QString::fromStdString(selection(stored))));
        field->setVisible(isCustom(stored));
        const QString pattern = QString::fromStdString(stored.value_or(""));
        if (field->text() != pattern) {
            const QSignalBlocker fieldBlocker(field);
            field->setText(pattern);
        }
    });
    return block;
}

} // namespace tavlo::settingsui
