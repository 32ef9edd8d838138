/*
 * Keeps a shortcut field and the stored hotkey binding in step. A change to the combination, from
 * the recorder or the remove button, reaches `onChange`, which queues it and starts a drain if
 * none is running. The drain binds the queued values one at a time; on failure it drops the rest,
 * restores the stored value and reports the issue. The queue lives in the component's state, so
 * rebuilds and the running drain share it.
 */
#include "TavloPanelUI/Clips/ClipShortcutField.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <deque>

namespace tavlo {
namespace {

// The saves of one field, run one after another in the order the changes came.
struct SaveQueue {
    // An empty entry is a real request: it removes the shortcut.
    std::deque<std::optional<KeyCombo>> pending;
    // True from just before a drain is spawned until its loop ends, so at most one drain works on
    // the queue.
    bool draining = false;
    // A value the field itself put back after a failure: seen as a change, but nothing to save.
    std::optional<std::optional<KeyCombo>> restored;
};

// Returns nothing when the action has no binding, which is also how the field represents "no
// shortcut", so the two compare directly.
std::optional<KeyCombo> storedBinding(const ProfilesModel& profiles, const HotkeyAction& action)
{
    const ProfilesModel::HotkeyBindings bindings = profiles.hotkeyBindings.get();
    const auto found = bindings.find(action);
    return found == bindings.end() ? std::nullopt : std::optional(found->second);
}

Task<void> drain(std::weak_ptr<LiftController> weakLifts, std::shared_ptr<SaveQueue> queue, HotkeyAction action,
                 ui::State<std::optional<KeyCombo>> combo)
{
    while (!queue->pending.empty()) {
        // Taken off the queue before the await, because changes made while the save is suspended
        // append to the same queue.
        const std::optional<KeyCombo> next = queue->pending.front();
        queue->pending.pop_front();
        std::shared_ptr<LiftController> lifts = weakLifts.lock();
        if (!lifts)
            break;
        const std::shared_ptr<ProfilesModel> profiles = lifts->panel().hotkeyProfiles();
        // Released before the await so that a slow save does not keep the controller alive; the
        // profiles model is held on its own instead.
        lifts.reset();
        const ActionResult result = co_await profiles->bindHotkey(next, action);
        const UserFacingIssue* issue = result.failure();
        if (issue == nullptr)
            continue;
        // Later changes were made over a value that never got stored: they go too, and the field
        // shows what is bound.
        queue->pending.clear();
        const std::optional<KeyCombo> stored = storedBinding(*profiles, action);
        // The mark is set only when the value will really change, and before the change is made.
        // Without a change `onChange` would not consume the mark, and it could later swallow a
        // genuine edit. If Ctrl+Alt+K is stored and saving Ctrl+Alt+J fails, the mark and the
        // field both become Ctrl+Alt+K.
        if (combo.get() != stored) {
            queue->restored = stored;
            combo.set(stored);
        }
        // The controller may have gone during the save; the field is restored either way, and only
        // the report is skipped.
        if (const std::shared_ptr<LiftController> alive = weakLifts.lock())
            alive->reportFailure(*issue);
    }
    queue->draining = false;
}

// Until the organization's recorder arrives: the binding as text and a button that removes it.
ui::View bindingText(ui::State<std::optional<KeyCombo>> combo)
{
    if (!combo.get())
        return ui::Text("—").foregroundStyle(TavloColor::textSecondary()).testTag("shortcut.none");
    // The button only clears the state, and the removal is then saved through `onChange` like a
    // recorded change.
    return ui::HStack(ui::HStackLayout{.spacing = 6},
                      {TavloKeycap{.label = KeyComboText::string(*combo.get()),
                                   .style = TavloKeycap::Style::standard(),
                                   .accessibilityLabel = std::nullopt},
                       ui::Button([combo] { combo.set(std::nullopt); }, ui::Symbol("xmark.circle.fill", 12))
                           .buttonStyle(ui::plainButtonStyle())
                           .foregroundStyle(TavloColor::textTertiary())
                           .testTag("shortcut.remove")})
        .testTag("shortcut.binding");
}

} // namespace

ui::View ClipShortcutField::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const ClipShortcutRecorder& recorder = context.environment(clipShortcutRecorder);
    const ui::State<std::optional<KeyCombo>> combo = context.state(startingCombo);
    // A new queue is built on each pass, but the state keeps the first one, so pending saves
    // survive a rebuild.
    const std::shared_ptr<SaveQueue> queue = *context.state(std::make_shared<SaveQueue>());
    const HotkeyAction action = HotkeyAction::pasteClip(id);
    const std::weak_ptr<LiftController> weak = lifts;
    MainExecutor& main = lifts->platform().main;
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                      {recorder.make ? (*recorder.make)(combo.binding(), action) : bindingText(combo),
                       ui::Text(PanelUIStrings::toolsInfoShortcutHint(locale))
                           .modifier(tavloFont(TavloFont::meta))
                           .foregroundStyle(TavloColor::textSecondary())})
        .onChange(combo.get(),
                  [queue, weak, action, combo, &main](const std::optional<KeyCombo>&, const std::optional<KeyCombo>& now) {
                      // Spelled out: comparing the two optionals directly would take an empty `restored` as
                      // equal to a removed shortcut.
                      if (queue->restored.has_value() && *queue->restored == now) {
                          // The mark is good for one change: choosing the same value again later
                          // counts as an edit and is saved.
                          queue->restored.reset();
                          return;
                      }
                      queue->pending.push_back(now);
                      if (queue->draining)
                          return;
                      // Set before spawning, so a further change only joins the queue.
                      queue->draining = true;
                      spawnDetached(main, drain(weak, queue, action, combo));
                  })
        .testTag("shortcut.field");
}

} // namespace tavlo
