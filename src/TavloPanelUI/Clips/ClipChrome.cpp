/*
 * Gives one clip cell its behaviour: its spoken label, its click handling and the drags that start
 * from it. A drag begins by settling which clips it carries through `dragClipIDs`, and the
 * controller is told of them with `beginClipDrag`. `itemProvider` then offers representations
 * whose data is loaded on request. `beginDrag` instead collects a ClipDragContext and opens a
 * session, at once if the clips' details are held, or after `loadThenStart` has fetched them. The
 * clips recorded in the drag state tell a late load whether its drag is still the current one.
 */
#include "TavloPanelUI/Clips/ClipChrome.h"

#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/ListText.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "Platform/UI/DragDrop/DragContent.h"
#include "TavloPanelUI/Drag/ClipDragLoad.h"
#include "TavloPanelUI/Drag/ClipDragPlan.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Drag/ClipDragSession.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Clips/MaskedClip.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelEmptyStateAndChipStrings.h"
#include "TavloPanelUI/Strings/PanelToolStrings.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

ClipChrome ClipChrome::make(std::shared_ptr<PanelController> controller, ClipSummary clip, std::optional<ClipCellState> state)
{
    // The cell and the descriptor are built while `controller` and `clip` still hold their values;
    // the moves into the result have to come last.
    ClipCellState cell = state ? std::move(*state) : controller->cellState(clip);
    ClipDescriptor descriptor(clip, cell.detail, *controller->previewCache);
    return ClipChrome{std::move(controller), std::move(clip), std::move(cell), std::move(descriptor)};
}

bool ClipChrome::needsReveal() const
{
    return tavlo::needsReveal(clip);
}

bool ClipChrome::isSample() const
{
    const AppModel& app = *controller->app;
    // Without an onboarding model no clip counts as a sample.
    return app.onboarding
        && app.onboarding->sampleClips.read([&](const auto& samples) { return std::ranges::find(samples, clip.id) != samples.end(); });
}

std::optional<std::int64_t> ClipChrome::secondsUntilExpiry(Timestamp now) const
{
    // No value means the clip has no expiry, while 0 means the expiry has been reached.
    if (!clip.expiresAt)
        return std::nullopt;
    if (clip.expiresAt->milliseconds <= now.milliseconds)
        return 0;
    // Unsigned, so two far-apart times cannot overflow the difference.
    const auto left = static_cast<std::uint64_t>(clip.expiresAt->milliseconds) - static_cast<std::uint64_t>(now.milliseconds);
    // Rounds up, so 1 ms left reads as 1 second and 1,001 ms as 2; 0 is kept for a clip whose time
    // has passed.
    return static_cast<std::int64_t>((left + 999) / 1000);
}

std::string ClipChrome::accessibilityLabel(const Locale& locale, Timestamp now) const
{
    namespace Strings = PanelUIStrings;
    // Parts are read out in the order they are pushed, with the clip's own description first and
    // the cell's passing state, such as its queue place and number, towards the end.
    std::vector<std::string> parts{descriptor.accessibilityLabel(locale, now)};
    if (isSample())
        parts.push_back(Strings::a11ySample(locale));
    if (clip.isPinned)
        parts.push_back(Strings::a11yPinned(locale));
    if (!state.boards.empty()) {
        std::vector<std::string> names;
        names.reserve(state.boards.size());
        for (const Pinboard& board : state.boards)
            names.push_back(board.name);
        parts.push_back(Strings::a11yOnBoards(listText(names, ListKind::conjunction, ListWidth::standard, locale), locale));
    }
    // Tags come from the loaded detail, so a cell without one names none. Only the first tag is
    // spoken.
    if (state.detail && !state.detail->tags.empty())
        parts.push_back("#" + state.detail->tags.front().name);
    if (clip.isEdited)
        parts.push_back(Strings::a11yEdited(locale));
    if (PanelModel::hasCleanedLink(state.detail))
        parts.push_back(Strings::toolsLinkCleaned(locale));
    if (clip.isLocked)
        parts.push_back(Strings::a11yLocked(locale));
    if (state.queuePosition)
        parts.push_back(Strings::a11yQueued(*state.queuePosition, locale));
    if (state.isBest)
        parts.push_back(Strings::a11yBestMatch(locale));
    if (state.position)
        parts.push_back(Strings::a11yPosition(*state.position, locale));
    if (state.order)
        parts.push_back(Strings::a11ySelectedOrder(*state.order, locale));
    std::string label;
    for (const std::string& part : parts) {
        // The comma depends on the text so far, so an empty first part leaves no leading comma.
        if (!label.empty())
            label += ", ";
        label += part;
    }
    return label;
}

