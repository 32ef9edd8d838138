// Holding the panel hotkey for the peek strip, handing the first press to listed applications,
// and the screen reader's choice between the two.
#include "TavloAppCore/HotkeyCoordinator.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PeekStrip.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/KeystrokeSynthesizing.h"

#include <algorithm>

namespace tavlo {

void HotkeyCoordinator::armHoldToPeek()
{
    if (!preferences_->holdToPeek.get())
        return;
    if (isScreenReaderRunning && preferences_->screenReaderHoldBehavior.get() != ScreenReaderHoldBehavior::showsPeek)
        return;
    const Duration delay = preferences_->peekHoldDelay.get();
    // Assigning cancels the timer of an earlier press.
    holdTask_ = spawn(main_, holdThenPeek(weak_from_this(), &clock_, delay));
}

Task<void> HotkeyCoordinator::holdThenPeek(std::weak_ptr<HotkeyCoordinator> weak, ContinuousClock* clock, Duration delay)
{
    const bool elapsed = co_await clock->sleep(delay);
    if (!elapsed)
        co_return;
    // A timer that had fired just as the next press armed its own resumes all the same: that press
    // holds the key now, and only its own timer may turn it into the peek strip.
    const bool cancelled = co_await isCancelled();
    if (cancelled)
        co_return;
    const std::shared_ptr<HotkeyCoordinator> self = weak.lock();
    if (self && self->isHotkeyDown_ && self->isPanelVisible())
        self->beginPeek();
}

void HotkeyCoordinator::beginPeek()
{
    const PanelOpenSource fromPeek{PanelOpenSource::Peek{}};
    panel_->open(fromPeek);
    const std::shared_ptr<PeekStrip> strip = peek.lock();
    if (!strip)
        return;
    strip->start();
    if (strip->isActive())
        showPanel(fromPeek);
}

void HotkeyCoordinator::cancelHold()
{
    holdTask_.cancel();
    const std::shared_ptr<PeekStrip> strip = peek.lock();
    if (strip && strip->isActive())
        spawnDetached(main_, strip->pasteHighlighted());
}

bool HotkeyCoordinator::passThroughIfNeeded()
{
    const std::optional<AppIdentity>& frontmost = panel_->currentFrontmost();
    if (!frontmost)
        return false;
    const std::vector<std::string> listed = preferences_->hotkeyPassThroughApps.get();
    if (std::find(listed.begin(), listed.end(), frontmost->bundleID) == listed.end())
        return false;
    const auto bindings = preferences_->globalHotkeys.get();
    const auto binding = bindings.find(HotkeyAction(HotkeyAction::Case::togglePanel));
    if (binding == bindings.end() || !keystrokes)
        return false;
    const Duration now = clock_.now();
    if (lastPassThrough_ && now - *lastPassThrough_ < passThroughWindow) {
        lastPassThrough_.reset();
        return false;
    }
    lastPassThrough_ = now;
    const std::shared_ptr<HotkeyCenter> center = center_.lock();
    if (center)
        center->unregister(binding->first);
    spawnDetached(main_, passThrough(weak_from_this(), keystrokes, center, &clock_, binding->second));
    return true;
}

// The stroke reaches the application while the combination is not grabbed; then it is grabbed again.
Task<void> HotkeyCoordinator::passThrough(std::weak_ptr<HotkeyCoordinator> weak, std::shared_ptr<KeystrokeSynthesizing> keystrokes,
                                          std::shared_ptr<HotkeyCenter> center, ContinuousClock* clock, KeyCombo combo)
{
    try {
        co_await keystrokes->post(combo);
    } catch (...) {
        ignoringFailure("the synthesiser logs its refusal; the hotkey is grabbed again all the same", std::current_exception());
    }
    [[maybe_unused]] const bool elapsed = co_await clock->sleep(passThroughRegrabDelay);
    const std::shared_ptr<HotkeyCoordinator> self = weak.lock();
    if (self && center)
        self->tryRegister(combo, HotkeyAction(HotkeyAction::Case::togglePanel), *center);
}

} // namespace tavlo
