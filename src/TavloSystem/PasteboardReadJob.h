// One pasteboard read: its policy, what it has gathered, and its outcome, decided exactly once.
// A measuring job gathers only the sizes of the representations and ends with a measurement;
// its time-out carries a snapshot without items.
//
// The outcome is decided by whoever comes first: the read procedure (a snapshot, or a change
// during the read), the time-out, a newer read superseding this one while it waited, or the
// caller's cancellation. finish() is the one place that decides; later attempts change nothing.
// A caller is resumed exactly once, also when the outcome was decided before it attached.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloSystem/AnnouncedChange.h"
#include "TavloSystem/NoticeReadPlan.h"
#include "TavloSystem/PasteboardMeasurement.h"
#include "TavloSystem/ReadPolicy.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

// How the read of an announced change goes, as NoticeReadPlan's readingOf decided it when the
// change was announced.
struct AnnouncedReadRules {
    NoticeReading reading = NoticeReading::typesWithText;
};

class PasteboardReadJob : public std::enable_shared_from_this<PasteboardReadJob> {
public:
    using Outcome = std::variant<PasteboardSnapshot, PasteboardMeasurement, std::exception_ptr>;
    enum class Purpose { read, measure };
    using Continuation = std::function<void(Outcome)>;
    // The declared types to leave unread besides the policy's skip set, decided once the types
    // are listed.
    using SkipPlanner = std::function<std::set<std::string>(const std::set<std::string>& declared)>;
    using AnnouncedRules = AnnouncedReadRules;

    // Make jobs with std::make_shared: an armed time-out holds the job weakly. Time-outs are
    // scheduled on `clock`, which must outlive the job's timers.
    // A job for an announced change reads that change only, from the owner that made it, and
    // nothing at all when its rules do not read the change.
    PasteboardReadJob(ReadPolicy policy, ContinuousClock& clock, Purpose purpose = Purpose::read, SkipPlanner skipPlanner = {},
                      std::optional<AnnouncedChange> announced = std::nullopt, AnnouncedRules announcedRules = {});
    PasteboardReadJob(const PasteboardReadJob&) = delete;
    PasteboardReadJob& operator=(const PasteboardReadJob&) = delete;

    const ReadPolicy& policy() const { return policy_; }
    bool measures() const { return purpose_ == Purpose::measure; }
    const std::optional<AnnouncedChange>& announced() const { return announced_; }
    // What the announced change may be asked for.
    NoticeReading readingOfAnnouncedChange() const;
    // The types of these items that are not read: the policy's skip set and the planner's.
    std::set<std::string> skipTypes(const std::vector<std::vector<std::string>>& itemTypes) const;

    // Stores the waiting caller, or resumes it at once with an outcome decided earlier.
    void attach(Continuation continuation);
    // Decides the outcome; false when it was already decided.
    bool finish(Outcome outcome);
    bool isFinished() const;

    // Makes room for the `itemCount` items listed, so that a copy of a large folder's files does
    // not grow them by doubling past twice its files.
    void begin(std::int64_t changeCount, std::vector<std::string> declaredTypes, std::size_t itemCount = 0);
    void appendItem();
    // Adds to the last item; does nothing once the job is finished or before any item.
    void appendRepresentation(std::string type, SharedBytes data);
    // The same for a measuring job: the size in place of the data.
    void appendRepresentationSize(std::string type, std::int64_t byteCount);
    // Finishes the job with the snapshot (or measurement) gathered so far.
    void complete();

    // Starts a fresh time-out window; an earlier one becomes void.
    void armTimeout();
    // The armed time-out of `stage` ran out.
    void timeoutFired(std::uint64_t stage);
    // Decides the time-out now: for a platform wait that ran out by itself before the timer.
    void timeOutNow();

private:
    struct State {
        Continuation continuation;
        std::optional<Outcome> earlyOutcome;
        bool finished = false;
        std::uint64_t stage = 0;
        std::int64_t changeCount = 0;
        std::vector<std::string> declaredTypes;
        std::vector<PasteboardItemSnapshot> items;
        std::vector<std::vector<RepresentationSize>> sizes; // of a measuring job, per item
        std::optional<ContinuousClock::TimerID> timer;
    };

    // What deciding the outcome leaves to do once the state is unlocked.
    struct Decision {
        std::optional<ContinuousClock::TimerID> timer;
        Continuation continuation;
    };
    // Marks the job finished; with no caller attached yet, keeps `outcome` for it.
    static Decision decide(State& state, Outcome& outcome);
    void deliver(Decision decision, Outcome outcome);

    // Finishes with readTimedOut when `stage` is still current (any stage when none is given).
    void expire(std::optional<std::uint64_t> stage);

    const ReadPolicy policy_;
    const Purpose purpose_;
    const SkipPlanner skipPlanner_;
    const std::optional<AnnouncedChange> announced_;
    const AnnouncedRules announcedRules_;
    ContinuousClock& clock_;
    Locked<State> state_;
};

} // namespace tavlo
