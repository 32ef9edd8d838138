// Reveal of masked clips. Reveal mode (Alt held alone) shows the focused clip; a press on a masked
// clip shows that clip while the press lasts; both may run at once, and each end keeps the text
// the other still shows. Nothing is revealed while reveals are blocked (a shared screen), the
// application lock is locked or a panel a program opened waits for the user's own act, and a text
// is loaded only through the lock's authorization, so the user authenticates when the lock has
// engaged meanwhile. A load that finishes after its reveal ended is dropped.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Clips/MaskedClip.h"
#include "TavloPanelUI/Strings/PanelShapeAndInfoStrings.h"

#include <algorithm>

namespace tavlo {

bool PanelController::isRevealed(const ClipID& clip) const
{
    if (revealBlocked())
        return false;
    if (pressRevealID.get() == clip)
        return true;
    return revealsSensitive.get() && app->panel->focused.get() == clip;
}

void PanelController::revealSensitive()
{
    if (revealBlocked() || isLocked() || !app->panel->releasesSensitiveClips())
        return;
    revealsSensitive.set(true);
    if (const std::optional<ClipID> focused = app->panel->focused.get())
        loadRevealedText(*focused);
}

void PanelController::endReveal()
{
    cancelTask(TaskSlot::reveal);
    revealsSensitive.set(false);
    const std::optional<ClipID> pressed = pressRevealID.get();
    auto texts = revealedTexts.get();
    const bool dropsAny = std::ranges::any_of(texts, [&](const auto& entry) { return entry.first != pressed; });
    if (!dropsAny)
        return;
    std::erase_if(texts, [&](const auto& entry) { return entry.first != pressed; });
    revealedTexts.set(std::move(texts));
}

void PanelController::beginPressReveal(ClipID clip, bool delayed)
{
    if (revealBlocked() || isLocked() || !app->panel->releasesSensitiveClips())
        return;
    cancelTask(TaskSlot::pressReveal);
    if (delayed) {
        startTask(TaskSlot::pressReveal, revealAfterPress(weak_from_this(), clip, timing.sleep, timing.revealDelay));
        return;
    }
    pressRevealID.set(clip);
    loadRevealedText(clip);
}

Task<void> PanelController::revealAfterPress(std::weak_ptr<PanelController> weak, ClipID clip, PanelTiming::Sleep sleep, Duration delay)
{
    const bool slept = co_await sleep(delay);
    if (!slept || co_await isCancelled())
        co_return;
    const std::shared_ptr<PanelController> self = weak.lock();
    if (!self)
        co_return;
    self->pressRevealID.set(clip);
    self->loadRevealedText(clip);
}

void PanelController::endPressReveal()
{
    cancelTask(TaskSlot::pressReveal);
    const std::optional<ClipID> pressed = pressRevealID.get();
    if (!pressed)
        return;
    pressRevealID.set(std::nullopt);
    if (revealsSensitive.get() && app->panel->focused.get() == pressed)
        return;
    auto texts = revealedTexts.get();
    if (texts.erase(*pressed) > 0)
        revealedTexts.setNotifying(std::move(texts));
}

void PanelController::endAllReveals()
{
    endReveal();
    endPressReveal();
    if (!revealedTexts.get().empty())
        revealedTexts.set({});
}

void PanelController::loadRevealedText(ClipID clip)
{
    if (revealedTexts.read([&](const auto& texts) { return texts.contains(clip); }))
        return;
    const std::optional<bool> masked = app->panel->results.read([&](const std::vector<ClipSummary>& results) {
        const auto found = std::ranges::find(results, clip, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional<bool>(needsReveal(*found));
    });
    if (!masked || !*masked)
        return;
    spawnDetached(platform_.main, storeRevealedText(weak_from_this(), clip, PanelUIStrings::lockRevealReason(locale())));
}

Task<void> PanelController::storeRevealedText(std::weak_ptr<PanelController> weak, ClipID clip, std::string reason)
{
    std::shared_ptr<PanelModel> panel;
    if (const std::shared_ptr<PanelController> self = weak.lock())
        panel = self->app->panel;
    if (!panel)
        co_return;
    const std::optional<std::string> text = co_await panel->revealedText(clip, std::move(reason));
    const std::shared_ptr<PanelController> self = weak.lock();
    if (!text || !self || !self->isRevealed(clip))
        co_return;
    auto texts = self->revealedTexts.get();
    texts[clip] = *text;
    self->revealedTexts.setNotifying(std::move(texts));
}

} // namespace tavlo
