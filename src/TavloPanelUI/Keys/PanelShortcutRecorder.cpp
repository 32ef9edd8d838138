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

ui::View messageLine(const std::string& text, const TavloColorToken& colour, const char* tag)
{
    return ui::HStack(
               ui::HStackLayout{.alignment = ui::VerticalAlignment::center, .spacing = 4},
               {ui::Symbol("exclamationmark.triangle.fill", 10).foregroundStyle(colour),
                ui::Text(text).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).fixedSize(false, true)})
        .testTag(tag);
}

} // namespace

ui::View PanelShortcutRecorder::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const ui::State<bool> isRecording = context.state(false);
    const ui::State<std::optional<std::string>> refusal = context.state(std::optional<std::string>());
    const ui::State<std::optional<ShortcutConflict>> conflict = context.state(std::optional<ShortcutConflict>());
    const std::optional<KeyCombo> current = combo.get();

    std::string title;
    if (*isRecording)
        title = OrganizationStrings::shortcutRecording(locale);
    else if (!current)
        title = OrganizationStrings::shortcutRecord(locale);
    else
        title = app->keyName(*current);
    const bool dim = *isRecording || !current;

    ui::View main = ui::Button(
                        [isRecording, refusal, conflict] {
                            refusal.set(std::nullopt);
                            conflict.set(std::nullopt);
                            isRecording.set(!*isRecording);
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
    if (*isRecording) {
        const std::shared_ptr<AppModel> model = app;
        // Over the button, not beside it in a stack of layers: the button's title stays the row's
        // text baseline, which a labelled row lines its label up on.
        main =
            main.overlay(ui::KeyCatcher({.onKey =
                                             [model, combo = combo, action = action, isRecording, refusal, conflict,
                                              locale = locale](std::optional<ui::RecordedKey> key) {
                                                 isRecording.set(false);
                                                 if (!key) {
                                                     combo.set(std::nullopt);
                                                     return;
                                                 }
                                                 const ShortcutJudgement judgement = ShortcutJudgement::judge(
                                                     KeyCombo{key->keyCode, KeyCombo::Modifiers(key->modifiers)}, action, *model, locale);
                                                 refusal.set(judgement.refusal);
                                                 if (judgement.conflict)
                                                     conflict.set(judgement.conflict);
                                                 if (judgement.accepted)
                                                     combo.set(judgement.accepted);
                                             },
                                         .onCancel = [isRecording] { isRecording.set(false); }}));
    }
    std::vector<ui::View> row{std::move(main)};
    if (current && !*isRecording) {
        const std::string remove = OrganizationStrings::shortcutRemove(locale);
        row.push_back(ui::Button([combo = combo] { combo.set(std::nullopt); }, ui::Symbol("xmark", 10, ui::Font::Weight::semibold))
                          .buttonStyle(ui::plainButtonStyle())
                          .help(remove)
                          .accessibilityLabel(remove)
                          .testTag("recorder.remove"));
    }
    std::vector<ui::View> column{ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::center, .spacing = 6}, std::move(row))};
    if (*refusal)
        column.push_back(messageLine(**refusal, TavloColor::statusProblemInk(), "recorder.refusal"));
    if (*conflict) {
        const KeyCombo conflicting = (*conflict)->combo;
        column.push_back(ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                                    {messageLine((*conflict)->line, TavloColor::statusPausedInk(), "recorder.conflict"),
                                     ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::center, .spacing = 6},
                                                {ui::Button(OrganizationStrings::shortcutUseAnyway(locale),
                                                            [combo = combo, conflict, conflicting] {
                                                                combo.set(conflicting);
                                                                conflict.set(std::nullopt);
                                                            })
                                                     .testTag("recorder.useAnyway"),
                                                 ui::Button(OrganizationStrings::shortcutRecordAnother(locale),
                                                            [conflict, isRecording] {
                                                                conflict.set(std::nullopt);
                                                                isRecording.set(true);
                                                            })
                                                     .testTag("recorder.recordAnother")})
                                         .controlSize(ui::ControlSize::small)}));
    }
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(column)).testTag("recorder");
}

} // namespace tavlo
