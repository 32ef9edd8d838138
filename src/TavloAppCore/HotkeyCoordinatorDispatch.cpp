// What a press or release of each global shortcut does.
#include "TavloAppCore/HotkeyCoordinator.h"

#include "Platform/Log/ErrorTypeName.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/PanelActions.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PeekStrip.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/Log.h"
#include "TavloTransforms/LineSplit.h"

#include <algorithm>

namespace tavlo {

namespace {

using Case = HotkeyAction::Case;

// Turns hotkey events into calls on the panel, queue, capture, snippets and peek models. `handle`
// sorts out releases and the lock, then `perform` picks the work by the action's case. Actions
// that show the panel set up the panel model first and then ask the shell to show it. Actions that
// paste find a clip, aim the panel's actions at the front application and leave the paste to a
// detached task, so no press waits for its result. A link that is empty or gone makes its action
// do nothing.
const PanelOpenSource fromHotkey{PanelOpenSource::Hotkey{}};

// The actions that paste or move the queue: while the lock is engaged they only bring up the panel.
bool isGuardedByLock(Case action)
{
    // Opening the panel, changing its layout, collecting into the queue and the capture switches
    // fall to the default and work while locked. A new action that pastes or moves the queue has
    // to be listed here, or `handle` will perform it behind the lock.
    switch (action) {
    case Case::pasteRecent:
    case Case::pasteClip:
    case Case::pasteSnippet:
    case Case::runChain:
    case Case::runTransform:
    case Case::pastePlainLast:
    case Case::pasteNextInQueue:
    case Case::skipInQueue:
    case Case::backInQueue:
    case Case::pasteOneTimeCode:
    case Case::splitCopy:
        return true;
    default:
        return false;
    }
}

// g++ 12 takes the unused vector alternative of the lift's payload for uninitialised here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
PanelLift fillInLift(const SnippetID& snippet)
{
    return PanelLift{PanelLift::Case::fillIn, snippet};
}
#pragma GCC diagnostic pop

bool isBlankLine(std::string_view line)
{
    // Trimming serves the test alone: a line of spaces and tabs is blank, while a line with text
    // keeps its indentation when it is queued.
    return trimmed(line, isSpaceOrTab).empty();
}

Task<void> ignoreResult(Task<void> task)
{
    co_await task;
}

} // namespace

bool HotkeyCoordinator::isPanelVisible() const
{
    return panel_->phase.get() == PanelModel::Phase::visible;
}

bool HotkeyCoordinator::isLocked() const
{
    // Without a lock model the application counts as unlocked.
    const std::shared_ptr<AppLockModel> lock = panel_->appLock.lock();
    return lock && lock->isLockedNow();
}

void HotkeyCoordinator::showPanel(PanelOpenSource source) const
{
    // Callers have already given the panel model its scope, layout or lift, so the shell comes
    // last.
    if (const std::shared_ptr<AppShell> ownShell = shell.lock())
        ownShell->showPanel(std::move(source));
}

void HotkeyCoordinator::openPanelFromHotkey(bool throughCompositor)
{
    const PanelOpenSource source{PanelOpenSource::Hotkey{.throughCompositor = throughCompositor}};
    panel_->open(source);
    showPanel(source);
}

void HotkeyCoordinator::handle(const HotkeyEvent& event)
{
    // The panel's hotkey is the one action whose release matters, because `isHotkeyDown_` tells
    // whether the key is still held. It also skips the lock test below, so a locked panel can
    // still be opened and closed.
    if (event.action.actionCase() == Case::togglePanel) {
        if (event.phase == HotkeyEvent::Phase::pressed)
            togglePanelPressed();
        else
            isHotkeyDown_ = false;
        return;
    }
    if (event.phase == HotkeyEvent::Phase::released)
        return;
    // With the lock engaged and the panel hidden, pasteNextInQueue opens the panel and the queue
    // stays where it is. If the panel is already visible, the press does nothing.
    if (isGuardedByLock(event.action.actionCase()) && isLocked()) {
        if (!isPanelVisible())
            openPanelFromHotkey();
        return;
    }
    perform(event.action);
}

void HotkeyCoordinator::perform(const HotkeyAction& action)
{
    // While the peek strip is active, presses for chains and transforms are dropped.
    const auto peekIsActive = [this] {
        const std::shared_ptr<PeekStrip> strip = peek.lock();
        return strip && strip->isActive();
    };
    // Each `std::get` below relies on the case to say which type the target holds; a mismatch
    // would throw.
    switch (action.actionCase()) {
    case Case::pasteRecent:
        return pasteRecent(std::get<std::int64_t>(action.target()));
    case Case::pasteClip:
        if (const std::shared_ptr<PanelActions> actions = panelActions.lock()) {
            actions->prepareTarget();
            spawnDetached(main_, discard(actions->paste(std::get<ClipID>(action.target()), std::nullopt, {})));
        }
        return;
    case Case::pasteSnippet:
        return pasteSnippet(std::get<SnippetID>(action.target()));
    case Case::openPinboard: {
        const PinboardID board = std::get<PinboardID>(action.target());
        return toggleScope(PanelScope::pinboard(board), PanelOpenSource{PanelOpenSource::Pinboard{board}});
    }
    case Case::runChain:
        if (!peekIsActive())
            runChain(std::get<TransformChainID>(action.target()));
        return;
    case Case::runTransform:
        if (!peekIsActive())
            runTransform(std::get<TransformID>(action.target()));
        return;
    case Case::togglePanel:
        return togglePanelPressed();
    case Case::openPanelPinned:
        return toggleScope(PanelScope::pinned(), fromHotkey);
    case Case::pastePlainLast:
        // Unlike a chain or transform, this reaches past sensitive clips: with a sensitive clip in
        // front of an ordinary one, the ordinary one is pasted.
        if (const std::optional<ClipID> clip = firstNonSensitiveWarmClip()) {
            if (const std::shared_ptr<PanelActions> actions = panelActions.lock()) {
                actions->prepareTarget();
                spawnDetached(main_, discard(actions->pastePlain(*clip)));
            }
        }
        return;
    case Case::toggleQueueCollect:
        return queue_->toggle();
    case Case::pasteNextInQueue:
        return queue_->pasteNext();
    case Case::pauseCapture:
        spawnDetached(main_, ignoreResult(capture_->togglePause()));
        return;
    case Case::captureSelection:
        return;
    case Case::openSnippets:
        return toggleScope(PanelScope::snippets(), fromHotkey);
    case Case::skipInQueue:
        return queue_->skip();
    case Case::backInQueue:
        return queue_->back();
    case Case::pasteOneTimeCode:
        if (const std::optional<ClipSummary> code = panel_->oneTimeCode.get()) {
            if (const std::shared_ptr<PanelActions> actions = panelActions.lock()) {
                actions->prepareTarget();
                spawnDetached(main_, discard(actions->paste(code->id, PasteShape::original, {})));
            }
        }
        return;
    case Case::ignoreNextCopy:
        // The new value is decided by the press, not by when the task runs.
        spawnDetached(main_, ignoreResult(capture_->ignoreNextCopy(!capture_->isIgnoringNextCopy.get())));
        return;
    case Case::switchLayout:
        return switchLayout();
    case Case::openShelf:
        return toggleLayout(PanelLayout::shelf);
    case Case::openPalette:
        return toggleLayout(PanelLayout::palette);
    case Case::openHistory:
        return openHistory();
    case Case::splitCopy:
        return splitCopy();
    case Case::panicWipe:
        if (const std::shared_ptr<AppShell> ownShell = shell.lock())
            ownShell->confirmPanicWipe();
        return;
    }
}

void HotkeyCoordinator::togglePanelPressed()
{
    // Tested before the panel's visibility, so a press during a peek moves the highlight and
    // neither opens nor closes the panel.
    if (const std::shared_ptr<PeekStrip> strip = peek.lock(); strip && strip->isActive()) {
        strip->highlightNext();
        return;
    }
    if (isPanelVisible()) {
        panel_->close(PanelCloseReason::hotkeyToggle);
        return;
    }
    // A press that went to the application ends here: the key is not marked as held and no hold
    // timer starts.
    if (passThroughIfNeeded())
        return;
    isHotkeyDown_ = true;
    openPanelFromHotkey();
    armHoldToPeek();
}

void HotkeyCoordinator::shortcutPressedElsewhere(const HotkeyAction& action)
{
    // Other actions go through `handle` as a press, which applies the lock to them as well.
    if (action.actionCase() != Case::togglePanel) {
        handle(HotkeyEvent{action, HotkeyEvent::Phase::pressed});
        return;
    }
    // Does not go through `togglePanelPressed`, which would set `isHotkeyDown_` with no release to
    // clear it.
    if (isPanelVisible()) {
        panel_->close(PanelCloseReason::hotkeyToggle);
        return;
    }
    openPanelFromHotkey(true);
}

void HotkeyCoordinator::toggleScope(PanelScope scope, PanelOpenSource source)
{
    // Only a press for the scope already shown closes the panel. With the snippets shown, the
    // shortcut for pinned clips switches the scope and leaves the panel open.
    if (isPanelVisible() && panel_->panelScope.get() == scope) {
        panel_->close(PanelCloseReason::hotkeyToggle);
        return;
    }
    panel_->openInScope(source, scope);
    showPanel(source);
}

void HotkeyCoordinator::toggleLayout(PanelLayout layout)
{
    if (isPanelVisible()) {
        // Read before closing, so the comparison uses the layout the user was looking at. With the
        // shelf shown, openShelf just closes it, while openPalette closes it and opens the
        // palette.
        const PanelLayout shown = panel_->layoutInEffect.get();
        panel_->close(PanelCloseReason::hotkeyToggle);
        if (shown == layout)
            return;
    }
    panel_->openWithLayout(fromHotkey, layout);
    showPanel(fromHotkey);
}

void HotkeyCoordinator::switchLayout()
{
    // The switch applies whether or not the panel is visible; a hidden panel is then opened, a
    // visible one stays open.
    panel_->switchLayout();
    if (!isPanelVisible())
        openPanelFromHotkey();
}

void HotkeyCoordinator::openHistory()
{
    // A typed query keeps the press from closing the panel: it goes to the history again, and only
    // a press on the history with an empty query closes.
    if (isPanelVisible() && panel_->panelScope.get() == PanelScope::history() && panel_->queryText.get().empty()) {
        panel_->close(PanelCloseReason::hotkeyToggle);
        return;
    }
    panel_->openHistory(fromHotkey);
    showPanel(fromHotkey);
}

void HotkeyCoordinator::pasteRecent(std::int64_t position)
{
    // Positions count from 1; anything outside 1 to 10 is ignored.
    if (position < 1 || position > 10)
        return;
    std::int64_t seen = 0;
    for (const ClipSummary& clip : panel_->warm()) {
        // The order of the two tests matters: a sensitive clip is skipped before `seen` is raised,
        // so it takes up no position. With an ordinary, a sensitive and another ordinary clip,
        // position 2 counts 1 at the first, passes over the second and pastes the third. If the
        // list ends too soon, nothing is pasted.
        if (clip.sensitivity != Sensitivity::none || ++seen < position)
            continue;
        if (const std::shared_ptr<PanelActions> actions = panelActions.lock()) {
            actions->prepareTarget();
            spawnDetached(main_, discard(actions->paste(clip.id, std::nullopt, {})));
        }
        return;
    }
}

void HotkeyCoordinator::pasteSnippet(const SnippetID& snippet)
{
    const std::shared_ptr<SnippetsModel> model = snippets.lock();
    if (!model)
        return;
    const std::vector<Snippet> list = model->snippets.get();
    // A binding can name a snippet that is not in the list; its shortcut then does nothing.
    if (std::none_of(list.begin(), list.end(), [&snippet](const Snippet& each) { return each.id == snippet; }))
        return;
    // A snippet with inputs cannot be pasted straight away, so the panel opens on the snippets
    // with the fill-in lift for it. One without inputs is pasted at once with no values.
    if (!model->inputs(snippet).empty()) {
        panel_->openInScope(fromHotkey, PanelScope::snippets());
        panel_->openLift(fillInLift(snippet));
        showPanel(fromHotkey);
        return;
    }
    spawnDetached(main_, discard(model->pasteSnippet(snippet, {})));
}

void HotkeyCoordinator::runChain(const TransformChainID& chain)
{
    // With the panel visible, the chain becomes a request to the panel instead of running on the
    // newest clip. Its steps have to be read from the profile store, so without a store nothing
    // happens.
    if (isPanelVisible()) {
        if (profileStore)
            spawnDetached(main_, requestChainInPanel(shared_from_this(), profileStore, chain));
        return;
    }
    actOnFirstClip([&chain](PanelActions& actions, ClipID clip) { return actions.runChain(clip, chain); });
}

// The parameters are held by value so that the coordinator, the store and the chain's ID last
// through the read, by which time the event that named the chain may be gone.
Task<void> HotkeyCoordinator::requestChainInPanel(std::shared_ptr<HotkeyCoordinator> self, std::shared_ptr<ProfileStore> store,
                                                  TransformChainID chain)
{
    std::vector<TransformChain> chains;
    try {
        chains = co_await store->transformChains();
    } catch (...) {
        Log::logger(Log::Category::hotkeys)
            .error("Reading the chains for a chain's shortcut failed: {}", publicValue(currentErrorTypeName()));
        co_return;
    }
    // A chain that the store does not have, or one without steps, leaves the panel as it is.
    const auto found = std::find_if(chains.begin(), chains.end(), [&chain](const TransformChain& each) { return each.id == chain; });
    // The panel may have closed while the chains loaded.
    if (found == chains.end() || found->steps.empty() || !self->isPanelVisible())
        co_return;
    self->panel_->setTransformRequest(found->steps);
}

void HotkeyCoordinator::runTransform(const TransformID& transform)
{
    if (isPanelVisible()) {
        // A single transform is sent as a list of one, the same form in which a chain's steps
        // arrive.
        panel_->setTransformRequest(std::vector<TransformID>{transform});
        return;
    }
    actOnFirstClip([&transform](PanelActions& actions, ClipID clip) { return actions.paste(clip, std::nullopt, {transform}); });
}

void HotkeyCoordinator::splitCopy()
{
    const std::vector<ClipSummary>& warm = panel_->warm();
    const auto clip = std::find_if(warm.begin(), warm.end(), [](const ClipSummary& each) { return each.sensitivity == Sensitivity::none; });
    if (clip == warm.end())
        return;
    // A clip of nothing but blank lines gives no entries, and the queue is then left untouched.
    std::vector<std::string> lines = splitLines(clip->previewText);
    if (!lines.empty())
        queue_->enqueueTexts(lines);
}

std::optional<ClipID> HotkeyCoordinator::firstNonSensitiveWarmClip() const
{
    for (const ClipSummary& clip : panel_->warm()) {
        if (clip.sensitivity == Sensitivity::none)
            return clip.id;
    }
    return std::nullopt;
}

// Only the newest clip counts: a chain or transform never reaches past a sensitive clip to an
// older one the user did not mean.
void HotkeyCoordinator::actOnFirstClip(const std::function<Task<ActionResult>(PanelActions&, ClipID)>& action)
{
    const std::optional<ClipID> clip = firstWarmClipIfNotSensitive();
    const std::shared_ptr<PanelActions> actions = panelActions.lock();
    if (!clip || !actions)
        return;
    // The target is set before the action creates its task, and only once there is both a clip and
    // something to act on it.
    actions->prepareTarget();
    spawnDetached(main_, discard(action(*actions, *clip)));
}

std::optional<ClipID> HotkeyCoordinator::firstWarmClipIfNotSensitive() const
{
    // Looks at the front clip alone. If it is sensitive the result is empty, even when an ordinary
    // clip follows, which is where this differs from `firstNonSensitiveWarmClip`.
    const std::vector<ClipSummary>& warm = panel_->warm();
    if (warm.empty() || warm.front().sensitivity != Sensitivity::none)
        return std::nullopt;
    return warm.front().id;
}

// The line splitter of the transforms knows every break but vertical tab and form feed, which
// break lines here too.
std::vector<std::string> HotkeyCoordinator::splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    // The qualified name is needed, since a plain `splitLines` would find this member function.
    // The loop keeps the temporary result alive through its `lines`, and `line` is a copy of the
    // view that can be shortened freely.
    for (std::string_view line : tavlo::splitLines(text).lines) {
        while (!line.empty()) {
            // `npos` is the largest value, so the minimum is the nearer break, or `npos` when
            // neither occurs, and `substr` then takes the whole rest. For "a\vb\f\fc" the segments
            // are "a", "b", an empty one that is dropped, and "c".
            const std::size_t breakAt = std::min(line.find('\v'), line.find('\f'));
            const std::string_view segment = line.substr(0, breakAt);
            if (!isBlankLine(segment))
                lines.emplace_back(segment);
            // Must come before the removal below: `npos` + 1 wraps to 0, which would remove
            // nothing and repeat the last segment forever.
            if (breakAt == std::string_view::npos)
                break;
            line.remove_prefix(breakAt + 1);
        }
    }
    return lines;
}

// Awaits the action to its end and drops its result, giving `spawnDetached` a task without a
// value; an outcome reported in the result goes no further.
Task<void> HotkeyCoordinator::discard(Task<ActionResult> task)
{
    [[maybe_unused]] const ActionResult result = co_await task;
}

} // namespace tavlo
