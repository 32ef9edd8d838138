// The commands that act on the clips and snippets the user picked: paste (a snippet first, then
// the selection, refused quietly when the focused clip's file is gone), paste keeping the panel
// open, the paste shape, inline rename, pin and delete (locked clips ask first). None pastes by
// itself: each hands an action and its clips to the panel model, the pastes through the path
// that plays the paste's feedback afterwards.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Strings/PanelShapeAndInfoStrings.h"
#include "TavloPanelUI/Sounds/PanelSounds.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

namespace {

// Decides whether runClipAction takes the path with feedback. Both the full paste and pastePlain
// count; a copy or copyOnly does not, even when the Return key asks for it.
bool isPaste(const ClipAction& action)
{
    const auto* simple = std::get_if<ClipAction::Simple>(&action.action);
    return std::holds_alternative<ClipAction::Paste>(action.action) || (simple && *simple == ClipAction::Simple::pastePlain);
}

// Takes its arguments by value because the coroutine frame must own them once the caller has
// returned. Without clips, the empty optional goes on to the panel model as it is.
Task<void> performAction(std::shared_ptr<PanelModel> panel, ClipAction action, std::optional<std::vector<ClipID>> clips)
{
    co_await panel->perform(std::move(action), std::move(clips));
}

// The shared pointer keeps the controller alive until the paste is done, as the feedback is played
// on it afterwards.
Task<void> performThenFeedback(std::shared_ptr<PanelController> self, ClipAction action, std::vector<ClipID> clips,
                               std::optional<ClipSummary> summary)
{
    // Counted before the clips are moved into the action; afterwards the vector no longer tells
    // how many there were.
    const std::size_t count = clips.size();
    const ActionResult result = co_await self->app->panel->perform(std::move(action), std::move(clips));
    self->playActionFeedback(result, summary, count);
}

// Puts back the keep-open state that pasteKeepOpen read before it forced the state on. The
// restoring must wait for the paste to end, or the panel could lose the forced state while
// pasting.
Task<void> pasteKeepingOpen(std::shared_ptr<PanelModel> panel, std::vector<ClipID> clips, bool wasKeptOpen)
{
    co_await panel->perform(ClipAction::paste(), std::move(clips));
    panel->setKeepOpen(wasKeptOpen);
}

// Passes no input values, since useSnippet sends a snippet that has inputs to the fill-in request
// instead. The panel closes only once the paste has finished.
Task<void> pasteSnippet(std::shared_ptr<AppModel> app, SnippetID snippet)
{
    co_await app->snippets->pasteSnippet(snippet, {});
    app->panel->close(PanelCloseReason::pasted);
}

Task<void> nextShape(std::shared_ptr<PanelController> self, bool forward)
{
    PanelModel& panel = *self->app->panel;
    co_await panel.shapes().next(forward);
    // Follows the awaited change, because the refresh reads the active shape and would otherwise
    // render a preview for the previous one.
    self->refreshShapePreviews();
    // Without a resolution there is no shape to name, so nothing is announced.
    if (const std::optional<ShapeResolution> resolution = panel.shapeResolution.get()) {
        const Locale locale = self->locale();
        self->lastAnnouncement.set(PanelUIStrings::a11yShape(PanelUIStrings::shapeName(resolution->shape, locale), locale));
        self->platform().announcer->announce(*self->lastAnnouncement.get());
    }
}

Task<void> deleteAnnounced(std::shared_ptr<PanelController> self, std::vector<ClipID> clips)
{
    // Taken before the move below, so that deleting three clips announces three rather than the
    // size of an emptied vector.
    const auto count = static_cast<std::int64_t>(clips.size());
    co_await self->app->panel->perform(ClipAction::simple(ClipAction::Simple::delete_), std::move(clips));
    const std::string text = PanelUIStrings::statusTextDeleted(count, self->locale());
    self->lastAnnouncement.set(text);
    self->platform().announcer->announce(text);
}

} // namespace

