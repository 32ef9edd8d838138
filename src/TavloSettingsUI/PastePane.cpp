/*
 * Puts the paste settings page together from sections whose controls are bound to Preferences or
 * to the profiles model. Simple settings get a binding directly; the default shape is first
 * narrowed to a yes-or-no binding, and the chain list rebuilds its rows from the model and opens a
 * sheet to edit one chain. Once the page is built, a detached task reloads the remembered shapes,
 * and the page is returned without waiting for it.
 */
#include "TavloSettingsUI/PastePane.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/LinkCleaningRuleLines.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AnchoredSection.h"
#include "TavloSettingsUI/ChainEditorSheet.h"
#include "TavloSettingsUI/ChainRow.h"
#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/MergeSeparatorPicker.h"
#include "TavloSettingsUI/PasteDelayRow.h"
#include "TavloSettingsUI/PerAppChainsTable.h"
#include "TavloSettingsUI/PerAppShapesTable.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/StringListEditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// The three functions hold the setting by reference, so it must outlive the toggle and its
// observers. A shape that is neither plain text nor original reads as off, and reading it changes
// nothing: it stays stored until the toggle writes.
SettingBinding<bool> plainTextByDefault(Setting<PasteShape>& shape)
{
    return {[&shape] { return shape.get() == PasteShape::plainText; },
            [&shape](bool on) { shape.set(on ? PasteShape::plainText : PasteShape::original); },
            [&shape](std::function<void(const bool&)> observer) {
                return shape.observe(
                    [observer = std::move(observer)](const PasteShape& value) { observer(value == PasteShape::plainText); });
            }};
}

// The chain open in the editor lives as long as its sheet; closing the sheet in any way ends it.
class ChainsList final : public QWidget {
public:
    // Builds the fixed frame once: a layout for the chain rows above a line with the button for a
    // new chain. Only the rows are replaced later, so the button and its connection survive every
    // change of the list.
    explicit ChainsList(const SettingsPaneEnvironment& environment) : environment_(environment)
    {
        setObjectName("chains");
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        rows_ = new QVBoxLayout;
        rows_->setSpacing(8);
        column->addLayout(rows_);
        auto* newLine = new QHBoxLayout;
        newLine->addStretch(1);
        auto* create = new QPushButton(settingsText("settings.paste.chains.new", environment_.locale), this);
        create->setObjectName("settings.paste.chains.new");
        std::shared_ptr<ProfilesModel> profiles = environment_.context->app().profiles;
        // The chain made here has an empty name and goes straight to the editor; this handler does
        // not add it to the list. The captured shared pointer keeps the model alive for as long as
        // the button can be clicked.
        connect(create, &QPushButton::clicked, this, [this, profiles] { edit(profiles->makeChain("", {})); });
        newLine->addWidget(create);
        column->addLayout(newLine);
        // Comes after rows_ is set, because showChains clears and fills that layout.
        followChanges(this, {changeOf(profiles->chains)}, [this, profiles] { showChains(profiles->chains.get()); });
    }

private:
    // Rebuilds all rows from the given list rather than matching old rows to new ones. The old
    // rows must be cleared first, or each change would add the whole list again below them, and
    // the note for an empty list would stay above the first chain.
    void showChains(const std::vector<TransformChain>& chains)
    {
        clearRows(rows_);
        if (chains.empty()) {
            QLabel* empty = makeNoteLabel(TavloColor::textTertiary(), this);
            empty->setObjectName("settings.paste.chains.empty");
            empty->setText(settingsText("settings.paste.chains.empty", environment_.locale));
            rows_->addWidget(empty);
        }
        // Each row's callback owns a copy of its chain, since the list passed in need not outlive
        // this call. The editor therefore opens with the values the row was built from, and a
        // change of the list renews both together.
        for (const TransformChain& chain : chains)
            rows_->addWidget(ChainRow::make(
                chain, [this, chain] { edit(chain); }, environment_));
    }

