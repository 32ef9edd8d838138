/*
 * Builds the Automation pane from three sections: a disabled shortcuts button, the link switches,
 * and the tools with the command-line tool's row. The switches are bound straight to Preferences,
 * so the pane holds no copy of them. The tool row works differently: it asks SettingsActions for
 * the link's state once when built, then changes the link through a coroutine and shows the status
 * that comes back. Its buttons are disabled while the change runs, and a weak pointer lets the row
 * be destroyed before the answer arrives.
 */
#include "TavloSettingsUI/AutomationPane.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// A row whose control is a button this desktop cannot serve: shown disabled, with a note that
// says where the same thing is found.
QWidget* unavailableButtonRow(const std::string& titleKey, const std::string& buttonKey, const std::string& noteKey, const Locale& locale)
{
    // The button gets no click handler, so enabling it alone would give a control that does
    // nothing.
    auto* button = new QPushButton(settingsText(buttonKey, locale));
    button->setEnabled(false);
    return makeSettingsRow(titleKey, button, locale, noteKey);
}

// The command-line tool's row: the link's state under the title, and the buttons that state
// offers, all disabled while an operation runs.
class ToolLinkRow final : public SettingsSearchAnchor {
public:
    // The widgets are made first and the state is shown last, because show() writes to the status
    // line and to both buttons. The actions are kept by reference, so they must outlive the row.
    ToolLinkRow(const SettingsActions& actions, MainExecutor* main, Locale locale)
        : SettingsSearchAnchor("settings.automation.cli"), actions_(actions), main_(main), locale_(std::move(locale))
    {
        auto* labels = new QVBoxLayout;
        labels->setSpacing(2);
        auto* title = new QLabel(settingsText("settings.automation.cli", locale_), this);
        labels->addWidget(title);
        status_ = makeSettingsFootnote("settings.automation.cli.notInstalled", locale_, this);
        status_->setObjectName(QStringLiteral("settings.automation.cli.status"));
        labels->addWidget(status_);
        // Both buttons sit in one widget so that a single setEnabled call covers the pair and
        // leaves alone the visibility that show() gives each.
        buttons_ = new QWidget(this);
        auto* buttonRow = new QHBoxLayout(buttons_);
        buttonRow->setContentsMargins(0, 0, 0, 0);
        buttonRow->setSpacing(8);
        install_ = new QPushButton(buttons_);
        uninstall_ = new QPushButton(settingsText("settings.automation.cli.uninstall", locale_), buttons_);
        uninstall_->setObjectName(QStringLiteral("settings.automation.cli.uninstall"));
        buttonRow->addWidget(install_);
        buttonRow->addWidget(uninstall_);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addLayout(labels, 1);
        layout->addWidget(buttons_, 0, Qt::AlignVCenter);
        connect(install_, &QPushButton::clicked, this, [this] { setInstalled(true); });
        connect(uninstall_, &QPushButton::clicked, this, [this] { setInstalled(false); });
        // Where no status function is supplied, the tool is shown as not installed.
        show(actions_.commandLineToolStatus ? actions_.commandLineToolStatus() : CommandLineToolStatus::notInstalled());
    }

private:
    // Puts one status on the row: the text, font, button label and visibility all follow from its
    // kind. For outdated, the line is a sentence containing the path, the first button reads as an
    // update and both buttons show; for onCommandPath neither button does.
    void show(const CommandLineToolStatus& status)
    {
        using Kind = CommandLineToolStatus::Kind;
        // An installed tool's line is the bare path, hence the monospaced font; the other kinds
        // show sentences.
        status_->setFont(tokenFont(status.kind == Kind::installed ? TavloFont::mono : TavloFont::meta));
        switch (status.kind) {
        case Kind::notInstalled:
            status_->setText(settingsText("settings.automation.cli.notInstalled", locale_));
            break;
        case Kind::installed:
            status_->setText(QString::fromStdString(status.path));
            break;
        case Kind::outdated:
            status_->setText(QString::fromStdString(
                SettingsUIStrings::shared().formatted("settings.automation.cli.outdated %@", {status.path}, locale_)));
            break;
        case Kind::onCommandPath:
            status_->setText(QString::fromStdString(
                SettingsUIStrings::shared().formatted("settings.automation.cli.onCommandPath %@", {status.path}, locale_)));
            break;
        }
        // One button serves both install and update, since either click ends in
        // setInstalled(true). Its object name stays the same under both labels.
        install_->setText(
            settingsText(status.kind == Kind::outdated ? "settings.automation.cli.update" : "settings.automation.cli.install", locale_));
        install_->setObjectName(QStringLiteral("settings.automation.cli.install"));
        // A tool on the command path by itself belongs to the package that put it there: there is
        // no link to make or remove.
        install_->setVisible(status.kind == Kind::notInstalled || status.kind == Kind::outdated);
        uninstall_->setVisible(status.kind == Kind::installed || status.kind == Kind::outdated);
        // Has to follow the switch, since it copies the line's new text into the buttons'
        // descriptions.
        for (QPushButton* button : {install_, uninstall_})
            button->setAccessibleDescription(status_->text());
    }