// Tries the cases in a fixed order: a snippet in focus, an empty selection, a focused clip whose
// file is gone, then the action itself. A plain paste is settled before the Return preference is
// read, so that preference never turns it into a copy.
void PanelController::paste(bool plain)
{
    if (const std::optional<Snippet> snippet = focusedSnippet()) {
        useSnippet(*snippet);
        return;
    }
    // An empty panel has nothing to paste; no clip went missing.
    if (app->panel->orderedSelection().empty())
        return;
    if (const std::optional<ClipSummary> focused = app->panel->focusedSummary(); focused && selectedFileIsMissing(*focused))
        return;
    if (plain)
        runClipAction(ClipAction::simple(ClipAction::Simple::pastePlain));
    else if (app->preferences->returnAction.get() == ReturnKeyAction::copy)
        runClipAction(ClipAction::simple(ClipAction::Simple::copyOnly));
    else
        runClipAction(ClipAction::paste());
}

// Knows only what loadDetail has already stored: a clip without loaded details counts as present
// and its paste goes ahead. One unreachable file among several is enough to refuse, and a clip
// with no file references is never refused.
bool PanelController::selectedFileIsMissing(const ClipSummary& summary) const
{
    const std::shared_ptr<const ClipDetail> detail = details.find(summary.id);
    return detail && std::ranges::any_of(detail->fileReferences, [](const FileReference& file) { return !file.isReachable; });
}

void PanelController::pasteKeepOpen()
{
    PanelModel& panel = *app->panel;
    // Read before the state is forced on; read afterwards it would be true every time and the
    // panel would stay open for good.
    const bool wasKeptOpen = panel.keepOpen.get();
    panel.setKeepOpen(true);
    detach(pasteKeepingOpen(app->panel, panel.orderedSelection(), wasKeptOpen));
}

void PanelController::runClipAction(ClipAction action, std::optional<std::vector<ClipID>> clips)
{
    if (isPaste(action)) {
        performWithMotion(std::move(action), std::move(clips));
        return;
    }
    detach(performAction(app->panel, std::move(action), std::move(clips)));
}

// Acts on the given clips, or on the ordered selection when none are given, as for a paste from
// the keyboard. A numbered paste gives its one clip and leaves the selection out of it.
void PanelController::performWithMotion(ClipAction action, std::optional<std::vector<ClipID>> clips)
{
    PanelModel& panel = *app->panel;
    std::vector<ClipID> acted = clips ? std::move(*clips) : panel.orderedSelection();
    std::optional<ClipSummary> summary;
    // The summary is copied out before the action starts, since the results may change while it
    // runs. With several clips, or one no longer listed, the feedback gets no summary, only the
    // count.
    if (acted.size() == 1)
        summary = panel.results.read([&](const auto& results) -> std::optional<ClipSummary> {
            const auto found = std::ranges::find(results, acted.front(), &ClipSummary::id);
            return found == results.end() ? std::nullopt : std::optional<ClipSummary>(*found);
        });
    detach(performThenFeedback(shared_from_this(), std::move(action), std::move(acted), std::move(summary)));
}

// Finds the snippet a paste should use before any clip. Where clips are listed and one has the
// focus, the answer is none, and paste goes on to the selection.
std::optional<Snippet> PanelController::focusedSnippet() const
{
    const PanelModel& panel = *app->panel;
    const bool noClips = panel.results.read([](const auto& results) { return results.empty(); });
    const std::vector<Snippet> snippets = panel.snippetResults.get();
    const auto withID = [&](const SnippetID& id) -> std::optional<Snippet> {
        const auto found = std::ranges::find(snippets, id, &Snippet::id);
        return found == snippets.end() ? std::nullopt : std::optional<Snippet>(*found);
    };
    // The snippet focus counts only while no clips are listed. An identifier that is no longer
    // among the results falls through to the cases below.
    if (const std::optional<SnippetID> focused = focusedSnippetID.get(); noClips && focused)
        if (std::optional<Snippet> snippet = withID(*focused))
            return snippet;
    // A best match that is a snippet wins over the clips only while no clip has the focus, or none
    // is listed.
    const std::optional<BestMatch> best = panel.bestMatch.get();
    if (best && best->snippet() && (!panel.focused.get() || noClips))
        return withID(*best->snippet());
    // With neither a usable focus nor a best match, the first snippet stands in, so a list of
    // snippets alone can be pasted from at once.
    if (noClips && !snippets.empty())
        return snippets.front();
    return std::nullopt;
}

