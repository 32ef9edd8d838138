// The controller's side of the keyboard, in the window's two turns around the focus chain. Before
// anything focused: the application lock, peek mode, organization sheets, a field of the panel's
// own taking text, and the Lifts that take every key, which own the keys while they last. After what the focused views
// left (the overlays and the suggestion strip take their keys on the focus chain): Lifts,
// screen-reader regions, and only when neither decides, the key map turning the press into a
// command. The fields that take text (the rename field, the
// preview note) handle Return and Esc themselves, as key handler and exit command on the focus
// chain. Holding Alt alone reveals masked clips after a moment
// and holding the quick-paste modifier alone shows the number badges; typing while the modifier
// is down spoils the gesture until the modifier is let go.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Keys/PanelKeyPressMatching.h"
#include "TavloPanelUI/Controller/PanelSignposts.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {

namespace {

using Modifiers = PanelKeyPress::Modifiers;
using KeyCase = PanelKeyPress::Key::Case;

} // namespace

std::optional<bool> PanelController::claimKey(const PanelKeyPress& press)
{
    lastKeyAt = platform_.clock.now();
    spoilHeldModifiers(press.modifiers);
    if (const std::optional<bool> answer = handleLockedKey(press))
        return answer;
    if (app->peek && app->peek->isActive.get())
        return handlePeekKey(press);
    if (const std::optional<bool> answer = handleOrganizationKey(press))
        return answer;
    if (const std::optional<bool> answer = handleTextEntryKey(press))
        return answer;
    return lifts_->claimKey(press);
}

bool PanelController::keyLeftByFocus(const PanelKeyPress& press, ui::LayoutDirection direction)
{
    SignpostInterval interval = signposts->beginKey();
    bool consumed = false;
    std::optional<bool> answer;
    for (const auto layer : {&PanelController::handleLiftKey, &PanelController::handleRegionKey})
        if ((answer = (this->*layer)(press, direction)))
            break;
    if (answer) {
        consumed = *answer;
    } else if (const std::optional<PanelCommand> command = keyMap().command(press, keyMapContext(direction))) {
        perform(*command);
        consumed = true;
    } else if (press.key != PanelKeyPress::Key::characterKey("a")) {
        // "a" keeps the arm, so Ctrl+A, A... still ends in select-all of the clips.
        selectAllArmed = false;
    }
    PanelSignposts::endKey(interval);
    return consumed;
}

bool PanelController::keyDown(const PanelKeyPress& press, ui::LayoutDirection direction)
{
    if (const std::optional<bool> answer = claimKey(press))
        return *answer;
    return keyLeftByFocus(press, direction);
}

PanelKeyMap PanelController::keyMap() const
{
    return PanelKeyMap::fromPreferences(*app->preferences);
}

std::optional<bool> PanelController::handleLockedKey(const PanelKeyPress& press)
{
    if (!app->appLock)
        return std::nullopt;
    AppLockModel& lock = *app->appLock;
    if (!lock.isLockedNow()) {
        lock.noteActivity();
        return std::nullopt;
    }
    if (press.key.keyCase == KeyCase::escape || isCharacter(press, "w", Modifiers::ctrl)) {
        app->panel->close(PanelCloseReason::escape);
        return true;
    }
    return false;
}

bool PanelController::handlePeekKey(const PanelKeyPress& press)
{
    PeekModel& peek = *app->peek;
    switch (press.key.keyCase) {
    case KeyCase::right:
        peek.highlightNext();
        break;
    case KeyCase::character:
        if (press.key.character == "v")
            peek.highlightNext();
        break;
    case KeyCase::left:
        peek.highlightPrevious();
        break;
    case KeyCase::escape:
        peek.cancel();
        break;
    case KeyCase::space:
    case KeyCase::up:
        peek.selectInPanel();
        focusQuery();
        break;
    case KeyCase::tab:
        detach(peek.cycleShape(!press.modifiers.contains(Modifiers::shift)));
        break;
    default:
        break;
    }
    return true;
}

std::optional<bool> PanelController::handleOrganizationKey(const PanelKeyPress& press)
{
    if (!organization->isPresenting())
        return std::nullopt;
    if (is(press, KeyCase::escape))
        return organization->dismissTopmost();
    return false;
}

// While a rename or the preview note takes text, every key is the field's: the key map would
// read its letters and chords as the panel's commands.
std::optional<bool> PanelController::handleTextEntryKey(const PanelKeyPress&)
{
    if (!renaming.get() && !lifts_->previewNote.get().isEditing)
        return std::nullopt;
    return false;
}

