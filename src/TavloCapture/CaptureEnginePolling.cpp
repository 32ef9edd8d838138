// The capture engine's poll: the timer's interval, one polling pass, what one new change goes
// through before it is admitted (own writes, missing access, types not there yet, markers, the
// capture policy), and the one pasteboard reader the later steps use.
//
// The order of the checks of a change matters: an own write is never counted as missed, a copy
// without access never reaches the policy, and a transient copy is recorded as such even while
// capture is paused.
#include "TavloCapture/CaptureEngine.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloCapture/CaptureFailure.h"
#include "TavloCapture/MarkerTypes.h"
#include "TavloDomain/PasswordManagers.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/PasteboardError.h"

#include <tuple>

namespace tavlo {

void CaptureEngine::scheduleNextPoll()
{
    if (!isStarted_ || !suspensions_.empty()) {
        planNoticeReads(false);
        scheduler_->suspend();
        return;
    }
    planNoticeReads(readsUnder(access_));
    const PollCadence& cadence = configuration_.cadence;
    const Duration interval = access_ == PasteboardAccessState::denied
        ? deniedInterval
        : cadence.interval(services_.activity->idleSeconds(), services_.activity->isLowPowerModeEnabled());
    scheduler_->schedule(interval, cadence.leeway(interval));
}

// Changes are read on notice only while the engine polls and may read: never while stopped,
// suspended or without access. The rules are those a change read now would get; they are sent
// again after each change of them. The policy is asked at each notice, before the owner is: a
// copy it would refuse (paused, incognito, an excluded owner) is not read on notice, and its
// change is handled as one without a notice read, which reads nothing before the policy decides.
// Nor is the content of a copy whose types refuse it: all its types are left unread. A concealed
// copy is known by its types only, and the owner of a burst's copy may be gone one round trip
// later, so the text is asked with the types of any copy the policy would keep, and let go of
// unread once the types say it is concealed and not to be kept; only a known password manager,
// whose copies are secrets more often than not, is asked for its types alone while concealed
// copies are kept for no time.
void CaptureEngine::planNoticeReads(bool polling)
{
    if (!polling) {
        if (std::exchange(readsOnNotice_, false))
            services_.pasteboard->readOnNotice(std::nullopt);
        return;
    }
    if (readsOnNotice_ && !noticeRulesChanged_)
        return;
    readsOnNotice_ = true;
    noticeRulesChanged_ = false;
    CaptureConfiguration working = configuration_;
    working.textOnly = working.textOnly || isLowOnDisk_;
    ReadPolicy policy = working.readPolicy;
    const bool readsConcealed = working.keepConcealedInMemory > Duration::zero();
    auto skipTypes = [working = std::move(working)](const std::set<std::string>& declared) {
        return readsContentOf(declared, working) ? working.skipTypes(declared) : declared;
    };
    // Held by the pasteboard, so weakly: the plan must not keep the pasteboard alive itself.
    auto readingOf = [pasteboard = std::weak_ptr(services_.pasteboard), frontmost = std::weak_ptr(services_.frontmost),
                      policy = std::weak_ptr(services_.policy), readsConcealed, credits = announcedCredits_](std::int64_t changeCount) {
        const auto [board, tracker, judge] = std::tuple(pasteboard.lock(), frontmost.lock(), policy.lock());
        if (!board || !tracker || !judge)
            return NoticeReading::nothing;
        // The owner is looked up once, for the policy, the password managers and the clip alike.
        std::optional<std::optional<AppIdentity>> owner;
        const auto credited = [&] {
            if (!owner) {
                owner = syncWait(creditedApplication(*board, *tracker, changeCount));
                credits->remember(changeCount, *owner);
            }
            return *owner;
        };
        // Both answer from what they hold, without waiting on anything.
        if (!judge->wouldCapture(credited))
            return NoticeReading::nothing;
        if (readsConcealed)
            return NoticeReading::typesWithText;
        const std::optional<AppIdentity> app = credited();
        return app && PasswordManagers::includes(app->bundleID) ? NoticeReading::types : NoticeReading::typesWithText;
    };
    services_.pasteboard->readOnNotice(NoticeReadPlan{std::move(policy), std::move(skipTypes), std::move(readingOf)});
}

// Copies of a burst whose owners were replaced before their reads on notice got anything; those
// the policy refused were never to be read, so nothing is counted while it refuses every copy.
void CaptureEngine::logMissedCopies(std::int64_t missed) const
{
    if (missed <= 0 || !readsOnNotice_ || !services_.policy->wouldCapture([] { return std::optional<AppIdentity>(); }))
        return;
    Log::logger(Log::Category::capture).notice("Missed {} copies of a burst: each was replaced before it could be read", missed);
}

bool CaptureEngine::readsContentOf(const TypeSet& types, const CaptureConfiguration& working)
{
    if (types.contains(OwnWriteMarker::standard.ownType) || MarkerTypes::isTransient(types))
        return false;
    if (types.contains(std::string(MarkerTypes::concealed)))
        return working.keepConcealedInMemory > Duration::zero();
    return !refusalBeforeReading(types, working, true);
}

Task<void> CaptureEngine::poll(bool refresh)
{
    co_await serial_.schedule();
    if (!isStarted_)
        co_return;
    refreshPending_ = refreshPending_ || refresh;
    // Requests during a pass cost one more loop of that pass, however many there were.
    if (isPolling_) {
        pollPending_ = true;
        co_return;
    }
    isPolling_ = true;
    for (;;) {
        pollPending_ = false;
        purgeExpiredConcealed();
        forgetLastCopyPastItsMergeWindow();
        const bool accessIsFresh =
            !refreshPending_ && accessCheckedAt_ && services_.time->now() < accessCheckedAt_->advancedSaturating(accessFreshness);
        if (!accessIsFresh) {
            refreshPending_ = false;
            co_await refreshAccess();
        }
        if (access_ == PasteboardAccessState::denied)
            break;

        const std::int64_t count = co_await services_.pasteboard->changeCount();
        if (!isStarted_)
            break;
        const Timestamp polledAt = services_.time->now();
        lastPollAt_ = polledAt;
        if (!lastSeenChangeCount_) {
            lastSeenChangeCount_ = count; // only the baseline
        } else if (*lastSeenChangeCount_ != count) {
            const std::int64_t previous = std::exchange(*lastSeenChangeCount_, count);
            lastChangeAt_ = polledAt;
            emptyChange_.reset();
            // Every change of a burst that was read on notice, in order; the newest change is
            // read now when it was not.
            std::vector<NoticedCopy> noticed = co_await services_.pasteboard->noticedCopies(previous, count);
            const bool newestNoticed = !noticed.empty() && noticed.back().snapshot.changeCount == count;
            logMissedCopies(count - previous - static_cast<std::int64_t>(noticed.size()) - (newestNoticed ? 0 : 1));
            for (NoticedCopy& copy : noticed) {
                if (!isStarted_)
                    break;
                const std::int64_t changeCount = copy.snapshot.changeCount;
                co_await handleChange(changeCount, std::move(copy));
            }
            if (!newestNoticed && isStarted_)
                co_await handleChange(count, std::nullopt);
        } else if (emptyChange_ && emptyChange_->changeCount == count) {
            // The copy's data may have arrived since its types came back empty.
            if (services_.time->now() < emptyChange_->until)
                co_await handleChange(count, std::nullopt);
            else
                emptyChange_.reset();
        }
        if (!pollPending_ || !isStarted_)
            break;
    }
    isPolling_ = false;
    scheduleNextPoll();
    passEnded_.publish(true);
}

void CaptureEngine::forgetLastCopyPastItsMergeWindow()
{
    // Past its window the last copy can neither take a repeated copy nor give way to a grown
    // selection, and its text (all of a large copy) would be held until the next copy.
    if (lastInsertedCopy_ && services_.time->now() > lastInsertedCopy_->at.advancedSaturating(mergeWindow))
        lastInsertedCopy_.reset();
}

Task<void> CaptureEngine::handleChange(std::int64_t changeCount, std::optional<NoticedCopy> noticed)
{
    // Silent, even without access: the program's own paste is no copy of the user's.
    if (services_.ownWrites->matches(changeCount))
        co_return;

    if (!readsUnder(access_)) {
        ++missed_.count;
        const DetectedPatterns patterns = co_await services_.pasteboard->detectedPatterns();
        missed_.patterns = patterns;
        co_return;
    }

    // An X selection is one item; the types a notice read listed are that item's.
    ItemTypes itemTypes;
    if (noticed)
        itemTypes.push_back(noticed->snapshot.declaredTypes);
    else
        itemTypes = co_await services_.pasteboard->declaredTypes();
    TypeSet types;
    for (const std::vector<std::string>& item : itemTypes)
        types.insert(item.begin(), item.end());
    if (types.empty()) {
        if (!emptyChange_ || emptyChange_->changeCount != changeCount)
            emptyChange_ = EmptyChange{changeCount, services_.time->now().advancedSaturating(emptyChangeWindow)};
        co_return;
    }
    emptyChange_.reset();

    // Our own write whose count the paste service had not recorded yet when its notice woke the
    // poll: the marker on the items tells.
    if (types.contains(OwnWriteMarker::standard.ownType))
        co_return;

    Task<std::optional<AppIdentity>> crediting = creditedChange(changeCount);
    const std::optional<AppIdentity> app = co_await crediting;
    const Timestamp now = services_.time->now();
    if (MarkerTypes::isTransient(types)) {
        Task<void> refusal = refuse(LedgerEntry::Kind::skippedTransient, now, app, std::nullopt);
        co_await refusal;
        co_return;
    }

    Task<CaptureDecision> deciding = services_.policy->decide(app, now);
    const CaptureDecision decision = co_await deciding;
    if (const std::optional<LedgerEntry::Kind> skip = decision.skipKind()) {
        Task<void> refusal = refuse(*skip, now, app, std::nullopt);
        co_await refusal;
        co_return;
    }

    if (types.contains(std::string(MarkerTypes::concealed))) {
        Task<void> handling = handleConcealed(types, app, now, std::move(noticed));
        co_await handling;
        co_return;
    }
    Task<std::optional<IngestResult>> capturing = captureChange(itemTypes, types, app, now, true, false, std::move(noticed));
    co_await capturing;
}

// Whatever window is in front says nothing of a copy made by a program without one (xclip, a
// script, a tool run from a terminal): on X11 the selection's owner tells who made it.
Task<std::optional<AppIdentity>> CaptureEngine::creditedApplication(PasteboardAccessing& pasteboard, FrontmostAppTracking& frontmost,
                                                                    std::int64_t changeCount)
{
    const std::optional<std::uint32_t> owner = co_await pasteboard.ownerWindow(changeCount);
    if (!owner) {
        std::optional<AppIdentity> front = co_await frontmost.current();
        co_return front;
    }
    std::optional<AppIdentity> owning = co_await frontmost.applicationOwning(*owner);
    co_return owning;
}

Task<std::optional<AppIdentity>> CaptureEngine::creditedChange(std::int64_t changeCount)
{
    if (std::optional<std::optional<AppIdentity>> announced = announcedCredits_->creditOf(changeCount))
        co_return *announced;
    std::optional<AppIdentity> owning = co_await creditedApplication(*services_.pasteboard, *services_.frontmost, changeCount);
    co_return owning;
}

Task<std::optional<PasteboardSnapshot>> CaptureEngine::readSnapshot(TypeSet types, TypeSet skipping, std::optional<ReadPolicy> policy,
                                                                    std::optional<std::string> appBundleID, Timestamp at,
                                                                    std::optional<NoticedCopy> noticed)
{
    std::optional<PasteboardSnapshot> partial;
    bool timedOut = false;
    if (noticed) {
        // Read under the rules of the moment of the notice; the rules of now decide.
        for (PasteboardItemSnapshot& item : noticed->snapshot.items)
            std::erase_if(item.representations,
                          [&](const PasteboardRepresentation& representation) { return skipping.contains(representation.type); });
        if (!noticed->timedOut)
            co_return std::move(noticed->snapshot);
        timedOut = true;
        partial = std::move(noticed->snapshot);
    }

    std::optional<std::string> failure;
    // A read on notice that gave up is recorded as a read of now would be, without reading again.
    if (!timedOut) {
        ReadPolicy readPolicy = policy.value_or(configuration_.readPolicy);
        readPolicy.skipTypes = std::move(skipping);
        if (types.contains(std::string(MarkerTypes::remoteClipboard)) && readPolicy.timeout < remoteReadTimeout)
            readPolicy.timeout = remoteReadTimeout;

        try {
            SignpostInterval interval = Log::signposter(Log::Category::capture).beginInterval("CaptureRead");
            Task<PasteboardSnapshot> reading = services_.pasteboard->read(std::move(readPolicy));
            PasteboardSnapshot snapshot = co_await reading;
            co_return snapshot;
        } catch (const PasteboardError& error) {
            switch (error.errorCase()) {
            case PasteboardError::Case::readTimedOut:
                timedOut = true;
                partial = error.partial();
                break;
            case PasteboardError::Case::changedDuringRead:
            case PasteboardError::Case::superseded:
                break; // a newer change is handled by the next pass
            case PasteboardError::Case::writeFailed:
                failure = error.what();
                break;
            }
        } catch (const CancellationError&) {
        } catch (...) {
            failure = CaptureFailure::describeCurrent();
        }
    }

    if (timedOut) {
        Task<void> recording =
            services_.ledger->append(LedgerEntry{LedgerEntry::Kind::readTimedOut, at, std::nullopt, std::move(appBundleID), std::nullopt});
        co_await recording;
        if (partial && SnapshotContent(*partial).hasData)
            co_return partial;
        co_return std::nullopt;
    }
    if (failure) {
        logger_.error("Pasteboard read failed: {}", publicValue(*failure));
        // The failure may come from access that was withdrawn.
        co_await refreshAccess();
    }
    co_return std::nullopt;
}

} // namespace tavlo
