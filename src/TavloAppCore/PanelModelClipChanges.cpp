// The panel model's side of the clip store's changes: the warm list, the clips held back while the
// user looks at the panel, the visible rows, and the one-time code offered apart until it expires.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloDomain/ClipStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>

namespace tavlo {

namespace {

// Applies each store change to the model's in-memory lists, then to the rows on screen. New and
// lifted clips share one path, which either shows them, or counts them as pending until
// showNewClips is called. One-time codes stay out of the warm list: they go to a separate offer
// with a timer that withdraws the offer and then deletes the clip. A reset reloads the list from
// the store, and warmRevision rises whenever the warm list may have changed.
template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace

void PanelModel::handleClipChanges(const ClipChange& change)
{
    // Shared by inserted and lifted clips. A one-time code returns early, so it reaches neither
    // the warm list nor the count of new clips; offering it replaces the previous code and
    // restarts the timer.
    const auto arrived = [this](const ClipSummary& summary) {
        if (summary.sensitivity == Sensitivity::oneTimeCode) {
            oneTimeCode.set(summary);
            scheduleCodeExpiry();
            return;
        }
        // A lifted clip is already in the list, so its old entry goes first; otherwise the same id
        // would stand there twice.
        std::erase_if(warm_, [&](const ClipSummary& clip) { return clip.id == summary.id; });
        warm_.insert(warm_.begin(), summary);
        // The newest clip is in front, so the cut drops the oldest. From then on the list no
        // longer holds all clips, which the flag records.
        if (warm_.size() > warmLimit) {
            warm_.erase(warm_.begin() + warmLimit, warm_.end());
            warmIsComplete_ = false;
        }
        replaceVisibleResult(summary);
        if (phase.get() != Phase::visible || source_ != ResultSource::warm)
            return;
        // A panel kept open without keyboard focus is not being worked in, so its rows may move at
        // once. With focus, the rows stay put and the clip is only counted.
        if (keepOpen.get() && !isKey.get()) {
            showWarmResults();
            return;
        }
        // A set of ids, so a clip that is lifted twice while the panel is open counts once.
        pendingNewIDs_.insert(summary.id);
        newClipCount.set(static_cast<std::int64_t>(pendingNewIDs_.size()));
    };
    std::visit(Overloaded{
                   [&](const ClipChange::Inserted& inserted) { arrived(inserted.summary); },
                   [&](const ClipChange::Lifted& lifted) { arrived(lifted.summary); },
                   [&](const ClipChange::Updated& updated) {
                       const ClipSummary& summary = updated.summary;
                       // An updated code refreshes the offer only if it is the one on offer; the
                       // return keeps it out of the warm list.
                       if (summary.sensitivity == Sensitivity::oneTimeCode) {
                           if (const auto code = oneTimeCode.get(); code && code->id == summary.id)
                               oneTimeCode.set(summary);
                           return;
                       }
                       if (auto found = std::ranges::find(warm_, summary.id, &ClipSummary::id); found != warm_.end())
                           *found = summary;
                       replaceVisibleResult(summary);
                       if (isPinnedSectionStale(summary))
                           loadPinnedSection();
                   },
                   [&](const ClipChange::Deleted& deleted) {
                       const std::unordered_set<ClipID> gone(deleted.clips.begin(), deleted.clips.end());
                       if (const auto code = oneTimeCode.get(); code && gone.contains(code->id))
                           oneTimeCode.set(std::nullopt);
                       const auto isGone = [&](const ClipSummary& clip) { return gone.contains(clip.id); };
                       std::erase_if(warm_, isGone);
                       std::erase_if(pinnedSectionClips_, isGone);
                       // Deleted clips must leave the pending set too, or the count would announce
                       // clips that can no longer be shown: three pending with one deleted gives
                       // two.
                       for (const ClipID& clip : gone)
                           pendingNewIDs_.erase(clip);
                       newClipCount.set(static_cast<std::int64_t>(pendingNewIDs_.size()));
                       refreshVisible(gone);
                   },
                   [&](const ClipChange::Reset&) { spawnDetached(main_, reloadAfterReset(weak_from_this(), services_.clips)); },
               },
               change.change);
    warmRevision.set(warmRevision.get() + 1);
}

// The model is reached through the weak pointer, and only after the read, so a slow store does not
// keep a closed panel's model alive. On failure nothing has been touched yet.
Task<void> PanelModel::reloadAfterReset(std::weak_ptr<PanelModel> weak, std::shared_ptr<ClipStore> clips)
{
    std::vector<ClipSummary> recent;
    try {
        recent = co_await clips->recentSummaries(static_cast<std::int64_t>(warmLimit));
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reloading the recent clips after a reset failed; the old list stays");
        co_return;
    }
    auto self = weak.lock();
    if (!self)
        co_return;
    self->setWarm(recent);
    // A visible panel keeps the rows under the user's eyes until it next rebuilds them.
    if (self->phase.get() != Phase::visible && self->source_ == ResultSource::warm)
        self->showWarmResults();
    self->loadPinnedSection();
}

Duration PanelModel::oneTimeCodeLifetime() const
{
    return duration(preferences_->oneTimeCodeLifetime.get());
}

// The clip's own expiry wins; otherwise the lifetime from the settings is counted from the last
// use. No value means the code does not expire by itself.
std::optional<Timestamp> PanelModel::codeExpiry(const ClipSummary& code) const
{
    if (code.expiresAt)
        return code.expiresAt;
    if (!preferences_)
        return std::nullopt;
    return code.lastUsedAt.advancedSaturating(oneTimeCodeLifetime());
}

// Offers the first code in the list that has not expired, then rebuilds the warm list from the
// clips that are not codes. The timer is set after the offer, because it reads the offer.
void PanelModel::setWarm(const std::vector<ClipSummary>& recent)
{
    const Timestamp now = services_.time->now();
    std::optional<ClipSummary> offer;
    for (const ClipSummary& clip : recent) {
        if (clip.sensitivity != Sensitivity::oneTimeCode)
            continue;
        // Without a settings store a code with no expiry of its own is offered untimed.
        const auto expiry = codeExpiry(clip);
        if (!expiry || now < *expiry) {
            offer = clip;
            break;
        }
    }
    oneTimeCode.set(offer);

    warm_.clear();
    for (const ClipSummary& clip : recent) {
        if (clip.sensitivity == Sensitivity::oneTimeCode)
            continue;
        if (warm_.size() == warmLimit)
            break;
        warm_.push_back(clip);
    }
    // Compared with what the store returned, not with warm_: a full answer containing one code
    // leaves warm_ one short, yet the store may hold more clips.
    warmIsComplete_ = recent.size() < warmLimit;
    scheduleCodeExpiry();
    warmRevision.set(warmRevision.get() + 1);
}

// Hidden clips remain in warm_ and are filtered out here, so showing them again needs no read from
// the store.
std::vector<ClipSummary> PanelModel::visibleWarm() const
{
    if (hiddenIDs_.empty())
        return warm_;
    std::vector<ClipSummary> visible;
    visible.reserve(warm_.size());
    for (const ClipSummary& clip : warm_) {
        if (!hiddenIDs_.contains(clip.id))
            visible.push_back(clip);
    }
    return visible;
}

// At most one timer counts: the old one is cancelled first, even when there is no code left to
// time.
void PanelModel::scheduleCodeExpiry()
{
    codeExpiryTask_.cancel();
    const auto code = oneTimeCode.get();
    if (!code)
        return;
    const auto expiry = codeExpiry(*code);
    if (!expiry)
        return;
    // An expiry already past becomes a wait of zero rather than a negative one: expiry 5000 at
    // time 3500 waits 1500 ms, at time 6000 it waits 0.
    const std::int64_t remaining = std::max<std::int64_t>(0, expiry->milliseconds - services_.time->now().milliseconds);
    codeExpiryTask_ = spawn(main_, expireCodeLater(weak_from_this(), &clock_, *code, services_.clips, Duration::milliseconds(remaining)));
}

Task<void> PanelModel::expireCodeLater(std::weak_ptr<PanelModel> weak, ContinuousClock* clock, ClipSummary code,
                                       std::shared_ptr<ClipStore> clips, Duration remaining)
{
    co_await clock->sleep(remaining);
    // A timer replaced during its sleep must stop here, before it withdraws or deletes anything.
    const bool cancelled = co_await isCancelled();
    if (cancelled)
        co_return;
    {
        auto self = weak.lock();
        if (!self)
            co_return;
        // Another code may have taken the offer during the wait; only the code this timer was
        // started for is withdrawn.
        const auto offered = self->oneTimeCode.get();
        if (!offered || offered->id != code.id)
            co_return;
        self->oneTimeCode.set(std::nullopt);
    }
    // The strong pointer ended with the block above, so the deletion does not hold the model. The
    // store is kept by its own pointer.
    std::vector<ClipID> expired{code.id};
    try {
        co_await clips->delete_(std::move(expired));
    } catch (...) {
        // The code stays withdrawn; the clip stays in the library until the user deletes it.
        logHandledFailure(Log::Category::app, "Deleting an expired one-time code failed; the clip stays in the library");
    }
}

// Replaces the row in place, so order and focus stay as they are. A clip that is not among the
// rows changes nothing.
void PanelModel::replaceVisibleResult(const ClipSummary& summary)
{
    auto rows = currentResults();
    auto found = std::ranges::find(rows, summary.id, &ClipSummary::id);
    if (found == rows.end())
        return;
    *found = summary;
    results.set(std::move(rows));
}

// Takes the given clips out of rows, selection and focus without a new query. If none of them is
// shown, nothing is published.
void PanelModel::refreshVisible(const std::unordered_set<ClipID>& clips)
{
    auto rows = currentResults();
    if (std::ranges::none_of(rows, [&](const ClipSummary& row) { return clips.contains(row.id); }))
        return;
    const auto currentFocus = focused.get();
    std::size_t focusIndex = 0;
    if (currentFocus) {
        if (auto found = std::ranges::find(rows, *currentFocus, &ClipSummary::id); found != rows.end())
            focusIndex = static_cast<std::size_t>(found - rows.begin());
    }
    std::erase_if(rows, [&](const ClipSummary& row) { return clips.contains(row.id); });
    std::optional<ClipID> nextFocus;
    // The index comes from the rows before removal, so focus falls on the row that moves up. With
    // A, B, C and focus on B, removing B gives index 1, now C; removing a focused C gives min(2,
    // 1), so B.
    if (!rows.empty())
        nextFocus = rows[std::min(focusIndex, rows.size() - 1)].id;
    results.set(std::move(rows));

    auto remaining = selection.get();
    std::erase_if(remaining, [&](const ClipID& clip) { return clips.contains(clip); });
    setSelection(std::move(remaining));
    if (currentFocus && clips.contains(*currentFocus))
        setFocused(nextFocus);
}

// Only the board on show needs a new query; changes to other boards leave the rows alone.
void PanelModel::pinboardMembershipChanged(const PinboardID& board)
{
    if (panelScope.get().pinboardID() == board)
        requery();
}

void PanelModel::showNewClips()
{
    // Remembered before the set is cleared, because focus jumps to the top row only if clips were
    // actually waiting. Outside the warm list just the count is reset.
    const bool hadPending = !pendingNewIDs_.empty();
    pendingNewIDs_.clear();
    newClipCount.set(0);
    if (source_ != ResultSource::warm)
        return;
    showWarmResults();
    if (hadPending) {
        setFocused(results.read(
            [](const std::vector<ClipSummary>& rows) { return rows.empty() ? std::nullopt : std::optional<ClipID>(rows.front().id); }));
    }
}

} // namespace tavlo