void ClipChrome::handleClick(int clickCount, ui::EventModifiers modifiers) const
{
    PanelModel& panel = *controller->app->panel;
    // The paste command names no clip, so focusing this one has to come first.
    const auto focusAndPaste = [&] {
        panel.focusClip(clip.id);
        controller->perform(PanelCommand::Case::paste);
    };
    // Modifiers are tested before the click count: Ctrl wins over Shift, and a double click with
    // either held still only changes the selection. A plain double click pastes whatever the
    // preference says, and a single click pastes only when the preference asks for it.
    if (modifiers.contains(ui::EventModifiers::ctrl))
        panel.toggleSelection(clip.id);
    else if (modifiers.contains(ui::EventModifiers::shift))
        panel.selectRange(clip.id);
    else if (clickCount > 1)
        focusAndPaste();
    else if (controller->app->preferences && controller->app->preferences->clickBehavior.get() == ClickBehavior::paste)
        focusAndPaste();
    else
        panel.focusClip(clip.id);
    // Runs after every kind of click, so the query field has the focus again.
    controller->focusQuery();
}

std::vector<ClipID> ClipChrome::dragClipIDs() const
{
    const PanelModel& panel = *controller->app->panel;
    // The whole selection is dragged only from one of its own clips and only when it holds two or
    // more. Starting on an unselected clip drags that clip alone and leaves the selection as it
    // is. The ids come in the order they were selected, which merging relies on.
    const bool inSelection =
        panel.selection.read([&](const auto& selection) { return selection.size() > 1 && selection.contains(clip.id); });
    if (inSelection)
        return panel.selectionOrder.get();
    return {clip.id};
}

namespace {

constexpr std::string_view plainTextType = "text/plain;charset=utf-8";

bool isAppLocked(const AppModel& app)
{
    // Without an app lock model the application counts as unlocked.
    return app.appLock && app.appLock->isLockedNow();
}

Task<std::optional<std::string>> previewTexts(std::vector<std::string> previews)
{
    std::string joined;
    for (const std::string& preview : previews) {
        // The line break depends on the text so far, so empty previews at the front leave no blank
        // lines: "", "a", "b" joins to "a" and "b" on two lines. An empty preview further on does
        // leave one.
        if (!joined.empty())
            joined += '\n';
        joined += preview;
    }
    co_return joined;
}

// By value, so the coroutine owns what it hands over.
Task<std::optional<std::string>> loaded(std::string data)
{
    co_return data;
}

} // namespace