    // Lets one editor be open at a time: a request made while a sheet is visible is dropped, not
    // queued. The chain is taken by value and moved into the sheet, so edits there do not alter
    // the copy held by the row.
    void edit(TransformChain chain)
    {
        // A sheet just closed is deleted only once the event loop runs again.
        if (editor_ && editor_->isVisible())
            return;
        // The sheet's parent is the top-level window, looked up at the time of the click, when the
        // list already sits inside it. A rebuild of the rows does not touch an open sheet.
        auto* sheet = new ChainEditorSheet(std::move(chain), environment_, window());
        // Frees the sheet however it is closed. Without this, closed sheets would pile up under
        // the window until that is destroyed.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        editor_ = sheet;
        // open() returns at once and does not wait for the sheet to close, so nothing after this
        // call may rely on a result.
        sheet->open();
    }

    // A copy, because showChains and edit use it long after the constructor has returned, when the
    // caller's object may be gone.
    SettingsPaneEnvironment environment_;
    QVBoxLayout* rows_;
    // Turns null by itself when the sheet is deleted, so edit never tests a dangling pointer.
    // Between closing and deletion it still points to the hidden sheet, which is why edit also
    // asks whether it is visible.
    QPointer<ChainEditorSheet> editor_;
};

// Builds a button that folds a read-only text in and out. The rule lines are read once, while the
// group is built, and nothing here refreshes them later.
QWidget* linkCleaningRules(const Locale& locale)
{
    auto* group = new QWidget;
    group->setObjectName("linkCleaningRules");
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    auto* disclosure = new QToolButton(group);
    disclosure->setObjectName("settings.paste.cleanLinks.showRules");
    disclosure->setText(settingsText("settings.paste.cleanLinks.showRules", locale));
    disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure->setArrowType(Qt::RightArrow);
    disclosure->setAutoRaise(true);
    disclosure->setCheckable(true);
    column->addWidget(disclosure);
    auto* lines = new QPlainTextEdit(group);
    lines->setObjectName("ruleLines");
    lines->setReadOnly(true);
    // Keeps each rule on one visual line; a long one scrolls sideways instead of looking like two
    // rules.
    lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines->setFont(tokenFont(TavloFont::monoSmall));
    lines->setAccessibleName(disclosure->text());
    QStringList text;
    for (const std::string& line : linkCleaningRuleLines())
        text << QString::fromStdString(line);
    lines->setPlainText(text.join(u'\n'));
    lines->setMinimumHeight(160);
    // Matches the unchecked button and its right arrow. The toggled signal comes only with a
    // change, so this first state has to be set by hand.
    lines->hide();
    column->addWidget(lines);
    QObject::connect(disclosure, &QToolButton::toggled, lines, [disclosure, lines](bool open) {
        disclosure->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        lines->setVisible(open);
    });
    return group;
}

QWidget* linkCleaningSection(Preferences& preferences, const Locale& locale)
{
    auto* exceptions = new SettingsSearchAnchor("settings.paste.cleanLinks.exceptions");
    auto* stack = new QVBoxLayout(exceptions);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new QLabel(settingsText("settings.paste.cleanLinks.exceptions", locale), exceptions));
    stack->addWidget(new StringListEditor(bindingTo(preferences.linkCleaningExceptions), "settings.paste.cleanLinks.placeholder",
                                          "settings.list.empty", locale, exceptions));
    // Qt disables children with their parent, so the label and the editor follow the switch
    // together. The built-in rules lie outside this widget and can still be unfolded while
    // cleaning is off.
    enableWhen(exceptions, bindingTo(preferences.cleanTrackingFromLinks));
    return makeSettingsSection(std::nullopt,
                               {makeToggleRow("settings.paste.cleanLinks", bindingTo(preferences.cleanTrackingFromLinks), locale,
                                              "settings.paste.cleanLinks.footnote"),
                                exceptions, linkCleaningRules(locale)},
                               locale);
}