void PanelController::useSnippet(const Snippet& snippet)
{
    if (!app->snippets)
        return;
    // A snippet with inputs cannot be pasted before they have values, so it opens the fill-in
    // request; the others paste directly.
    if (!app->snippets->inputs(snippet.id).empty()) {
        handleOrganizationRequest(OrganizationRequest{OrganizationRequest::FillIn{snippet.id}});
        return;
    }
    detach(pasteSnippet(app, snippet.id));
}

// The change of shape runs in a task, while the shelf shows its shape row at once and starts the
// time it stays visible.
void PanelController::cycleShape(bool forward)
{
    detach(nextShape(shared_from_this(), forward));
    if (isShelf()) {
        shapeRowVisible.set(true);
        restartShapeRowTimer();
    }
}

void PanelController::chooseShape(PasteShape shape)
{
    // Set before the refresh, which reads the active shape to decide what to render.
    app->panel->setActiveShape(shape);
    refreshShapePreviews();
    if (isShelf()) {
        shapeRowVisible.set(true);
        restartShapeRowTimer();
    }
}

void PanelController::restartShapeRowTimer()
{
    // The task holds the controller weakly, so a waiting timer does not keep a closed panel's
    // controller alive.
    startTask(TaskSlot::shapeRow, hideShapeRowLater(weak_from_this(), timing));
}

Task<void> PanelController::hideShapeRowLater(std::weak_ptr<PanelController> weak, PanelTiming timing)
{
    const bool slept = co_await timing.sleep(timing.shapeRowDuration);
    // A timer that was cut short must not hide the row, since a later change of shape may have
    // shown it again with a timer of its own.
    if (!slept || co_await isCancelled())
        co_return;
    if (const std::shared_ptr<PanelController> self = weak.lock())
        self->shapeRowVisible.set(false);
}

void PanelController::beginRename()
{
    const std::optional<ClipSummary> focused = app->panel->focusedSummary();
    if (!focused)
        return;
    // The text is set before the clip is marked as being renamed, so whatever reacts to the mark
    // finds this clip's title and not the last one's. An untitled clip starts with an empty text.
    renameText.set(focused->title.value_or(std::string()));
    renaming.set(focused->id);
}

// Unpins only when every selected clip found in the results is pinned, and at least one was found.
// A pinned and an unpinned clip together are therefore both sent to pin, and a second press then
// unpins them.
void PanelController::togglePin()
{
    const std::vector<ClipID> selection = app->panel->orderedSelection();
    const bool unpins = app->panel->results.read([&](const auto& results) {
        bool any = false;
        for (const ClipSummary& result : results) {
            if (std::ranges::find(selection, result.id) == selection.end())
                continue;
            if (!result.isPinned)
                return false;
            any = true;
        }
        return any;
    });
    runClipAction(ClipAction::simple(unpins ? ClipAction::Simple::unpin : ClipAction::Simple::pin));
}

void PanelController::deleteSelection()
{
    std::vector<ClipID> selection = app->panel->orderedSelection();
    if (selection.empty())
        return;
    const bool anyLocked = app->panel->results.read([&](const auto& results) {
        return std::ranges::any_of(results, [&](const ClipSummary& result) {
            return result.isLocked && std::ranges::find(selection, result.id) != selection.end();
        });
    });
    // One locked clip holds back the whole selection, the unlocked ones included, until
    // confirmLockedDelete runs.
    if (anyLocked) {
        pendingLockedDelete.set(std::move(selection));
        return;
    }
    detach(deleteAnnounced(shared_from_this(), std::move(selection)));
}

// Deletes the clips put aside by deleteSelection, not the current selection, which may have moved
// on while the question was open.
void PanelController::confirmLockedDelete()
{
    std::optional<std::vector<ClipID>> pending = pendingLockedDelete.get();
    if (!pending)
        return;
    // Cleared before the delete starts, so a second confirmation finds nothing pending and does
    // not delete twice.
    pendingLockedDelete.set(std::nullopt);
    detach(performAction(app->panel, ClipAction::simple(ClipAction::Simple::delete_), std::move(*pending)));
}

} // namespace tavlo
