// Peek mode's tiles, highlight and the paste on release; the paste itself is the panel's.
#include "TavloAppCore/PeekModel.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

PeekModel::PeekModel(Links links, std::vector<ClipSummary> initialTiles, bool active, std::int64_t initialHighlight)
    : panel(std::move(links.panel)), preferences(std::move(links.preferences))
{
    // The highlight is stored unchecked against the tiles; highlightedClip() returns none when it
    // lies outside them.
    tiles.set(std::move(initialTiles));
    isActive.set(active);
    highlighted.set(initialHighlight);
}

void PeekModel::start()
{
    // A locked application must end here, before the panel's clips are read. The old tiles are
    // cleared as well, since they would otherwise outlast the peek and stay readable.
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    if (panelModel) {
        const std::shared_ptr<AppLockModel> lock = panelModel->appLock.lock();
        if (lock && lock->isLockedNow()) {
            isActive.set(false);
            tiles.set({});
            return;
        }
    }
    // A stored count below zero shows no tiles rather than failing.
    const std::int64_t count = std::max<std::int64_t>(preferences ? preferences->peekTileCount.get() : defaultTileCount, 0);
    // Without a panel the current tiles are filtered again, so a strip standing alone keeps its
    // own clips.
    const std::vector<ClipSummary> source = panelModel ? panelModel->warm() : tiles.get();
    std::vector<ClipSummary> eligible;
    for (const ClipSummary& clip : source) {
        // The limit counts eligible clips, not clips looked at, so skipped sensitive ones leave no
        // gap. It is tested before adding, so a count of 0 gives no tiles.
        if (static_cast<std::int64_t>(eligible.size()) == count)
            break;
        if (clip.sensitivity == Sensitivity::none)
            eligible.push_back(clip);
    }
    // Missing preferences count as starting at the second clip. With one eligible clip the start
    // falls back to 0; with clips ordinary, sensitive, ordinary there are two tiles, and start 1
    // is the third clip of the source.
    const bool startsAtSecond = !preferences || preferences->peekStart.get() == PeekStart::secondClip;
    const std::int64_t start = startsAtSecond && eligible.size() >= 2 ? 1 : 0;
    // Taken before the move below, which leaves `eligible` without dependable contents.
    const bool any = !eligible.empty();
    tiles.set(std::move(eligible));
    highlighted.set(start);
    pastesPlainText.set(false);
    isActive.set(any);
    // Has to come after the tiles and the highlight are set, because it looks up the clip through
    // both.
    focusHighlightedInPanel();
}

void PeekModel::highlightNext()
{
    const auto count = static_cast<std::int64_t>(tiles.get().size());
    if (count == 0)
        return;
    // Stops at the last tile without wrapping: with 3 tiles, index 2 stays 2. The empty case has
    // returned above, as count - 1 would then be -1.
    highlighted.set(std::min(highlighted.get() + 1, count - 1));
    focusHighlightedInPanel();
}

void PeekModel::highlightPrevious()
{
    // Needs no test for an empty strip: 0 - 1 is raised back to 0, and the focus step finds no
    // clip.
    highlighted.set(std::max<std::int64_t>(highlighted.get() - 1, 0));
    focusHighlightedInPanel();
}

std::optional<ClipSummary> PeekModel::highlightedClip() const
{
    const std::vector<ClipSummary>& shown = tiles.get();
    const std::int64_t index = highlighted.get();
    // The bounds are checked on each read because tiles and highlight are separate observables,
    // and an empty strip still has highlight 0.
    if (index < 0 || index >= static_cast<std::int64_t>(shown.size()))
        return std::nullopt;
    return shown[static_cast<std::size_t>(index)];
}

std::optional<ShapeResolution> PeekModel::tileShape() const
{
    const std::optional<ClipSummary> clip = highlightedClip();
    if (!clip)
        return std::nullopt;
    // The plain text request outranks the panel's resolution, so this answer is given even without
    // a panel.
    if (pastesPlainText.get()) {
        // Built in place: g++ 12 warns wrongly about a converted temporary here.
        std::optional<ShapeResolution> plain;
        plain.emplace(ShapeResolution{PasteShape::plainText, ShapeResolution::Reason::chosen(), std::nullopt});
        return plain;
    }
    if (const std::shared_ptr<PanelModel> panelModel = panel.lock())
        return panelModel->shapes().resolve(*clip);
    return std::nullopt;
}

Task<void> PeekModel::pasteHighlighted()
{
    const std::optional<ClipSummary> clip = highlightedClip();
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    // The tiles outlast a peek, so a clip alone does not prove that one is running; isActive must
    // be tested too.
    if (!isActive.get() || !clip || !panelModel) {
        reset();
        co_return;
    }
    // Read before reset(), which clears the flag; afterwards the choice of plain text would be
    // lost.
    const bool plain = pastesPlainText.get();
    const ShapeResolution resolution = panelModel->shapes().resolve(*clip);
    const PasteShape shape = resolution.shape;
    // Peek mode is over before the paste begins, so a new peek may start while it runs.
    reset();
    ClipAction action = plain ? ClipAction::simple(ClipAction::Simple::pastePlain) : ClipAction::paste(shape);
    // The clip is named explicitly, so a new peek that moves the panel's focus during the paste
    // cannot change what is pasted. The local `panelModel` keeps the panel alive across the await.
    std::optional<std::vector<ClipID>> targets = std::vector<ClipID>{clip->id};
    // The panel reports a failure itself.
    const ActionResult result = co_await panelModel->perform(std::move(action), std::move(targets));
    (void)result;
}

Task<void> PeekModel::cycleShape(bool forward)
{
    // The focus moves to the highlighted tile first, so that the shape change applies to that clip
    // and not to one focused earlier.
    focusHighlightedInPanel();
    if (const std::shared_ptr<PanelModel> panelModel = panel.lock())
        co_await panelModel->shapes().next(forward);
}

void PeekModel::selectInPanel()
{
    // Copied out before peek mode ends, so the handover does not depend on state changed
    // afterwards.
    const std::optional<ClipSummary> clip = highlightedClip();
    reset();
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    if (clip && panelModel)
        panelModel->focusClip(clip->id);
}

void PeekModel::cancel()
{
    reset();
    if (const std::shared_ptr<PanelModel> panelModel = panel.lock())
        panelModel->close(PanelCloseReason::escape);
}

void PeekModel::reset()
{
    // Tiles and highlight are left as they are; the plain text flag is cleared so it does not
    // carry over into the next peek.
    isActive.set(false);
    pastesPlainText.set(false);
}

void PeekModel::focusHighlightedInPanel()
{
    const std::optional<ClipSummary> clip = highlightedClip();
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    if (!clip || !panelModel)
        return;
    const std::vector<ClipSummary> rows = panelModel->results.get();
    // A tile may be absent from the panel's present results. The focus then stays where it was
    // rather than pointing at a row that is not listed.
    if (std::ranges::any_of(rows, [&](const ClipSummary& row) { return row.id == clip->id; }))
        panelModel->setFocused(clip->id);
}

} // namespace tavlo
