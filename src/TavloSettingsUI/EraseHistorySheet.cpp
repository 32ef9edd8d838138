/*
 * Builds the modal dialog that confirms erasing the history and hands the erase itself to a
 * callback. The checkbox and the word field both feed one update step, which shows or hides the
 * word prompt and decides whether the confirm button is enabled. Confirming sets a shared flag
 * first, then starts the erase, and the dialog closes when the callback reports back. Cancelling
 * only closes the dialog; it does not stop an erase that has started.
 */
#include "TavloSettingsUI/EraseHistorySheet.h"

#include "TavloSettingsUI/SettingsSearch.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

bool erasesWithWord(std::string_view typed, std::string_view word)
{
    // Comparing single bytes is enough in UTF-8, because no byte of a multi-byte character equals
    // a space or a tab.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    // The emptiness test has to come first, since reading the front of an empty view is undefined.
    // Input of blanks alone ends up empty here.
    while (!typed.empty() && isBlank(typed.front()))
        typed.remove_prefix(1);
    while (!typed.empty() && isBlank(typed.back()))
        typed.remove_suffix(1);
    // Both sides are folded the same way, so "  Erase\t" is trimmed to "Erase" and then matches
    // the word "erase".
    return settingsSearchFold(typed) == settingsSearchFold(word);
}

QDialog* makeEraseHistorySheet(QWidget* parent, const Locale& locale,
                               std::function<void(bool includeProtected, std::function<void()> done)> erase)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    const auto text = [&](const char* key) { return QString::fromStdString(strings.string(key, locale)); };
    const std::string word = strings.string("settings.history.erase.word", locale);

    auto* sheet = new QDialog(parent);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setFixedWidth(420);
    sheet->setWindowTitle(text("settings.history.erase.title"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    auto* title = new QLabel(text("settings.history.erase.title"), sheet);
    QFont emphasis = title->font();
    emphasis.setBold(true);
    title->setFont(emphasis);
    layout->addWidget(title);
    auto* message = new QLabel(text("settings.history.erase.message"), sheet);
    message->setWordWrap(true);
    layout->addWidget(message);
    auto* includeProtected = new QCheckBox(text("settings.history.erase.includeProtected"), sheet);
    layout->addWidget(includeProtected);
    auto* typeWord = new QLabel(QString::fromStdString(strings.formatted("settings.history.erase.typeWord %@", {word}, locale)), sheet);
    typeWord->setWordWrap(true);
    layout->addWidget(typeWord);
    auto* typed = new QLineEdit(sheet);
    typed->setAccessibleName(QString::fromStdString(word));
    layout->addWidget(typed);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(text("settings.common.cancel"), sheet);
    cancel->setObjectName("cancel");
    auto* confirm = new QPushButton(text("settings.history.erase.confirm"), sheet);
    confirm->setObjectName("confirm");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return in the word
    // field would then press one of them.
    confirm->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    // The update lambda is copied into several connections. A shared pointer lets all the copies
    // see the same flag, where a plain bool would be copied with each.
    auto erasing = std::make_shared<bool>(false);
    const auto update = [=] {
        typeWord->setVisible(includeProtected->isChecked());
        typed->setVisible(includeProtected->isChecked());
        // With the box unticked no word is needed. With it ticked the button waits for the word,
        // and it goes back to disabled if the text is edited away from it.
        const bool canConfirm = !includeProtected->isChecked() || erasesWithWord(typed->text().toStdString(), word);
        confirm->setEnabled(canConfirm && !*erasing);
    };
    update();
    QObject::connect(includeProtected, &QCheckBox::toggled, sheet, update);
    QObject::connect(typed, &QLineEdit::textChanged, sheet, update);
    QObject::connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    // The flag is set and the button disabled before the erase is called, so a second click cannot
    // start another one.
    QObject::connect(confirm, &QPushButton::clicked, sheet, [=, erase = std::move(erase)] {
        *erasing = true;
        update();
        // The sheet may have been cancelled and destroyed by the time the erase returns, so the
        // answer goes through a QPointer that is then null.
        erase(includeProtected->isChecked(), [sheet = QPointer<QDialog>(sheet)] {
            if (sheet)
                sheet->accept();
        });
    });
    return sheet;
}

} // namespace tavlo::settingsui