ui::ItemProvider ClipChrome::itemProvider(ui::EventModifiers held) const
{
    const std::vector<ClipID> clips = dragClipIDs();
    const std::shared_ptr<PanelModel> panel = controller->app->panel;
    const std::shared_ptr<Preferences> preferences = controller->app->preferences;
    std::optional<MergeOptions::Separator> separator;
    std::optional<PasteShape> shape;
    // Shift means merging and needs at least two clips. With a single clip Shift is ignored, and
    // Alt, if also held, still picks the shape.
    if (held.contains(ui::EventModifiers::shift) && clips.size() > 1)
        separator =
            preferences ? preferences->mergeSeparator.get().separator() : MergeOptions::Separator(MergeOptions::Separator::Case::newline);
    else if (held.contains(ui::EventModifiers::alt))
        shape = panel->shapes().resolve(clip).shape;
    controller->beginClipDrag(clips);

    ui::ItemProvider provider;
    // Summaries follow the drag's order, and an id no longer among the results is skipped. That
    // leaves fewer summaries than clips, which withholds the public text for the whole drag: with
    // 3 dragged and 2 found, the third clip's sensitivity is unknown.
    const std::vector<ClipSummary> summaries = panel->results.read([&](const std::vector<ClipSummary>& results) {
        std::vector<ClipSummary> found;
        for (const ClipID& id : clips) {
            if (const auto row = std::ranges::find(results, id, &ClipSummary::id); row != results.end())
                found.push_back(*row);
        }
        return found;
    });
    // Masked clips never leave the process as text, nor any clip while the application is locked.
    const bool allPlain = summaries.size() == clips.size()
        && std::ranges::all_of(summaries, [](const ClipSummary& summary) { return summary.sensitivity == Sensitivity::none; });
    if (allPlain && !isAppLocked(*controller->app)) {
        // The loaders run after this method has returned, so they capture copies and a shared
        // panel, never references to locals. A shape applies to a single clip only; several clips
        // dragged with Alt fall through to their joined previews.
        ui::ItemProvider::Loader text;
        if (separator) {
            text = [panel, clips, options = MergeOptions{*separator, MergeOptions::Order::selection}] {
                return loadMergedDragText(panel, clips, options);
            };
        } else if (shape && clips.size() == 1) {
            text = [panel, id = clips.front(), shape = *shape] { return panel->renderShape(id, shape); };
        } else {
            std::vector<std::string> previews;
            for (const ClipSummary& summary : summaries)
                previews.push_back(summary.previewText);
            text = [previews = std::move(previews)] { return previewTexts(previews); };
        }
        provider.registerRepresentation(std::string(plainTextType), ui::ItemProvider::Visibility::everyone, std::move(text));
    }
    // The references are registered even when the text is withheld, but only for this process, so
    // drops within the panel keep working for masked clips and under the lock.
    const ClipDragReference reference{clips};
    // Each call of the loader copies the data into its coroutine, so a representation can be
    // requested more than once.
    const auto constant = [](std::string data) { return [data = std::move(data)] { return loaded(data); }; };
    provider.registerRepresentation(std::string(ClipDragReference::typeName), ui::ItemProvider::Visibility::ownProcess,
                                    constant(reference.encoded()));
    provider.registerRepresentation(std::string(ClipDragReference::idLinesTypeName), ui::ItemProvider::Visibility::ownProcess,
                                    constant(reference.idLines()));
    return provider;
}

} // namespace tavlo

