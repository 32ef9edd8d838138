/*
 * Builds the shortcuts page as a column of sections whose rows mirror the preferences: a control
 * writes to them, and handlers registered with `followChanges`, `showWhen` and `enableWhen` bring
 * the stored state back to the row. A recorded global hotkey thus goes from the recorder through
 * `setGlobalHotkey` to the preferences, and from there to `setCombo`. The closures copy the locale
 * and the action but hold the preferences, app model, hotkey coordinator and settings context by
 * reference, so these must outlive the page.
 */
#include "TavloSettingsUI/ShortcutsPane.h"

#include "Platform/Text/LocalizedInteger.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CompositorShortcut.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettings/HotkeyPreferenceKey.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AnchoredSection.h"
#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/CommandShortcutRow.h"
#include "TavloSettingsUI/HotkeyBehaviorRows.h"
#include "TavloSettingsUI/HotkeyTitles.h"
#include "TavloSettingsUI/MessageBoxTitle.h"
#include "TavloSettingsUI/PerItemShortcutsTable.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/ShortcutLists.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/ShortcutRecorder.h"
#include "TavloSettingsUI/TransformShortcutsList.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace tavlo::settingsui {

namespace {

std::optional<KeyCombo> globalHotkey(const Preferences& preferences, const HotkeyAction& action)
{
    return bindingIn(preferences.globalHotkeys.get(), action);
}

// Under a global shortcut that could not be registered: why, and a button to record another.
QWidget* refusedLine(HotkeyCoordinator& hotkeys, const HotkeyAction& action, ShortcutRecorder* recorder, const Locale& locale,
                     QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName("refused");
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* symbol = new QLabel(line);
    symbol->setPixmap(settingsSymbolPixmap("exclamationmark.triangle.fill", TavloColor::statusProblemInk(), 12, *line));
    symbol->setAlignment(Qt::AlignTop);
    layout->addWidget(symbol);
    QLabel* text = makeNoteLabel(TavloColor::statusProblemInk(), line);
    text->setObjectName("refusedText");
    layout->addWidget(text, 1);
    auto* chooseAnother = new QPushButton(settingsText("settings.shortcuts.chooseAnother", locale), line);
    chooseAnother->setObjectName("chooseAnother");
    // The recorder is the connection's context object, so the connection ends with it and the
    // lambda cannot run on a deleted recorder.
    QObject::connect(chooseAnother, &QPushButton::clicked, recorder, [recorder] { recorder->startRecording(); });
    layout->addWidget(chooseAnother, 0, Qt::AlignTop);
    // `action` is captured by value because the parameter is a reference that need not outlive
    // this call. The handler works on its own copy of the error map, which keeps the iterator
    // `error` valid to the end.
    followChanges(line, {changeOf(hotkeys.registrationErrors())}, [&hotkeys, action, line, text, chooseAnother, locale] {
        const HotkeyCoordinator::RegistrationErrors errors = hotkeys.registrationErrors().get();
        const auto error = errors.find(action);
        line->setVisible(error != errors.end());
        if (error == errors.end())
            return;
        const bool held = error->second.code() == HotkeyError::Code::heldByAnotherProgram;
        text->setText(settingsText(held ? "settings.shortcuts.heldByAnotherProgram" : "settings.shortcuts.notRegistered", locale));
        // A screen reader that lands on the button gets the reason along with the button's label.
        chooseAnother->setAccessibleDescription(text->text());
    });
    return line;
}

// A compositor's line in the mono face, selectable, with a button that copies what it shows.
struct CompositorLine {
    // Both widgets belong to `parent`; the struct only points at them and may be gone before they
    // are.
    QLabel* shown;
    QPushButton* copy;

