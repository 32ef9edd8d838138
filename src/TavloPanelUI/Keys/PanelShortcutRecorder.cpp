/*
 * Draws a button that records one shortcut and writes it into the owner's binding. Three pieces of
 * view state drive it: a click flips the recording flag, the next evaluation lays a key catcher
 * over the button, and the catcher's callback ends recording and hands the key to the judgement.
 * The verdict becomes a refusal line, a conflict block with two buttons, or a new value of the
 * binding. The callbacks hold their own copies of the handles they use, because they run after the
 * evaluation that made them.
 */
#include "TavloPanelUI/Keys/PanelShortcutRecorder.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyCatcher.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Keys/ShortcutJudgement.h"

namespace tavlo {
namespace {

// Shared by refusal and conflict: `colour` tints only the warning symbol, while the text keeps the
// secondary colour.
ui::View messageLine(const std::string& text, const TavloColorToken& colour, const char* tag)
{
    return ui::HStack(
               ui::HStackLayout{.alignment = ui::VerticalAlignment::center, .spacing = 4},
               {ui::Symbol("exclamationmark.triangle.fill", 10).foregroundStyle(colour),
                ui::Text(text).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).fixedSize(false, true)})
        .testTag(tag);
}

// The recorder's state: recording, and the refusal or conflict the last recorded key met.
struct RecorderState {
    // Decides whether `body` lays the catcher over the button; a key, a cancel or a second click
    // resets it.
    ui::State<bool> isRecording;
    // Overwritten with the result of each judged key, even when that result is none.
    ui::State<std::optional<std::string>> refusal;
    // A combination waiting for the user's decision; it reaches the binding from here only through
    // Use Anyway.
    ui::State<std::optional<ShortcutConflict>> conflict;
};

// Catches the next key while recording: no key clears the shortcut, a key is judged and taken,
// refused or held as a conflict.
ui::View recordingCatcher(std::shared_ptr<AppModel> model, ui::Binding<std::optional<KeyCombo>> combo, std::optional<HotkeyAction> action,
                          RecorderState state, const Locale& locale)
{
    // The locale comes in by reference but is captured by copy, as the key may arrive long after
    // this call has returned.
    return ui::KeyCatcher({.onKey =
                               [model, combo, action, state, locale](std::optional<ui::RecordedKey> key) {
                                   // Listening ends before the key is looked at, so every outcome,
                                   // clearing and refusal included, takes the catcher away.
                                   state.isRecording.set(false);
                                   // An empty key is the request to clear, not a failure: the
                                   // binding becomes none and nothing is judged.
                                   if (!key) {
                                       combo.set(std::nullopt);
                                       return;
                                   }
                                   // Judged against the model as it is when the key arrives, not
                                   // as it was when recording began.
                                   const ShortcutJudgement judgement = ShortcutJudgement::judge(
                                       KeyCombo{key->keyCode, KeyCombo::Modifiers(key->modifiers)}, action, *model, locale);
                                   state.refusal.set(judgement.refusal);
                                   // Set only when present: both ways into recording, the main
                                   // button and Record Another, have already emptied the old
                                   // conflict.
                                   if (judgement.conflict)
                                       state.conflict.set(judgement.conflict);
                                   // Without an accepted combination the previous shortcut stays
                                   // in the binding.
                                   if (judgement.accepted)
                                       combo.set(judgement.accepted);
                               },
                           .onCancel = [isRecording = state.isRecording] { isRecording.set(false); }});
}

// The conflict's line with its two ways on: use the shortcut anyway, or record another.
ui::View conflictBlock(const ShortcutConflict& shown, ui::Binding<std::optional<KeyCombo>> combo, RecorderState state, const Locale& locale)
{
    // `shown` need not outlive this call, while the button uses the combination on a later click,
    // so it takes a copy.
    const KeyCombo conflicting = shown.combo;
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                      {messageLine(shown.line, TavloColor::statusPausedInk(), "recorder.conflict"),
                       ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::center, .spacing = 6},
                                  {ui::Button(OrganizationStrings::shortcutUseAnyway(locale),
                                              [combo, conflict = state.conflict, conflicting] {
                                                  // Written without a second judgement, since the user
                                                  // has seen the conflict line; clearing the state
                                                  // then removes this block.
                                                  combo.set(conflicting);
                                                  conflict.set(std::nullopt);
                                              })
                                       .testTag("recorder.useAnyway"),
                                   ui::Button(OrganizationStrings::shortcutRecordAnother(locale),
                                              [conflict = state.conflict, isRecording = state.isRecording] {
                                                  conflict.set(std::nullopt);
                                                  // The same flag as the main button's, so the catcher
                                                  // returns on the next evaluation without a click
                                                  // there.
                                                  isRecording.set(true);
                                              })
                                       .testTag("recorder.recordAnother")})
                           .controlSize(ui::ControlSize::small)});
}

} // namespace