std::optional<bool> PanelController::handleLiftKey(const PanelKeyPress& press, ui::LayoutDirection direction)
{
    return lifts_->handleKey(press, direction);
}

void PanelController::cancelRename()
{
    renaming.set(std::nullopt);
    focusQuery();
}

void PanelController::commitRename()
{
    const std::optional<ClipID> clip = renaming.get();
    if (!clip)
        return;
    const std::string text = renameText.get();
    const auto first = text.find_first_not_of(" \t\n\r\v\f");
    const std::string trimmed =
        first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\n\r\v\f") - first + 1);
    renaming.set(std::nullopt);
    focusQuery();
    runClipAction(ClipAction{ClipAction::Rename{trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed)}},
                  std::vector<ClipID>{*clip});
}

// Held modifiers.

PanelKeyPress::Modifiers PanelController::quickPasteBit() const
{
    return panelModifiers(app->preferences->quickPasteModifier.get());
}

void PanelController::modifiersChanged(PanelKeyPress::Modifiers old, PanelKeyPress::Modifiers modifiers)
{
    if (app->peek && app->peek->isActive.get()) {
        // Only an Alt pressed during peek asks for plain text; one held since the panel took
        // the keyboard (the panel's own shortcut may hold it) is no press.
        const bool hadOption = old.contains(Modifiers::alt);
        const bool hasOption = modifiers.contains(Modifiers::alt);
        if (hadOption != hasOption)
            app->peek->pastesPlainText.set(hasOption);
        if (!modifiers.contains(Modifiers::ctrl) && !modifiers.contains(Modifiers::super) && !modifiers.contains(Modifiers::shift)
            && app->hotkeys)
            app->hotkeys->cancelHold();
        return;
    }
    optionHeld(old, modifiers);
    commandHeld(old, modifiers);
}

void PanelController::optionHeld(Modifiers old, Modifiers now)
{
    if (now == Modifiers::alt) {
        if (old.contains(Modifiers::alt) || optionSpoiled)
            return;
        startTask(TaskSlot::reveal, revealAfterHold(weak_from_this(), timing.sleep, timing.revealDelay));
        return;
    }
    optionSpoiled = now.contains(Modifiers::alt);
    endReveal();
}

Task<void> PanelController::revealAfterHold(std::weak_ptr<PanelController> weak, PanelTiming::Sleep sleep, Duration delay)
{
    const bool slept = co_await sleep(delay);
    if (!slept || co_await isCancelled())
        co_return;
    // Any other change of the held keys cancelled this wait.
    const std::shared_ptr<PanelController> self = weak.lock();
    if (self && !self->optionSpoiled)
        self->revealSensitive();
}

void PanelController::commandHeld(Modifiers old, Modifiers now)
{
    if (app->preferences->numberBadges.get() != NumberBadgeVisibility::whileHoldingModifier)
        return;
    const Modifiers quick = quickPasteBit();
    if (now.contains(quick)) {
        if (old.contains(quick) || commandSpoiled)
            return;
        startTask(TaskSlot::hint, hintsAfterHold(weak_from_this(), timing.sleep, timing.hintDelay));
        return;
    }
    commandSpoiled = false;
    resetHints();
}

Task<void> PanelController::hintsAfterHold(std::weak_ptr<PanelController> weak, PanelTiming::Sleep sleep, Duration delay)
{
    const bool slept = co_await sleep(delay);
    if (!slept || co_await isCancelled())
        co_return;
    // Letting the modifier go cancelled this wait.
    const std::shared_ptr<PanelController> self = weak.lock();
    if (self && !self->commandSpoiled)
        self->hintsVisible.set(true);
}

void PanelController::resetHints()
{
    cancelTask(TaskSlot::hint);
    hintsVisible.set(app->preferences->numberBadges.get() == NumberBadgeVisibility::always);
}

void PanelController::spoilHeldModifiers(Modifiers pressed)
{
    // A press carries the modifiers held with it, save that this desktop's chord reading
    // (PanelKeyChords.h) may have read its Ctrl as control.
    if (pressed.contains(Modifiers::super))
        pressed = pressed | Modifiers::ctrl;
    if (pressed.contains(Modifiers::alt)) {
        optionSpoiled = true;
        endReveal();
    }
    const Modifiers quick = quickPasteBit();
    if (pressed.contains(quick)) {
        commandSpoiled = true;
        if (app->preferences->numberBadges.get() == NumberBadgeVisibility::whileHoldingModifier)
            resetHints();
    }
}

} // namespace tavlo
