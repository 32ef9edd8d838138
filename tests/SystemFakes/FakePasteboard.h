// A pasteboard in memory: copies by "other applications" are simulated with copy(), writes are
// recorded, and every state the desktop pasteboard cannot show (asking for access, detected
// patterns, scripted read errors and time-outs) can be set. Reads keep to the policy's caps as
// the desktop reader does: a representation larger than the per-representation cap, or than the
// room the total cap leaves, is not delivered.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/PasteboardAccessing.h"
#include "TavloSystem/PasteboardError.h"

#include <optional>
#include <utility>
#include <vector>

namespace tavlo::testing {

class FakePasteboard final : public PasteboardAccessing {
public:
    struct Write {
        PasteboardPayload payload;
        OwnWriteMarker marker;
    };

    // Another application copied these items: the change count moves and they are the content.
    void copy(std::vector<PasteboardItemSnapshot> items);
    // The same, announced as the X11 pasteboard announces it: while the engine has set a notice
    // plan that reads the change, the copy is read at once under it and held for noticedCopies(),
    // also when that read times out (marked so, with what it read).
    void copyAnnounced(std::vector<PasteboardItemSnapshot> items);
    // The owner of the current change delivers its content late: the items change, the count not.
    void fillIn(std::vector<PasteboardItemSnapshot> items);
    // The window that owns every change from now on, as an X selection names it; none: the
    // pasteboard cannot tell.
    void setOwnerWindow(std::optional<std::uint32_t> window);
    void setAccessState(PasteboardAccessState state);
    void setDetectedPatterns(DetectedPatterns patterns);
    // The next reads fail with this error (until cleared with none).
    void setReadError(std::optional<PasteboardError> error);
    // The next reads time out after delivering at most this many representations (in item order),
    // failing with readTimedOut and what they read (until cleared with none).
    void setReadTimeout(std::optional<std::size_t> representationsBeforeTimeout);
    // The next writes fail with writeFailed.
    void setRefusesWrites(bool refuses);
    // Types that reads declare beside the content but never deliver, as an X11 owner's older text
    // targets or a representation over the caps would be.
    void setUnreadDeclaredTypes(std::vector<std::string> types);
    // Whether another application has read the content of the last write, as a paste's target
    // does when it handles the keystroke; yes unless set.
    void setWriteTaken(bool taken);

    std::vector<Write> writes() const;
    std::vector<ReadPolicy> readPolicies() const;
    // The type of every representation a read handed out, in order: what the owners were asked
    // for besides their types.
    std::vector<std::string> deliveredTypes() const;
    std::vector<ReadPolicy> measurePolicies() const;
    std::int64_t currentChangeCount() const;
    // How often the change count was asked for.
    int changeCountReads() const;

    Task<std::int64_t> changeCount() override;
    Task<PasteboardAccessState> accessState() override;
    Task<std::vector<std::vector<std::string>>> declaredTypes() override;
    // The content with the policy's skip list applied.
    Task<PasteboardSnapshot> read(ReadPolicy policy) override;
    // The sizes of the content with the policy's skip list applied; fails like read(), and times
    // out with nothing while reads time out.
    Task<PasteboardMeasurement> measure(ReadPolicy policy) override;
    // Replaces the content with the payload, each item carrying the marker's types.
    Task<std::int64_t> write(PasteboardPayload payload, OwnWriteMarker marker) override;
    Task<DetectedPatterns> detectedPatterns() override;
    Task<bool> ownWriteWasTaken() override;
    void readOnNotice(std::optional<NoticeReadPlan> plan) override;
    Task<std::vector<NoticedCopy>> noticedCopies(std::int64_t after, std::int64_t through) override;
    Task<std::optional<std::uint32_t>> ownerWindow(std::int64_t changeCount) override;

private:
    struct State {
        std::int64_t changeCount = 0;
        int changeCountReads = 0;
        std::vector<PasteboardItemSnapshot> items;
        PasteboardAccessState accessState = PasteboardAccessState::allowed;
        DetectedPatterns patterns;
        std::optional<PasteboardError> readError;
        std::optional<std::size_t> readTimeout;
        bool refusesWrites = false;
        std::vector<Write> writes;
        std::vector<ReadPolicy> readPolicies;
        std::vector<std::string> deliveredTypes;
        std::vector<ReadPolicy> measurePolicies;
        std::vector<std::string> unreadDeclaredTypes;
        bool writeTaken = true;
        std::optional<std::uint32_t> ownerWindow;
        std::optional<NoticeReadPlan> noticePlan;
        std::vector<NoticedCopy> noticed;
    };

    Locked<State> state_;
};

} // namespace tavlo::testing
