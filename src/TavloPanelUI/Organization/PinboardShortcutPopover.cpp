/*
 * Shows a pinboard's mark and name above a shortcut recorder and stores what is recorded without a
 * save button. The edited combination starts from combo and lives in view state, which the
 * recorder changes through a binding. The change handler then sends the new value to the profiles
 * model in a detached task.
 */
#include "TavloPanelUI/Organization/PinboardShortcutPopover.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelShortcutRecorder.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/State.h"
#include "TavloAppCore/ProfilesModel.h"

namespace tavlo {

ui::View PinboardShortcutPopover::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const ui::State<std::optional<KeyCombo>> edited = context.state(combo);
    // Serves twice: it tells the recorder which binding is this pinboard's own, and it is the
    // action the new combination is bound to.
    const HotkeyAction action = HotkeyAction::openPinboard(board.id);
    const std::shared_ptr<AppModel> app = controller->app;
    // The change handler captures this by reference, so the executor must outlive the popover; the
    // app model is held by shared pointer instead.
    MainExecutor& main = controller->platform().main;
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                      {ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::center, .spacing = 6},
                                  {ui::View(PinboardMark::of(board, 8)),
                                   ui::Text(board.name)
                                       .modifier(tavloFont(TavloFont::bodyEmphasis))
                                       .foregroundStyle(TavloColor::textPrimary())
                                       .lineLimit(1)
                                       .truncationMode(ui::TruncationMode::middle)
                                       .testTag("shortcutPopover.title")}),
                       PanelShortcutRecorder{app, edited.binding(), action},
                       ui::Text(OrganizationStrings::editorShortcutNote(locale))
                           .modifier(tavloFont(TavloFont::meta))
                           .foregroundStyle(TavloColor::textSecondary())})
        .padding(16)
        .frame(ui::FixedFrame{.width = 280, .alignment = ui::Alignment::leading})
        // Every change the recorder makes is saved at once; what the store answers is not shown here.
        .onChange(*edited,
                  [app, action, &main](const std::optional<KeyCombo>&, const std::optional<KeyCombo>& now) {
                      // The coroutine lambda captures nothing and takes its values as parameters,
                      // which are copied into the coroutine frame. The lambda object is a
                      // temporary that is gone once this statement ends, so captures would dangle
                      // after a suspension. A cleared shortcut arrives as nullopt and is passed on
                      // like any other value.
                      spawnDetached(main,
                                    [](std::shared_ptr<AppModel> app, std::optional<KeyCombo> now, HotkeyAction action) -> Task<void> {
                                        co_await app->profiles->bindHotkey(now, action);
                                    }(app, now, action));
                  })
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(OrganizationStrings::editorShortcut(locale))
        .testTag("shortcutPopover");
}

} // namespace tavlo
