// The application a paste from the panel goes to, and where the paste will end: pasted, only
// copied for the target (copy-only mode, or no XTEST to post the keystroke), only copied because
// secure keyboard entry is on or because the keystroke cannot reach the target's window, or copied
// with no target at all.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/PanelModelShapes.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSystem/FrontmostAppTracking.h"

namespace tavlo {

void PanelModel::frontmostChanged(std::optional<AppIdentity> app)
{
    // The panel never takes itself for the application in front.
    if (app && app->bundleID == TavloPaths::bundleIdentifier)
        return;
    currentFrontmost_ = app;
    frontmostWindowClass.set(std::nullopt);
    // Asked now, while the application's window is the active one: once the panel shows, its own
    // window is.
    windowClassTask_ =
        app && services_.frontmost ? spawn(main_, readFrontmostWindowClass(weak_from_this(), services_.frontmost)) : TaskHandle();
    // A window nobody can name coming forward while the panel shows is no reason to lose the
    // application the user opened the panel over.
    if (phase.get() != Phase::visible || !app || app == pasteTarget.get())
        return;
    targetFrontmost();
    shapes_->loadTargetProfile();
}

void PanelModel::targetFrontmost()
{
    const std::optional<FrontmostAppTracking::OutOfReach> outOfReach =
        services_.frontmost ? services_.frontmost->frontOutOfReach() : std::nullopt;
    pasteTargetOutOfReach.set(outOfReach.has_value());
    pasteTargetUnnamed.set(!outOfReach && !currentFrontmost_ && services_.frontmost && services_.frontmost->reachesUnnamedFront());
    if (outOfReach) {
        // The last window the keystroke could reach is not where the user is.
        pasteTarget.set(outOfReach->app);
        pasteTargetWindowClass.set(outOfReach->windowClass);
        return;
    }
    pasteTarget.set(currentFrontmost_);
    pasteTargetWindowClass.set(frontmostWindowClass.get());
}

Task<void> PanelModel::readFrontmostWindowClass(std::weak_ptr<PanelModel> weak, std::shared_ptr<FrontmostAppTracking> frontmost)
{
    std::optional<WindowClass> windowClass;
    try {
        windowClass = co_await frontmost->currentWindowClass();
    } catch (...) {
        logHandledFailure(Log::Category::app,
                          "Reading the front window's class failed; the panel names Ctrl+V as the key that pastes there");
        co_return;
    }
    const std::shared_ptr<PanelModel> self = weak.lock();
    if (!self)
        co_return;
    self->frontmostWindowClass.set(windowClass);
    if (self->pasteTarget.get() == self->currentFrontmost_)
        self->pasteTargetWindowClass.set(std::move(windowClass));
}

bool PanelModel::targetIsSelf() const
{
    const std::optional<AppIdentity> target = pasteTarget.get();
    return target && target->bundleID == TavloPaths::bundleIdentifier;
}

PanelDestination PanelModel::destination() const
{
    return destination(pasteTarget.get(), pasteTargetOutOfReach.get());
}

PanelDestination PanelModel::destination(std::optional<AppIdentity> target, bool outOfReach) const
{
    using Case = PanelDestination::Case;
    if (outOfReach)
        return PanelDestination{Case::outOfReach, std::move(target)};
    if (!target && !pasteTargetUnnamed.get())
        return PanelDestination{Case::copy, std::nullopt};
    const std::shared_ptr<CopyOnly> copyOnlyValue = copyOnly.lock();
    // Tavlo's own windows take a paste without a keystroke: only the choice makes it a copy there.
    if (target && target->bundleID == TavloPaths::bundleIdentifier)
        return PanelDestination{copyOnlyValue && copyOnlyValue->chosen.get() ? Case::copyOnly : Case::paste, std::move(target)};
    if (isSecureInputActive.get())
        return PanelDestination{Case::secureInput, std::move(target)};
    if (copyOnlyValue && copyOnlyValue->inEffect.get())
        return PanelDestination{Case::copyOnly, std::move(target)};
    return PanelDestination{Case::paste, std::move(target)};
}

} // namespace tavlo