namespace tavlo {
namespace {

// What a drag keeps from its start until its session begins, all handed on to the session.
struct ClipDragContext {
    // The order here is the drag's order; the summaries beside it are only looked up by id.
    std::vector<ClipID> ids;
    ClipDragMode mode = ClipDragMode::stored;
    std::unordered_map<ClipID, ClipSummary> summariesByID;
    std::optional<ui::RasterImage> image;
    double imageScale = 2;
    PasteShape shape = PasteShape::original;
    MergeOptions::Separator separator{MergeOptions::Separator::Case::newline};
};

// Expects the drag to have been announced with `beginClipDrag` already. `details` may lack clips
// whose loading brought nothing.
void startSession(const std::shared_ptr<PanelController>& controller, const std::shared_ptr<ui::DragStarter>& starter,
                  const std::unordered_map<ClipID, ClipDetail>& details, ClipDragContext start)
{
    // While the application is locked the drag carries the references alone: no path, no preview text.
    std::vector<ClipDragPlan::Entry> entries = isAppLocked(*controller->app)
        ? std::vector<ClipDragPlan::Entry>{}
        : ClipDragPlan::entries(start.ids, start.mode, start.summariesByID, details);
    const std::optional<std::string> name = ClipDragPlan::suggestedName(
        entries, start.ids.size(), controller->platform().time->now().milliseconds, currentTimeZoneIdentifier());
    // The session takes the ids as well as the entries, since under the lock the entries are empty
    // and the ids are all it has.
    auto session = std::make_shared<ClipDragSession>(controller, std::move(entries), start.ids);
    if (name)
        session->content()->setPublic(std::string(ClipDragPlan::suggestedNameMIME), *name);
    // The loader may run late in the drag, so it holds the application weakly and takes its own
    // copies of the shape and separator.
    const std::weak_ptr<AppModel> app = controller->app;
    session->startLoading(controller->platform().main, [app, shape = start.shape, separator = start.separator](ClipDragPlan::Entry entry) {
        return loadClipDragData(app, shape, separator, std::move(entry));
    });
    // Set before the drag is handed over, so the flag already stands when `beginDrag` runs.
    controller->dragState->desktopDragStarted = true;
    // The drag keeps its session alive until it ends.
    starter->beginDrag(ui::DragRequest{
        .content = session->content(), .image = std::move(start.image), .imageScale = start.imageScale, .ended = [session](bool) {
            session->ended();
        }});
}

// Parameters are taken by value because the coroutine outlives the call that spawned it.
Task<void> loadThenStart(std::weak_ptr<PanelController> weak, std::shared_ptr<ui::DragStarter> starter, std::function<bool()> isButtonDown,
                         ClipDragContext start)
{
    std::shared_ptr<PanelController> controller = weak.lock();
    if (!controller)
        co_return;
    const std::vector<ClipID> ids = start.ids;
    // The strong reference is dropped here and again before each wait, so this coroutine does not
    // keep a closed panel's controller alive. It is locked anew for each clip, and the drag is
    // abandoned once the controller is gone.
    controller.reset();
    for (const ClipID& id : ids) {
        controller = weak.lock();
        if (!controller)
            co_return;
        Task<void> load = controller->loadDetail(id);
        controller.reset();
        co_await std::move(load);
    }
    controller = weak.lock();
    // Much can change during the loads: the drag may have ended, another may have begun with other
    // clips, or the button may have been released. In each case nothing starts. A missing
    // `isButtonDown` counts as released.
    if (!controller || controller->dragState->clips.get() != ids || !isButtonDown || !isButtonDown())
        co_return;
    startSession(controller, starter, controller->details.copiesOf(ids), std::move(start));
}

} // namespace

ClipDragPreview ClipChrome::dragPreview(ui::EventModifiers held) const
{
    const std::vector<ClipID> ids = dragClipIDs();
    const PanelModel& panel = *controller->app->panel;
    ClipDragPreview preview;
    panel.results.read([&](const std::vector<ClipSummary>& results) {
        // Looping over the ids rather than the results keeps the preview in drag order; clips no
        // longer listed are left out.
        for (const ClipID& id : ids) {
            if (const auto row = std::ranges::find(results, id, &ClipSummary::id); row != results.end())
                preview.clips.push_back(*row);
        }
    });
    // Only details already held are used. Nothing is loaded here, since the image is needed
    // straight away.
    for (const ClipSummary& shown : preview.clips) {
        if (std::optional<ClipDetail> detail = controller->details.get(shown.id))
            preview.details.emplace(shown.id, std::move(*detail));
    }
    const Locale locale = controller->locale();
    // Tests the modifiers in the same order as `itemProvider`, so Shift with several clips wins
    // over Alt.
    if (held.contains(ui::EventModifiers::shift) && ids.size() > 1)
        preview.badge = PanelUIStrings::dragMerged(locale);
    else if (held.contains(ui::EventModifiers::alt))
        preview.badge = shapeName(panel.shapes().resolve(clip).shape, locale);
    return preview;
}

void ClipChrome::beginDrag(const DragWindow& window, ui::EventModifiers held) const
{
    // Clips still recorded in the drag state mean a drag is under way, and a second one must not
    // replace it.
    if (!controller->dragState->clips.get().empty() || !window.starter)
        return;
    ClipDragContext start;
    start.ids = dragClipIDs();
    start.mode = ClipDragPlan::mode(held, start.ids.size());
    const PanelModel& panel = *controller->app->panel;
    // One pass over the results is enough, as the map needs no order.
    panel.results.read([&](const std::vector<ClipSummary>& results) {
        for (const ClipSummary& summary : results) {
            if (std::ranges::find(start.ids, summary.id) != start.ids.end())
                start.summariesByID.try_emplace(summary.id, summary);
        }
    });
    // A window without a renderer still drags, only without an image.
    if (window.render)
        start.image = window.render(dragPreview(held));
    start.imageScale = window.scale;
    // Resolved for every drag, whatever keys are held; the mode is what carries the modifiers on
    // to the entries.
    start.shape = panel.shapes().resolve(clip).shape;
    if (const std::shared_ptr<Preferences>& preferences = controller->app->preferences)
        start.separator = preferences->mergeSeparator.get().separator();
    // Has to precede the spawned load, which gives up unless the drag state holds these same ids.
    controller->beginClipDrag(start.ids);

    // One missing detail is enough to send the whole drag through the loading path.
    const bool loaded = std::ranges::all_of(start.ids, [&](const ClipID& id) { return controller->details.contains(id); });
    if (loaded) {
        startSession(controller, window.starter, controller->details.copiesOf(start.ids), std::move(start));
        return;
    }
    // The controller is passed on as a weak reference, and the details are copied only once the
    // loads are done.
    spawnDetached(controller->platform().main, loadThenStart(controller, window.starter, window.isButtonDown, std::move(start)));
}

} // namespace tavlo
