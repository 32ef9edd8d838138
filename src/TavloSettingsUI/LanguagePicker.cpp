/*
 * Builds the language menu and handles a choice in it: the choice is compared with the last known
 * override, stored through SettingsActions, and followed by a prompt to restart. That last known
 * override is shared state that lives as long as the menu's handler.
 */
#include "TavloSettingsUI/LanguagePicker.h"

#include "Platform/Text/LanguageName.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSettingsUI/MessageBoxTitle.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <optional>

namespace tavlo::settingsui {

namespace {

// Returns at once: open() shows the prompt without blocking, and the box deletes itself when
// closed. The relaunch function is copied into the handler, so the click doesn't depend on the
// reference to actions.
void askToRelaunch(QWidget* parent, const SettingsActions& actions, const Locale& locale)
{
    auto* prompt = new QMessageBox(QMessageBox::Question, settingsText("settings.general.language.relaunch.title", locale),
                                   settingsText("settings.general.language.relaunch.title", locale), QMessageBox::NoButton, parent);
    prompt->setObjectName(QStringLiteral("settings.general.language.relaunch"));
    prompt->setInformativeText(settingsText("settings.general.language.relaunch.message", locale));
    keepWindowTitleWhole(*prompt);
    QPushButton* now = prompt->addButton(settingsText("settings.general.language.relaunch.now", locale), QMessageBox::AcceptRole);
    prompt->addButton(settingsText("settings.general.language.relaunch.later", locale), QMessageBox::RejectRole);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(now, &QPushButton::clicked, prompt, [relaunch = actions.relaunch] {
        if (relaunch)
            relaunch();
    });
    prompt->open();
}

} // namespace

QWidget* makeLanguageRow(const SettingsActions& actions, const Locale& locale)
{
    auto* menu = new QComboBox;
    // The system entry's code is the empty text.
    menu->addItem(settingsText("settings.general.language.system", locale), QString());
    for (const std::string& code : actions.appLanguages)
        menu->addItem(QString::fromStdString(languageSelfName(code)), QString::fromStdString(code));
    QWidget* row = makeSettingsRow("settings.general.language", menu, locale, "settings.general.language.footnote");

    // The override known to be stored, so that selecting it again neither stores nor asks.
    auto saved = std::make_shared<std::optional<std::string>>(actions.appLanguage ? actions.appLanguage() : std::nullopt);
    const int shown = menu->findData(QString::fromStdString(saved->value_or("")));
    // A stored code that the menu doesn't offer shows as the system entry. The saved value keeps
    // that code, so picking the system entry then still counts as a change and clears the
    // override.
    menu->setCurrentIndex(shown >= 0 ? shown : 0);
    // activated reports the user's choices and not setCurrentIndex, so filling the menu stores
    // nothing. It also fires when the current entry is picked again, hence the comparison with the
    // saved value.
    QObject::connect(menu, &QComboBox::activated, menu, [menu, saved, &actions, locale](int index) {
        const std::string code = menu->itemData(index).toString().toStdString();
        const std::optional<std::string> chosen = code.empty() ? std::nullopt : std::optional(code);
        if (chosen == *saved)
            return;
        *saved = chosen;
        if (actions.setAppLanguage)
            actions.setAppLanguage(chosen);
        askToRelaunch(menu->window(), actions, locale);
    });
    return row;
}

} // namespace tavlo::settingsui
