/*
 * Lists the shortcuts bound to single items and lets the user narrow, follow or remove them. The
 * filter picker writes into the pane's kind, which is observed together with the bindings and the
 * lists of items; a change in one of them clears the rows and builds them again through
 * perItemRows and itemRow. The buttons in a row go either to the panel, through jumpTo, or to the
 * profiles model, which is asked to drop the binding. The redraw keeps references to kind and to
 * the app model, so both have to outlive the table.
 */
#include "TavloSettingsUI/PerItemShortcutsTable.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloSettingsUI/MiddleElidedLabel.h"
#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/KeycapLabel.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/ShortcutLists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// The button shows an icon without text, so the same name serves as tooltip for the pointer and as
// accessible name for screen readers.
QToolButton* itemButton(const std::string& symbol, const QString& name, const char* objectName, QWidget* row)
{
    auto* button = new QToolButton(row);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(settingsSymbolIcon(symbol, TavloColor::glyphSecondary(), 14, *row));
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

void jumpTo(AppModel& app, const HotkeyAction& action)
{
    // Expects an action that opens a pinboard or pastes a snippet, which itemRow checks before it
    // adds the button. A target that is not a pinboard is taken for a snippet, and the panel then
    // opens on the snippets as a whole, not on the one bound here.
    if (const auto* pinboard = std::get_if<PinboardID>(&action.target()))
        app.panel->open({PanelOpenSource::Pinboard{*pinboard}});
    else
        app.panel->openInScope({PanelOpenSource::MenuBar{}}, PanelScope::snippets());
}

QWidget* itemRow(const PerItemRow& item, const SettingsPaneEnvironment& environment)
{
    AppModel& app = environment.context->app();
    auto* row = new QWidget;
    row->setObjectName("item");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new MiddleElidedLabel(QString::fromStdString(item.title), row);
    title->setObjectName("title");
    // The stretch of 1 gives the title the spare width, which pushes the keycap and the buttons to
    // the right edge.
    layout->addWidget(title, 1);
    layout->addSpacing(8);
    layout->addWidget(makeKeycapLabel(item.combo, environment.locale, row));
    const HotkeyAction::Case actionCase = item.action.actionCase();
    // These are the two cases jumpTo can handle. Another case added here needs a branch there too,
    // or its button would open the snippets.
    if (actionCase == HotkeyAction::Case::openPinboard || actionCase == HotkeyAction::Case::pasteSnippet) {
        QToolButton* jump =
            itemButton("arrow.forward.circle", settingsText("settings.shortcuts.items.jump", environment.locale), "jump", row);
        // The action is copied into the handler because the item belongs to a list that is gone
        // once the redraw ends.
        QObject::connect(jump, &QToolButton::clicked, row, [&app, action = item.action] { jumpTo(app, action); });
        layout->addWidget(jump);
    }
    const QString removeName = QString::fromStdString(
        SettingsUIStrings::shared().formatted("settings.shortcuts.items.remove %@", {item.title}, environment.locale));
    QToolButton* remove = itemButton("minus.circle", removeName, "remove", row);
    QObject::connect(remove, &QToolButton::clicked, row, [profiles = app.profiles, main = environment.main, action = item.action] {
        // The row stays until the model has reloaded; a failed removal leaves it.
        spawnDetached(*main, [](std::shared_ptr<ProfilesModel> model, HotkeyAction removed) -> Task<void> {
            // Binding no combination to the action removes its shortcut. The model and the action
            // arrive as parameters, which are kept in the coroutine's own frame; captures would
            // sit in the temporary closure and be gone when the coroutine resumes after this wait.
            co_await model->bindHotkey(std::nullopt, std::move(removed));
        }(profiles, action));
    });
    layout->addWidget(remove);
    return row;
}

} // namespace

QWidget* makePerItemShortcutsTable(Observable<HotkeyTitles::ItemKind>& kind, const SettingsPaneEnvironment& environment)
{
    AppModel& app = environment.context->app();
    auto* table = new QWidget;
    table->setObjectName("perItemShortcuts");
    auto* layout = new QVBoxLayout(table);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    std::vector<std::pair<HotkeyTitles::ItemKind, std::string>> kinds;
    for (HotkeyTitles::ItemKind each : HotkeyTitles::allItemKinds())
        kinds.emplace_back(each, HotkeyTitles::titleKey(each));
    // The picker is bound to kind directly, so a choice needs no handler here: kind changes, and
    // the observer below redraws the rows.
    layout->addWidget(makeChoicePicker("settings.shortcuts.items.filter", bindingTo(kind), std::move(kinds), environment.locale));
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    layout->addLayout(rows);
    const std::shared_ptr<SettingsContext> settings = environment.context;
    // Titles are looked up again on each redraw, so the pinboards, snippets and chains are
    // observed as well. Otherwise a renamed pinboard would keep its old title until a binding or
    // the filter changed. The environment is captured by value because the parameter is a
    // reference that may not last until a later redraw.
    followChanges(table,
                  {changeOf(kind), changeOf(app.profiles->hotkeyBindings), changeOf(app.organization->pinboards),
                   changeOf(app.snippets->snippets), changeOf(app.profiles->chains)},
                  [rows, &kind, &app, settings, environment] {
                      clearRows(rows);
                      const std::vector<PerItemRow> items = perItemRows(
                          app.profiles->hotkeyBindings.get(), kind.get(),
                          [&](const HotkeyAction& action) { return HotkeyTitles::title(action, *settings, environment.locale); },
                          environment.locale);
                      // Reached both when nothing is bound and when the chosen kind has no
                      // bindings; the same footnote serves for both.
                      if (items.empty())
                          rows->addWidget(makeSettingsFootnote("settings.shortcuts.items.empty", environment.locale));
                      for (const PerItemRow& item : items)
                          rows->addWidget(itemRow(item, environment));
                  });
    return table;
}

} // namespace tavlo::settingsui