    void setInstalled(bool install)
    {
        // Tested before the buttons are disabled: with no operation to run, nothing would enable
        // them again.
        if (!actions_.setCommandLineToolInstalled || !main_)
            return;
        // Disabled before the task starts, so a second click cannot begin another change while one
        // is pending.
        buttons_->setEnabled(false);
        // The function is passed by value and so lives in the coroutine's frame: a pending change
        // depends on neither the row nor its actions_ reference.
        spawnDetached(*main_, apply(QPointer<ToolLinkRow>(this), actions_.setCommandLineToolInstalled, install));
    }

    // The operation is never cancelled; a row gone meanwhile simply shows nothing.
    static Task<void> apply(QPointer<ToolLinkRow> row, std::function<Task<CommandLineToolStatus>(bool)> change, bool install)
    {
        // The row may be destroyed during this wait, so the pointer is tested after it, not
        // before. Being static, the coroutine has no row of its own to touch by mistake.
        const CommandLineToolStatus status = co_await change(install);
        if (!row)
            co_return;
        // Shows the status that was returned, not the one asked for: an install that comes back as
        // notInstalled leaves the install button on offer.
        row->show(status);
        row->buttons_->setEnabled(true);
    }

    const SettingsActions& actions_;
    // May be null; setInstalled() then does nothing.
    MainExecutor* main_;
    Locale locale_;
    QLabel* status_ = nullptr;
    QWidget* buttons_ = nullptr;
    QPushButton* install_ = nullptr;
    QPushButton* uninstall_ = nullptr;
};

} // namespace

QWidget* makeAutomationPane(const SettingsPaneEnvironment& environment)
{
    Preferences& preferences = *environment.context->app().preferences;
    const SettingsActions& actions = environment.context->actions();
    const Locale& locale = environment.locale;
    QWidget* automation = makeSettingsSection(std::nullopt,
                                              {unavailableButtonRow("settings.automation.shortcuts", "settings.automation.shortcuts.open",
                                                                    "settings.automation.shortcuts.unavailable", locale)},
                                              locale);
    QWidget* confirm = makeToggleRow("settings.automation.confirmLinks", bindingTo(preferences.confirmURLActions), locale);
    // Confirming links matters only while links are accepted, so this row is enabled by the switch
    // placed above it.
    enableWhen(confirm, bindingTo(preferences.allowURLScheme));
    QWidget* links = makeSettingsSection(
        "settings.automation.section.links",
        {makeToggleRow("settings.automation.urlScheme", bindingTo(preferences.allowURLScheme), locale), confirm}, locale);
    // One key serves as both the row's title and the button's text.
    QWidget* dictionary = unavailableButtonRow("settings.automation.appleScript.dictionary", "settings.automation.appleScript.dictionary",
                                               "settings.automation.appleScript.unavailable", locale);
    QWidget* tools = makeSettingsSection(
        "settings.automation.section.tools",
        {new ToolLinkRow(actions, environment.main, locale),
         makeToggleRow("settings.automation.appleScript", bindingTo(preferences.appleScriptEnabled), locale), dictionary},
        locale, "settings.automation.ledgerNote");
    return makeSettingsForm({automation, links, tools});
}

} // namespace tavlo::settingsui
