/*
 * Builds the editor sheet for one request out of small functions, each of which reads the shared
 * SmartRuleEditorModel and returns one strip of the view. Control enters at body, which makes the
 * model on the first draw, keeps it in view state and registers for its observables before calling
 * the builders. Data runs in a loop: a control's closure writes to the model, the changed
 * observable causes a redraw, and the builders read the new values. Counting runs beside this as a
 * view task that holds the model weakly.
 */
#include "TavloPanelUI/Organization/SmartRuleEditor.h"

#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Controls/PopUpButton.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloDesign/TavloProminentButtonTintModifier.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/RoundedFieldBorder.h"
#include "TavloPanelUI/Organization/SmartRuleEditorModel.h"
#include "TavloPanelUI/Organization/SmartRuleRowView.h"
#include "TavloSupport/TimeSource.h"

#include <functional>
#include <limits>

namespace tavlo {
namespace {

constexpr double nameMinimumWidth = 160;
constexpr double swatchDiameter = 12;
constexpr double pendingOpacity = 0.6;

// Collects what the model needs from the controller and its platform. The day's start is handed
// over as a function, not a value, so a sheet left open past midnight gives a Date row added
// afterwards the new day. The time zone is read on each call for the same reason.
std::shared_ptr<SmartRuleEditorModel> makeEditor(const std::shared_ptr<PanelController>& controller,
                                                 const OrganizationUIState::SmartRuleRequest& request, const Locale& locale)
{
    const PanelPlatform& platform = controller->platform();
    std::shared_ptr<const TimeSource> time = platform.time;
    // The closure outlives this call, so it gets its own copy of the identifier and a share of the
    // time source, not the locale reference.
    const std::string localeIdentifier = locale.identifier();
    return SmartRuleEditorModel::make(
        {.app = controller->app,
         .state = controller->organization,
         .clock = platform.clock,
         .main = platform.main,
         .startOfToday = [time,
                          localeIdentifier] { return startOfToday(Calendar(currentTimeZoneIdentifier(), localeIdentifier), time->now()); }},
        request);
}

ui::View header(const std::shared_ptr<SmartRuleEditorModel>& editor, const Locale& locale)
{
    ui::View title = ui::Text(editor->title(locale))
                         .modifier(tavloFont(TavloFont::bodyEmphasis))
                         .foregroundStyle(TavloColor::textPrimary())
                         .fixedSize()
                         .accessibilityAddTraits(ui::AccessibilityTraits::header)
                         .testTag("editor.title");
    // The binding reads and writes the model directly. The placeholder is worked out again on each
    // draw, so it follows the rules as they are edited.
    ui::View name = ui::TextField({.text = {[editor] { return editor->name.get(); },
                                            [editor](std::string typed) { editor->name.set(std::move(typed)); }},
                                   .placeholder = editor->suggestedName(locale),
                                   // The sheet takes the keyboard from the content it covers.
                                   .focusRequest = 0,
                                   .accessibilityLabel = OrganizationStrings::editorName(locale)})
                        .modifier(RoundedFieldBorder{})
                        .frame(ui::FrameLimits{.minWidth = nameMinimumWidth, .maxWidth = std::numeric_limits<double>::infinity()})
                        .testTag("editor.name");
    std::vector<ui::View> swatches;
    // The index is cast straight to a colour, so the enum's values must run from 0 without gaps,
    // in the order of the raw texts.
    for (std::size_t index = 0; index < rawValueTexts<TavloPinboardColor>().size(); ++index) {
        const auto color = static_cast<TavloPinboardColor>(index);
        const std::string colorName = DesignStrings::pinboardColorName(color, locale);
        const bool isChosen = editor->color.get() == color;
        ui::View dot = ui::View(TavloPinboardDot{color, colorName, swatchDiameter});
        // The ring is an overlay, so it marks the chosen dot without changing its size or shifting
        // its neighbours.
        if (isChosen)
            dot = dot.overlay(ui::Circle().stroke(TavloColor::accent(), 2));
        // Padding of 3 on each side of the 12-wide dot gives a round click target 18 across.
        ui::View swatch = ui::Button([editor, color] { editor->color.set(color); }, dot.padding(3).contentShape(ui::Circle()))
                              .buttonStyle(ui::plainButtonStyle())
                              .help(colorName)
                              .accessibilityLabel(OrganizationStrings::editorColorChoice(colorName, locale))
                              .testTag("editor.swatch");
        swatches.push_back(isChosen ? swatch.accessibilityAddTraits(ui::AccessibilityTraits::selected) : swatch);
    }
    ui::View colors = ui::HStack({.spacing = 4}, std::move(swatches))
                          .accessibilityElement(ui::AccessibilityChildBehavior::contain)
                          .accessibilityLabel(OrganizationStrings::menuColor(locale));
    return ui::HStack({.spacing = 12}, {title, name, colors});
}

// Index 0 stands for all and index 1 for any. The item list, the shown selection and the handler
// must keep that same order.
ui::View matchSentence(const std::shared_ptr<SmartRuleEditorModel>& editor, const Locale& locale)
{
    // Captured as a plain number for this draw. Choosing an item writes the draft, which the body
    // observes, and the next draw captures the new number.
    const int shown = editor->draft.get().match == SmartRuleDraft::Match::all ? 0 : 1;
    ui::View match =
        ui::PopUpButton({.items = {OrganizationStrings::rulesAll(locale), OrganizationStrings::rulesAny(locale)},
                         .selection = {[shown] { return shown; },
                                       [editor](int chosen) {
                                           editor->setMatch(chosen == 0 ? SmartRuleDraft::Match::all : SmartRuleDraft::Match::any);
                                       }},
                         .accessibilityLabel = OrganizationStrings::rulesInclude(locale)})
            .testTag("editor.match");
    return ui::HStack({.spacing = 6},
                      {ui::Text(OrganizationStrings::rulesInclude(locale)), match, ui::Text(OrganizationStrings::rulesOfThese(locale))})
        .modifier(tavloFont(TavloFont::body))
        .foregroundStyle(TavloColor::textPrimary());
}

ui::View rowList(const std::shared_ptr<SmartRuleEditorModel>& editor)
{
    // One copy of the draft serves the whole loop, so the row numbers and the two-row test agree
    // with each other.
    const SmartRuleDraft draft = editor->draft.get();
    std::vector<ui::View> rows;
    for (std::size_t index = 0; index < draft.rows.size(); ++index) {
        const SmartRuleDraft::Row& row = draft.rows[index];
        // The id is the row's UUID, not its position, so a row keeps its view identity when one
        // above it comes or goes. With rows A, B and C, removing A renumbers C from 3 to 2 while
        // its id stays the same. The last argument is false when there is a single row.
        rows.push_back(ui::View(SmartRuleRowView{editor, row, static_cast<std::int64_t>(index + 1), draft.rows.size() >= 2})
                           .id(ui::ViewID(row.id.uuidString())));
    }
    return ui::VStack({.spacing = 0}, std::move(rows));
}

// The order of the tests matters. A validation message exists only for an empty or incomplete
// draft, and it has to win over the stored count, which then belongs to an earlier rule.
ui::View statusLine(const SmartRuleEditorModel& editor, const Locale& locale)
{
    const auto styled = [](std::string text) {
        return ui::Text(std::move(text)).modifier(tavloFont(TavloFont::meta)).testTag("editor.status");
    };
    if (std::optional<std::string> problem = editor.validationMessage(locale))
        return styled(std::move(*problem))
            .foregroundStyle(editor.failed.get() ? TavloColor::statusProblemInk() : TavloColor::textSecondary());
    // This tests whether a count is present, not its value, so a count of 0 is shown too.
    if (const std::optional<std::int64_t> count = editor.matchCount.get()) {
        return styled(OrganizationStrings::rulesMatchCount(*count, locale))
            .foregroundStyle(TavloColor::textSecondary())
            .opacity(editor.isCounting.get() ? pendingOpacity : 1.0);
    }
    // Reached only while no count has been stored yet, since a stored one returns above.
    if (editor.isCounting.get())
        return styled(OrganizationStrings::rulesCounting(locale)).foregroundStyle(TavloColor::textTertiary());
    return ui::View();
}

ui::View footer(const std::shared_ptr<SmartRuleEditorModel>& editor, const Locale& locale)
{
    // These are the same two conditions that make the model's save return early, so the button is
    // enabled exactly when a click would start a save.
    const bool canSave = editor->draft.get().isComplete() && !editor->isSaving.get();
    ui::View cancel = ui::Button(OrganizationStrings::actionCancel(locale), [editor] { editor->cancel(); })
                          .modifier(ui::KeyboardShortcut::cancelAction())
                          .testTag("editor.cancel");
    // The locale is copied because the click comes after this draw. The model needs it to word the
    // suggested name when the field is blank.
    ui::View save = ui::Button(OrganizationStrings::actionSave(locale), [editor, locale] { editor->save(locale); })
                        .buttonStyle(ui::borderedProminentButtonStyle())
                        .modifier(tavloProminentButtonTint())
                        .modifier(ui::KeyboardShortcut::defaultAction())
                        .disabled(!canSave)
                        .testTag("editor.save");
    return ui::HStack({.spacing = 8}, {statusLine(*editor, locale), ui::Spacer(0), cancel, save}).padding(ui::EdgeInsets{.top = 4});
}

} // namespace

ui::View SmartRuleEditor::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The state is null on the first draw, which makes the model and stores it. Later draws find
    // it there, so the user's edits survive redrawing.
    const ui::State<std::shared_ptr<SmartRuleEditorModel>> held = context.state(std::shared_ptr<SmartRuleEditorModel>());
    std::shared_ptr<SmartRuleEditorModel> editor = *held;
    if (!editor) {
        editor = makeEditor(controller, request, locale);
        held.set(editor);
    }
    // The builders read with plain get calls, so what they use is registered here. An observable
    // left out could change without the sheet being redrawn.
    context.observe(editor->draft);
    context.observe(editor->name);
    context.observe(editor->color);
    context.observe(editor->isSaving);
    context.observe(editor->failed);
    context.observe(editor->matchCount);
    context.observe(editor->isCounting);
    // Tag and pinboard names feed the suggested name, so a rename elsewhere has to refresh the
    // placeholder.
    if (const std::shared_ptr<OrganizationModel>& organization = controller->app->organization) {
        context.observe(organization->pinboards);
        context.observe(organization->tags);
    }

    const std::optional<SmartRule> countable = editor->countableRule();
    // The key comes from the rule alone, so changing the name or colour leaves a running count
    // undisturbed. Incomplete drafts share one fixed key, so going from one to another does not
    // restart the task.
    const ui::ViewID countKey =
        countable ? ui::ViewID(static_cast<std::int64_t>(std::hash<SmartRule>{}(*countable))) : ui::ViewID("incomplete");
    // The task captures a weak pointer so that a pending count does not keep the model alive by
    // itself.
    std::weak_ptr<SmartRuleEditorModel> weak = editor;
    // The padding lies inside the fixed frame, so a width of 600 leaves 600 - 2 * 16 = 568 for the
    // strips.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                      {header(editor, locale), matchSentence(editor, locale), rowList(editor), footer(editor, locale)})
        .padding(16)
        .frame(ui::FixedFrame{.width = width})
        .task(countKey, [weak] { return SmartRuleEditorModel::recount(weak); })
        .testTag("sheet.smartRules");
}

} // namespace tavlo