// Builds a column of up to three parts: the button row, a refusal line and a conflict block. The
// binding and the recording flag are read once at the top, so the title, dimming, overlay and
// remove button agree within one evaluation.
ui::View PanelShortcutRecorder::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const RecorderState state{.isRecording = context.state(false),
                              .refusal = context.state(std::optional<std::string>()),
                              .conflict = context.state(std::optional<ShortcutConflict>())};
    const std::optional<KeyCombo> current = combo.get();
    const bool recording = *state.isRecording;

    // Recording wins over a stored shortcut: with Ctrl+1 set, a click shows the listening text,
    // and the name returns if listening is cancelled.
    std::string title;
    if (recording)
        title = OrganizationStrings::shortcutRecording(locale);
    else if (!current)
        title = OrganizationStrings::shortcutRecord(locale);
    else
        title = app->keyName(*current);
    const bool dim = recording || !current;

    ui::View main = ui::Button(
                        [state] {
                            // Both messages go on every click, whether it starts or stops
                            // listening, so neither outlives the attempt it belongs to.
                            state.refusal.set(std::nullopt);
                            state.conflict.set(std::nullopt);
                            // Reads the flag at click time; `recording` is only its value from
                            // when this view was made.
                            state.isRecording.set(!*state.isRecording);
                        },
                        ui::Text(title)
                            .modifier(tavloFont(TavloFont::control))
                            .foregroundStyle(dim ? TavloColor::textSecondary() : TavloColor::textPrimary())
                            .frame(ui::FrameLimits{.minWidth = 96}))
                        .buttonStyle(ui::borderedButtonStyle())
                        .controlSize(ui::ControlSize::small)
                        .accessibilityLabel(OrganizationStrings::editorShortcut(locale))
                        .accessibilityValue(current ? app->keyName(*current) : std::string())
                        .testTag("recorder.button");
    // Over the button, not beside it in a stack of layers: the button's title stays the row's text
    // baseline, which a labelled row lines its label up on.
    if (recording)
        main = main.overlay(recordingCatcher(app, combo, action, state, locale));
    std::vector<ui::View> row{std::move(main)};
    if (current && !recording) {
        const std::string remove = OrganizationStrings::shortcutRemove(locale);
        // The init-capture copies the member binding, so the action does not depend on this
        // recorder value still existing when it is clicked.
        row.push_back(ui::Button([combo = combo] { combo.set(std::nullopt); }, ui::Symbol("xmark", 10, ui::Font::Weight::semibold))
                          .buttonStyle(ui::plainButtonStyle())
                          .help(remove)
                          .accessibilityLabel(remove)
                          .testTag("recorder.remove"));
    }
    std::vector<ui::View> column{ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::center, .spacing = 6}, std::move(row))};
    // The first star reads the state and the second unwraps the optional inside it.
    if (*state.refusal)
        column.push_back(messageLine(**state.refusal, TavloColor::statusProblemInk(), "recorder.refusal"));
    if (*state.conflict)
        column.push_back(conflictBlock(**state.conflict, combo, state, locale));
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(column)).testTag("recorder");
}

} // namespace tavlo
