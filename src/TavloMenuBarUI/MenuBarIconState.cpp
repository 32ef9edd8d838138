/*
 * Turns one reading of the application models into the value a tray icon shows, and words that
 * value for tooltip and speech. Inputs::read() copies the model state, of() decides glyph, count
 * and update dot from that copy alone, and accessibilityLabel() speaks only what was decided, so
 * picture and text agree.
 */
#include "TavloMenuBarUI/MenuBarIconState.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloMenuBarUI/MenuBarStrings.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {

namespace {

using Case = MenuBarState::Case;

// The tests run in order of precedence and the first match wins. A problem outranks the lock, the
// lock outranks a pause, and a pause outranks both ignoring the next copy and copy-only: a locked
// application that is also paused shows the locked glyph.
MenuBarGlyph glyphOf(const MenuBarIconState::Inputs& inputs)
{
    const Case state = inputs.menuBarState.stateCase;
    if (state == Case::problem)
        return MenuBarGlyph::alert;
    if (inputs.isLocked)
        return MenuBarGlyph::locked;
    // Capture not started yet takes nothing either: it reads as a pause.
    if (state == Case::paused || state == Case::notCapturing)
        return MenuBarGlyph::paused;
    if (inputs.isIgnoringNextCopy)
        return MenuBarGlyph::ignoreNextCopy;
    if (inputs.copyOnlyPreference || state == Case::copyOnly)
        return MenuBarGlyph::copyOnly;
    return MenuBarGlyph::normal;
}

// In the queue state the state's own count is used as it is. In other states, such as paused, the
// count comes from the queue phase, so a running queue keeps its number: a delivery of 5 with 2
// delivered shows 3.
std::optional<std::int64_t> queueCountOf(const MenuBarIconState::Inputs& inputs)
{
    if (inputs.menuBarState.stateCase == Case::queue)
        return inputs.menuBarState.count;
    const std::int64_t held = std::visit(
        [](const auto& phase) -> std::int64_t {
            using Phase = std::decay_t<decltype(phase)>;
            // The phases have different members, so the choice must be made at compile time; a
            // plain if would not compile for the other phase types.
            if constexpr (std::is_same_v<Phase, QueuePhase::Collecting>)
                return phase.count;
            else if constexpr (std::is_same_v<Phase, QueuePhase::Ready>)
                return phase.remaining;
            else if constexpr (std::is_same_v<Phase, QueuePhase::Delivering>)
                return phase.total - phase.delivered;
            else
                return 0;
        },
        inputs.queuePhase.value);
    if (held <= 0)
        return std::nullopt;
    return held;
}

} // namespace

MenuBarIconState::Inputs MenuBarIconState::Inputs::read(const AppModel& model)
{
    return Inputs{
        .menuBarState = model.menuBarState(),
        .queuePhase = model.queue->phase(),
        .isLocked = model.appLock->isLocked.get(),
        .isIgnoringNextCopy = model.capture->isIgnoringNextCopy.get(),
        .copyOnlyPreference = model.copyOnly->chosen.get(),
        .hasUpdate = model.update->hasUpdate(),
    };
}

MenuBarIconState MenuBarIconState::of(const Inputs& inputs)
{
    MenuBarIconState state;
    state.glyph = glyphOf(inputs);
    state.queueCount = queueCountOf(inputs);
    // The alert glyph suppresses the dot, so the glyph must be decided before this line.
    state.showsUpdateDot = inputs.hasUpdate && state.glyph != MenuBarGlyph::alert;
    return state;
}

std::string MenuBarIconState::accessibilityLabel(const MenuBarStrings& strings) const
{
    std::string label;
    switch (glyph) {
    case MenuBarGlyph::normal:
        label = strings.statusCapturing();
        break;
    case MenuBarGlyph::paused:
        label = strings.statusPaused();
        break;
    case MenuBarGlyph::alert:
        label = strings.statusProblem();
        break;
    case MenuBarGlyph::ignoreNextCopy:
        label = strings.statusIgnoringNextCopy();
        break;
    case MenuBarGlyph::copyOnly:
        label = strings.statusCopyOnly();
        break;
    case MenuBarGlyph::locked:
        label = strings.statusLocked();
        break;
    }
    if (queueCount)
        label += ", " + strings.statusQueue(*queueCount);
    if (showsUpdateDot)
        label += ", " + strings.statusUpdate();
    return label;
}

} // namespace tavlo