    CompositorLine(const Locale& locale, QWidget* parent)
        : shown(new QLabel(parent)), copy(new QPushButton(settingsText("settings.shortcuts.compositor.copy", locale), parent))
    {
        shown->setObjectName(QStringLiteral("settings.shortcuts.compositor.line"));
        shown->setFont(tokenFont(TavloFont::mono));
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setWordWrap(true);
        copy->setObjectName(QStringLiteral("settings.shortcuts.compositor.copy"));
        // Captures the label and not `this`, since `compositorRow` lets its struct go at the end
        // of the call while the button lives on. The text is read at the click, so it is the line
        // last given to `show`.
        QObject::connect(copy, &QPushButton::clicked, copy, [label = shown] { QGuiApplication::clipboard()->setText(label->text()); });
    }
    void show(const std::string& line)
    {
        shown->setText(QString::fromStdString(line));
        copy->setAccessibleDescription(shown->text());
    }
    // Each call makes a new layout without a parent, so call it once per struct and hand the
    // result to a layout of the widget that owns the label and the button.
    QHBoxLayout* row() const
    {
        auto* lineRow = new QHBoxLayout;
        lineRow->addWidget(shown, 1);
        lineRow->addWidget(copy, 0, Qt::AlignTop);
        return lineRow;
    }
};

// Under a global shortcut other than the panel's, on a Wayland session: keys pressed in Wayland
// windows reach Tavlo only through the compositor, so the row says so with the line to add, for
// the combination the row records. Nothing when the shortcut is unset or no tool command does it.
QWidget* compositorNeed(const HotkeyAction& action, const SettingsPaneEnvironment& environment, QWidget* parent)
{
    AppModel& app = environment.context->app();
    const DesktopBackend backend = app.permissions->desktopBackend();
    // The panel shortcut is left out because `compositorRow` covers it. These conditions are
    // tested once, when the row is built; the binding is followed below instead.
    if (!backend.isWaylandSession() || backend.desktopTakesShortcuts || action.actionCase() == HotkeyAction::Case::togglePanel
        || !CompositorShortcut::toolWords(action))
        return nullptr;
    auto* need = new QWidget(parent);
    need->setObjectName(QStringLiteral("settings.shortcuts.compositor.need"));
    auto* column = new QVBoxLayout(need);
    column->setContentsMargins(0, 2, 0, 0);
    column->setSpacing(2);
    QLabel* text = makeNoteLabel(TavloColor::textSecondary(), need);
    text->setText(settingsText(backend.isSway ? "settings.shortcuts.compositor.needed" : "settings.shortcuts.compositor.needed.other",
                               environment.locale));
    column->addWidget(text);
    // Shared because the change handler needs both pointers after this function has returned; the
    // handler's copy keeps the struct alive.
    auto line = std::make_shared<CompositorLine>(environment.locale, need);
    // Replaces the name set by the constructor, so a lookup by name can tell this label from the
    // one in `compositorRow`.
    line->shown->setObjectName(QStringLiteral("settings.shortcuts.compositor.need.line"));
    column->addLayout(line->row());
    Preferences& preferences = *app.preferences;
    followChanges(need, {changeOf(preferences.globalHotkeys)}, [&preferences, action, backend, need, line] {
        const std::optional<KeyCombo> combo = globalHotkey(preferences, action);
        // Two cases give nullopt and hide the whole block: no stored binding, and a binding for
        // which there is no configuration line. If the user clears the shortcut, `combo` and
        // `shown` are both empty and the block vanishes, with the old line still in the hidden
        // label; the next recorded combination replaces that line and shows the block again.
        const std::optional<std::string> shown = combo ? CompositorShortcut::configurationLine(backend, *combo, action) : std::nullopt;
        need->setVisible(shown.has_value());
        if (shown)
            line->show(*shown);
    });
    return need;
}

// One global shortcut's row: title, note, compositor hint and refusal line on the left, the
// recorder on the right. The recorder has to exist before `refusedLine` is called, since that
// line's button starts it; `labels` is already part of the row's layout by then and still takes
// new widgets.
QWidget* globalHotkeyRow(const HotkeyAction& action, const SettingsPaneEnvironment& environment)
{
    Preferences& preferences = *environment.context->app().preferences;
    const SettingsActions& actions = environment.context->actions();
    auto* row = new SettingsSearchAnchor(hotkeyAnchorKey(action));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    auto* title = new QLabel(QString::fromStdString(HotkeyTitles::title(action, *environment.context, environment.locale)), row);
    labels->addWidget(title);
    QLabel* note = makeNoteLabel(TavloColor::textSecondary(), row);
    note->setObjectName("note");
    labels->addWidget(note);
    if (QWidget* need = compositorNeed(action, environment, row))
        labels->addWidget(need);
    layout->addLayout(labels, 1);
    auto* recorder = new ShortcutRecorder(
        globalHotkey(preferences, action), ShortcutContext::global(action),
        [&preferences, &actions, action](std::optional<KeyCombo> combo) { setGlobalHotkey(preferences, actions, action, combo); },
        environment, row);
    // The buddy link gives the field the title as its accessible label.
    title->setBuddy(recorder->field());
    layout->addWidget(recorder, 0, Qt::AlignTop);
    // Without a coordinator there are no registration errors to follow, so the row gets no refusal
    // line.
    if (const std::shared_ptr<HotkeyCoordinator>& hotkeys = environment.context->app().hotkeys)
        labels->addWidget(refusedLine(*hotkeys, action, recorder, environment.locale, row));
    // All global bindings are one preference, so a change to another action's shortcut runs this
    // too; the row then just sets the same values again.
    followChanges(row, {changeOf(preferences.globalHotkeys)}, [&preferences, action, recorder, note, locale = environment.locale] {
        const std::optional<KeyCombo> combo = globalHotkey(preferences, action);
        recorder->setCombo(combo);
        const std::optional<std::string> noteKey = hotkeyNoteKey(action, combo);
        note->setVisible(noteKey.has_value());
        if (noteKey)
            note->setText(settingsText(*noteKey, locale));
        // Cleared when there is no note: the hidden label still holds its last text, which would
        // otherwise stay attached to the field.
        recorder->field()->setAccessibleDescription(noteKey ? note->text() : QString());
    });
    return row;
}

// On a Wayland session the compositor must run the panel shortcut: the line to add, with a copy
// button.
QWidget* compositorRow(const SettingsPaneEnvironment& environment)
{
    AppModel& app = environment.context->app();
    const DesktopBackend backend = app.permissions->desktopBackend();
    const HotkeyAction panel(HotkeyAction::Case::togglePanel);
    // A named copy, because `bound` points into it. An unbound panel shortcut falls back to the
    // default so that there is a combination to build the line from; `at` throws if the defaults
    // hold none for the panel.
    const HotkeyBindings bindings = app.preferences->globalHotkeys.get();
    const auto bound = bindings.find(panel);
    const KeyCombo shortcut = bound != bindings.end() ? bound->second : defaultGlobalHotkeys().at(panel);
    const std::optional<std::string> line = CompositorShortcut::configurationLine(backend, shortcut);
    if (!line)
        return nullptr;
    auto* row = new SettingsSearchAnchor("settings.shortcuts.compositor");
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    const QString advice = backend.isSway ? settingsText("settings.shortcuts.compositor", environment.locale)
                                          : QString::fromStdString(SettingsUIStrings::shared().formatted(
                                              "settings.shortcuts.compositor.other", {KeyComboText::string(shortcut)}, environment.locale));
    auto* text = new QLabel(advice, row);
    text->setWordWrap(true);
    column->addWidget(text);
    CompositorLine shown(environment.locale, row);
    shown.show(*line);
    column->addLayout(shown.row());
    return row;
}

QWidget* globalSection(const SettingsPaneEnvironment& environment)
{
    std::vector<QWidget*> rows;
    if (QWidget* compositor = compositorRow(environment))
        rows.push_back(compositor);
    for (const HotkeyAction& action : HotkeyTitles::globalActions())
        rows.push_back(globalHotkeyRow(action, environment));
    return makeAnchoredSection("settings.shortcuts.global", rows, environment.locale);
}

QWidget* panelSection(const SettingsPaneEnvironment& environment)
{
    auto* filter = new QLineEdit;
    filter->setObjectName("commandFilter");
    filter->setPlaceholderText(settingsText("settings.shortcuts.panel.filter", environment.locale));
    filter->setAccessibleName(filter->placeholderText());
    filter->setClearButtonEnabled(true);
    // The filter is the first row but is not in `commandRows`, so no search text can hide it.
    std::vector<QWidget*> rows{filter};
    std::vector<std::pair<CommandID, QWidget*>> commandRows;
    for (CommandID command : allCases<CommandID>()) {
        QWidget* row = makeCommandShortcutRow(command, environment);
        commandRows.emplace_back(command, row);
        rows.push_back(row);
    }
    // Rows are hidden, not rebuilt, so each keeps its state while the list is filtered.
    // `commandRows` is captured by value because the local vector is gone before the first key
    // press.
    QObject::connect(filter, &QLineEdit::textChanged, filter, [commandRows, locale = environment.locale](const QString& text) {
        const std::vector<CommandID> shown = filteredCommands(text.toStdString(), locale);
        for (const auto& [command, row] : commandRows)
            row->setVisible(std::ranges::find(shown, command) != shown.end());
    });
    QWidget* section = makeAnchoredSection("settings.shortcuts.panel", rows, environment.locale, "settings.shortcuts.panel.layoutNote");
    // Found by object name, so the name must match the note key passed to the section above. The
    // note is then shown only while the current layout suspends punctuation keys.
    auto* note = section->findChild<QLabel*>("settings.shortcuts.panel.layoutNote");
    SettingsContext& settings = *environment.context;
    showWhen(note, condition([&settings] { return settings.layout.get().suspendsPunctuation; }, {changeOf(settings.layout)}));
    return section;
}

QWidget* passThroughBlock(const SettingsPaneEnvironment& environment)
{
    Preferences& preferences = *environment.context->app().preferences;
    auto* block = new QWidget;
    block->setObjectName("passThrough");
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* anchor = new SettingsSearchAnchor("settings.shortcuts.passThrough", block);
    auto* anchorLayout = new QHBoxLayout(anchor);
    anchorLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(anchor);
    title->setObjectName("passThroughTitle");
    title->setWordWrap(true);
    anchorLayout->addWidget(title);
    layout->addWidget(anchor);
    layout->addWidget(makePassThroughAppsList(bindingTo(preferences.hotkeyPassThroughApps), environment.locale));
    // The title gets its text only here, because the wording depends on the panel shortcut, which
    // can change while the page is open or be unbound.
    followChanges(block, {changeOf(preferences.globalHotkeys)}, [&preferences, title, locale = environment.locale] {
        title->setText(
            QString::fromStdString(passThroughTitle(globalHotkey(preferences, HotkeyAction(HotkeyAction::Case::togglePanel)), locale)));
    });
    return block;
}

// Built once and kept; `hotkeySection` shows it only while the control modifier is the chosen one.
QWidget* quickPasteWarning(const Locale& locale)
{
    auto* warning = new QWidget;
    warning->setObjectName("quickPasteWarning");
    auto* layout = new QHBoxLayout(warning);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* symbol = new QLabel(warning);
    symbol->setPixmap(settingsSymbolPixmap("exclamationmark.triangle.fill", TavloColor::statusPausedInk(), 12, *warning));
    symbol->setAlignment(Qt::AlignTop);
    layout->addWidget(symbol);
    QLabel* text = makeNoteLabel(TavloColor::textPrimary(), warning);
    text->setText(settingsText("settings.shortcuts.quickPaste.controlWarning", locale));
    layout->addWidget(text, 1);
    return warning;
}

QWidget* hotkeySection(const SettingsPaneEnvironment& environment)
{
    AppModel& app = environment.context->app();
    Preferences& preferences = *app.preferences;
    // Both the paste mode and the permission status are named as triggers; a dependency left out
    // of the list would leave the note and the block in a stale state.
    const SettingBinding<bool> copyOnly =
        condition([&app] { return app.isCopyOnly(); }, {changeOf(preferences.pasteMode), changeOf(app.permissions->status)});
    QWidget* passThrough = passThroughBlock(environment);
    // The exact opposite of `copyOnly` over the same triggers, so the block is disabled just when
    // the note below it is shown.
    enableWhen(passThrough,
               condition([&app] { return !app.isCopyOnly(); }, {changeOf(preferences.pasteMode), changeOf(app.permissions->status)}));
    QLabel* copyOnlyNote = makeSettingsFootnote("settings.shortcuts.passThrough.copyOnly", environment.locale);
    showWhen(copyOnlyNote, copyOnly);
    QWidget* quickPaste = makeChoicePicker("settings.shortcuts.quickPaste", bindingTo(preferences.quickPasteModifier),
                                           {{QuickPasteModifier::command, "settings.shortcuts.quickPaste.command"},
                                            {QuickPasteModifier::control, "settings.shortcuts.quickPaste.control"}},
                                           environment.locale);
    QWidget* warning = quickPasteWarning(environment.locale);
    showWhen(warning,
             condition([&preferences] { return preferences.quickPasteModifier.get() == QuickPasteModifier::control; },
                       {changeOf(preferences.quickPasteModifier)}));
    return makeSettingsSection("settings.shortcuts.section.hotkey", {passThrough, copyOnlyNote, quickPaste, warning}, environment.locale);
}

// The tile count in the locale's digits, as the stepper shows and speaks it.
class TileCountBox final : public QSpinBox {
public:
    TileCountBox(Locale locale, QWidget* parent) : QSpinBox(parent), locale_(std::move(locale)) { }

protected:
    QString textFromValue(int value) const override { return QString::fromStdString(localizedInteger(value, locale_)); }

private:
    Locale locale_;
};

QWidget* peekSection(const SettingsPaneEnvironment& environment)
{
    Preferences& preferences = *environment.context->app().preferences;
    const Locale& locale = environment.locale;
    const SettingBinding<bool> peeking = bindingTo(preferences.holdToPeek);
    QWidget* hold = makeToggleRow("settings.shortcuts.holdToPeek", peeking, locale);
    QWidget* delay = makePeekDelayRow(bindingTo(preferences.peekHoldDelay), locale);
    QWidget* start = makeChoicePicker(
        "settings.shortcuts.peekStart", bindingTo(preferences.peekStart),
        {{PeekStart::secondClip, "settings.shortcuts.peekStart.second"}, {PeekStart::firstClip, "settings.shortcuts.peekStart.first"}},
        locale);
    auto* tiles = new TileCountBox(locale, nullptr);
    tiles->setObjectName("tiles");
    // The range comes before the first value, since `setValue` clamps to the range in force, 0 to
    // 99 by default. It also comes before the `valueChanged` connection: with a lower bound above
    // 0, `setRange` lifts the value from 0 to that bound and signals it, which would overwrite the
    // stored count.
    tiles->setRange(static_cast<int>(Preferences::peekTileCountRange.lowerBound),
                    static_cast<int>(Preferences::peekTileCountRange.upperBound));
    followChanges(tiles, {changeOf(preferences.peekTileCount)}, [tiles, &preferences] {
        // Keeps `valueChanged` quiet while a stored count is shown, so it is not written back to
        // the preference it came from. This matters when the count lies outside the range: with an
        // upper bound of 9, say, a stored 12 shows as 9 but stays 12 in the preferences until the
        // user changes the box.
        const QSignalBlocker blocker(tiles);
        tiles->setValue(static_cast<int>(preferences.peekTileCount.get()));
    });
    QObject::connect(tiles, &QSpinBox::valueChanged, tiles, [&preferences](int count) { preferences.peekTileCount.set(count); });
    QWidget* tilesRow = makeSettingsRow("settings.shortcuts.peekTiles", tiles, locale);
    QWidget* voiceOver = makeChoicePicker("settings.shortcuts.voiceOverHold", bindingTo(preferences.screenReaderHoldBehavior),
                                          {{ScreenReaderHoldBehavior::opensPanel, "settings.shortcuts.voiceOverHold.panel"},
                                           {ScreenReaderHoldBehavior::showsPeek, "settings.shortcuts.voiceOverHold.peek"}},
                                          locale);
    // The toggle itself must stay out of this list, or peeking could not be turned on again once
    // it is off. The screen reader choice is not in it either and stays usable.
    for (QWidget* row : {delay, start, tilesRow})
        enableWhen(row, peeking);
    return makeSettingsSection("settings.shortcuts.section.peek", {hold, delay, start, tilesRow, voiceOver}, locale);
}

// Asks before the defaults replace the user's shortcuts. `open` returns at once and the answer
// comes after this function has ended, so the closure copies `actions` and refers to no local, and
// the dialog deletes itself when it closes.
void confirmRestore(QWidget* parent, Preferences& preferences, const SettingsActions& actions, const Locale& locale)
{
    auto* dialog = new QMessageBox(QMessageBox::Warning, settingsText("settings.shortcuts.restoreDefaults.title", locale), QString(),
                                   QMessageBox::NoButton, parent);
    dialog->setObjectName("restoreConfirmation");
    // The box is made with an empty text and then repeats its title there, so the question also
    // stands in the body of the dialog.
    dialog->setText(dialog->windowTitle());
    keepWindowTitleWhole(*dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* confirm =
        dialog->addButton(settingsText("settings.shortcuts.restoreDefaults.confirm", locale), QMessageBox::DestructiveRole);
    confirm->setObjectName("confirm");
    QPushButton* cancel = dialog->addButton(settingsText("settings.common.cancel", locale), QMessageBox::RejectRole);
    cancel->setObjectName("cancel");
    // Return in the freshly opened dialog picks cancel, so a stray key press restores nothing.
    dialog->setDefaultButton(cancel);
    QObject::connect(confirm, &QPushButton::clicked, parent, [&preferences, actions] { restoreShortcutDefaults(preferences, actions); });
    dialog->open();
}

QWidget* actionsSection(const SettingsPaneEnvironment& environment)
{
    Preferences& preferences = *environment.context->app().preferences;
    const SettingsActions& actions = environment.context->actions();
    auto* row = new SettingsSearchAnchor("settings.shortcuts.showSheet");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sheet = new QPushButton(settingsText("settings.shortcuts.showSheet", environment.locale), row);
    sheet->setObjectName("showSheet");
    QObject::connect(sheet, &QPushButton::clicked, row, [&actions] {
        // With no handler set the button does nothing. The test is made at the click and not when
        // the page is built, as `actions` is held by reference.
        if (actions.show)
            actions.show({SettingsDestination::Place::shortcutSheet});
    });
    layout->addWidget(sheet);
    layout->addStretch();
    auto* restore = new QPushButton(settingsText("settings.shortcuts.restoreDefaults", environment.locale), row);
    restore->setObjectName("restoreDefaults");
    QObject::connect(restore, &QPushButton::clicked, row,
                     [row, &preferences, &actions, locale = environment.locale] { confirmRestore(row, preferences, actions, locale); });
    layout->addWidget(restore);
    return makeSettingsSection(std::nullopt, {row}, environment.locale);
}

} // namespace

QWidget* makeShortcutsPane(const SettingsPaneEnvironment& environment)
{
    // The per-item kind is the page's own and starts at "all" each time the page is made.
    auto* kind = new Observable<HotkeyTitles::ItemKind>(HotkeyTitles::ItemKind::all);
    QWidget* items = makeAnchoredSection("settings.shortcuts.items", {makePerItemShortcutsTable(*kind, environment)}, environment.locale);
    QWidget* transforms = makeAnchoredSection("settings.shortcuts.transforms", {makeTransformShortcutsList(environment)},
                                              environment.locale, "settings.shortcuts.transforms.note");
    QWidget* page = makeSettingsForm({globalSection(environment), panelSection(environment), items, transforms, hotkeySection(environment),
                                      peekSection(environment), actionsSection(environment)});
    QObject::connect(page, &QObject::destroyed, [kind] { delete kind; });
    return page;
}

} // namespace tavlo::settingsui