// Each picker pairs a stored value with the catalogue key of its label. A value added to one of
// these enums needs a pair here too, or the picker has no entry for it.
QWidget* mergeQueueSection(Preferences& preferences, const Locale& locale)
{
    using After = QueueState::AfterPasteAction;
    return makeSettingsSection(
        "settings.paste.section.mergeQueue",
        {MergeSeparatorPicker::make(bindingTo(preferences.mergeSeparator), locale),
         makeChoicePicker("settings.paste.queueOrder", bindingTo(preferences.queueOrder),
                          {{QueueOrder::fifo, "settings.paste.queueOrder.fifo"}, {QueueOrder::lifo, "settings.paste.queueOrder.lifo"}},
                          locale),
         makeChoicePicker("settings.paste.queueAfterPaste", bindingTo(preferences.queueAfterPaste),
                          {{After::none, "settings.paste.queueAfterPaste.nothing"},
                           {After::tab, "settings.paste.queueAfterPaste.tab"},
                           {After::returnKey, "settings.paste.queueAfterPaste.return"}},
                          locale),
         makeChoicePicker("settings.paste.hudPosition", bindingTo(preferences.queueHUDPosition),
                          {{QueueHUDPosition::top, "settings.paste.hudPosition.top"},
                           {QueueHUDPosition::bottom, "settings.paste.hudPosition.bottom"},
                           {QueueHUDPosition::hidden, "settings.paste.hudPosition.hidden"}},
                          locale)},
        locale);
}

// X11 has no secure keyboard entry (SystemActivityMonitor never reports one), so the choice
// could never apply: it shows the stored value, greyed, with the reason under it.
void appendSecureInputRows(Preferences& preferences, const Locale& locale, std::vector<QWidget*>& rows)
{
    QWidget* picker = makeChoicePicker("settings.paste.secureInput", bindingTo(preferences.secureInputBehavior),
                                       {{SecureInputBehavior::copyInstead, "settings.paste.secureInput.copy"},
                                        {SecureInputBehavior::askEachTime, "settings.paste.secureInput.ask"}},
                                       locale);
    // Relies on makeChoicePicker placing a QComboBox somewhere inside the widget it returns, since
    // findChild gives null otherwise. Only the box is disabled, not the whole row.
    picker->findChild<QComboBox*>()->setEnabled(false);
    rows.push_back(picker);
    rows.push_back(makeSettingsFootnote("settings.paste.secureInput.unsupported", locale));
}

QWidget* timingSection(Preferences& preferences, const Locale& locale)
{
    // Collected in a vector because the helper adds two rows, the picker and the note explaining
    // it, which must stay next to each other and ahead of the delay.
    std::vector<QWidget*> rows;
    appendSecureInputRows(preferences, locale, rows);
    rows.push_back(PasteDelayRow::make(bindingTo(preferences.pasteDelay), locale));
    return makeSettingsSection("settings.paste.section.timing", rows, locale);
}

} // namespace

QWidget* makePastePane(const SettingsPaneEnvironment& environment, ApplicationChooser choose)
{
    AppModel& app = environment.context->app();
    Preferences& preferences = *app.preferences;
    const Locale& locale = environment.locale;
    QWidget* plainText = makeSettingsSection(
        std::nullopt, {makeToggleRow("settings.paste.plainText", plainTextByDefault(preferences.defaultShape), locale)}, locale);
    QWidget* shapes = makeAnchoredSection(
        "settings.paste.perAppShapes",
        {PerAppShapesTable::make(environment), makeSettingsFootnote("settings.paste.perAppShapes.terminals", locale)}, locale);
    // The chooser is moved, as this table is its only user on the page.
    QWidget* chains = makeAnchoredSection("settings.paste.perAppChains", {PerAppChainsTable::make(environment, std::move(choose))}, locale);
    QWidget* chainList = makeAnchoredSection("settings.paste.chains", {new ChainsList(environment)}, locale);
    QWidget* page = makeSettingsForm({plainText, shapes, chains, chainList, linkCleaningSection(preferences, locale),
                                      mergeQueueSection(preferences, locale), timingSection(preferences, locale)});
    // A failed read keeps the list as it was; nothing is shown of it.
    spawnDetached(*environment.main, app.profiles->reloadRememberedShapes());
    return page;
}

} // namespace tavlo::settingsui
