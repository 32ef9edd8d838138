/*
 * Builds a read-only dialog from the table of advanced settings, one block per entry. Each block
 * combines facts held by the entry, such as its type, range and commands, with translated texts
 * whose keys are derived from the setting's own key. One label helper applies font and color
 * throughout, so the blocks differ only in their content. The caller receives the finished dialog
 * and decides when to open it.
 */
#include "TavloSettingsUI/HiddenSettingsSheet.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettings/AdvancedSetting.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

constexpr int sheetWidth = 520;

QLabel* styledLabel(const QString& text, const TavloTextStyle& style, const TavloColorToken& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(tokenFont(style));
    QPalette palette = label->palette();
    // QLabel draws its text in the WindowText role, so changing this one role is enough to color
    // it.
    palette.setColor(QPalette::WindowText, tokenColor(color, *label));
    label->setPalette(palette);
    return label;
}

QString valuesLine(const AdvancedSetting& setting, const Locale& locale)
{
    // A range takes precedence over listed values; its bounds fill the translated pattern in the
    // order lower, upper. Without one, the accepted values are joined untranslated, as in "a, b",
    // and an empty list gives an empty line.
    if (setting.range)
        return QString::fromStdString(SettingsUIStrings::shared().formatted(
            "settings.hiddenSettings.range %@ %@", {std::to_string(setting.range->lowerBound), std::to_string(setting.range->upperBound)},
            locale));
    QStringList values;
    for (const std::string& value : setting.values)
        values << QString::fromStdString(value);
    return values.join(QStringLiteral(", "));
}

QWidget* settingRow(const AdvancedSetting& setting, const Locale& locale)
{
    auto* row = new QWidget;
    // The setting's key doubles as the object name, which lets a single block be found within the
    // sheet.
    row->setObjectName(QString::fromStdString(setting.key));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    QLabel* key = styledLabel(QString::fromStdString(setting.key), TavloFont::mono, TavloColor::textPrimary(), row);
    key->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(key);

    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(12);
    facts->setVerticalSpacing(2);
    // The key becomes part of the translation keys: a setting called x needs
    // settings.hiddenSettings.x.default and settings.hiddenSettings.x.effect, so adding a setting
    // means adding both texts.
    const std::string prefix = "settings.hiddenSettings." + setting.key;
    const std::pair<std::string, QString> lines[] = {
        {"settings.hiddenSettings.type",
         settingsText(setting.type == AdvancedSetting::ValueType::integer ? "settings.hiddenSettings.type.integer"
                                                                          : "settings.hiddenSettings.type.string",
                      locale)},
        {"settings.hiddenSettings.default", settingsText(prefix + ".default", locale)},
        {"settings.hiddenSettings.values", valuesLine(setting, locale)},
    };
    int line = 0;
    for (const auto& [labelKey, value] : lines) {
        facts->addWidget(styledLabel(settingsText(labelKey, locale), TavloFont::meta, TavloColor::textSecondary(), row), line, 0);
        // Listed values are literals to be typed and get the monospaced font, while a range is a
        // translated phrase and keeps the text font. The test compares the label key, so it must
        // stay the same as in the array above.
        const bool listed = labelKey == "settings.hiddenSettings.values" && !setting.range;
        facts->addWidget(styledLabel(value, listed ? TavloFont::mono : TavloFont::meta, TavloColor::textPrimary(), row), line, 1);
        ++line;
    }
    // Spare width goes to the value column, which keeps the labels in a narrow column beside it.
    facts->setColumnStretch(1, 1);
    column->addLayout(facts);

    QLabel* effect = styledLabel(settingsText(prefix + ".effect", locale), TavloFont::meta, TavloColor::textSecondary(), row);
    effect->setWordWrap(true);
    column->addWidget(effect);

    // Commands read left to right in every interface language.
    QLabel* commands = styledLabel(QString::fromStdString(setting.writeCommand() + "\n" + setting.deleteCommand()), TavloFont::mono,
                                   TavloColor::textSecondary(), row);
    // The style sheet below selects by this name, which keeps the background to this label; the
    // two must be renamed together.
    commands->setObjectName(QStringLiteral("commands"));
    commands->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute stops Qt from swapping left and right under a right-to-left layout.
    commands->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    commands->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    commands->setMargin(8);
    // A command longer than the sheet wraps at its blanks rather than widening the sheet.
    commands->setWordWrap(true);
    commands->setAutoFillBackground(false);
    // HexArgb writes the alpha channel too; the default form of name() would drop it and turn a
    // translucent color opaque.
    commands->setStyleSheet(QStringLiteral("QLabel#commands { background: %1; border-radius: 8px; }")
                                .arg(tokenColor(TavloColor::surfaceWell(), *row).name(QColor::HexArgb)));
    column->addWidget(commands);
    return row;
}

} // namespace

QDialog* makeHiddenSettingsSheet(const Locale& locale, QWidget* parent)
{
    auto* sheet = new QDialog(parent);
    sheet->setObjectName(QStringLiteral("settings.hiddenSettings"));
    sheet->setModal(true);
    sheet->setFixedWidth(sheetWidth);
    sheet->setWindowTitle(settingsText("settings.hiddenSettings.title", locale));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(
        styledLabel(settingsText("settings.hiddenSettings.title", locale), TavloFont::bodyEmphasis, TavloColor::textPrimary(), sheet));
    QLabel* intro = styledLabel(settingsText("settings.hiddenSettings.intro", locale), TavloFont::body, TavloColor::textSecondary(), sheet);
    intro->setWordWrap(true);
    column->addWidget(intro);
    // Blocks follow the order of the settings table, and an entry added there appears here without
    // further layout code.
    for (const AdvancedSetting& setting : AdvancedSetting::all())
        column->addWidget(settingRow(setting, locale));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(settingsText("settings.common.close", locale), sheet);
    // The default button is what Return presses; accepting just closes the dialog, as there is
    // nothing to save.
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, sheet, &QDialog::accept);
    buttons->addWidget(close);
    column->addLayout(buttons);
    // Done last, when all blocks are in the layout, so the height fits the whole content at the
    // fixed width.
    sheet->adjustSize();
    return sheet;
}

} // namespace tavlo::settingsui
