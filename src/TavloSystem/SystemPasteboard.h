// The pasteboard service over an X selection: change count, type listing, reading snapshots on
// a dedicated thread within caps and a time-out, and writing payloads with the own-write marks.
//
// The general pasteboard is the CLIPBOARD selection; a named pasteboard (launch option, tests,
// isolated runs) is the selection of that name, so such runs never touch the user's clipboard.
// The change count is a local counter moved by XFixes notifications: asking for it costs no
// round trip, and a change observer hears of each change as it is counted. With a notice plan
// each change is also read at once, before the next copy can take its owner's place
// (PasteboardNoticeReads). Access is always allowed and nothing is detected on X11.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "TavloSystem/PasteboardAccessing.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavlo {

class PasteboardNoticeReads;
class PasteboardReadThread;
class X11SelectionOwner;
class X11SelectionReader;
class X11SelectionWatcher;

class SystemPasteboard final : public PasteboardAccessing {
public:
    static constexpr std::string_view generalName = "CLIPBOARD";
    static constexpr std::string_view primaryName = "PRIMARY";

    // Works on the selection `name` of the display (the one $DISPLAY names when empty). Read
    // time-outs run on `clock`. Without a reachable X server it stays empty and refuses writes.
    explicit SystemPasteboard(std::string name = std::string(generalName), std::string displayName = {},
                              ContinuousClock& clock = defaultClock());
    ~SystemPasteboard() override;
    SystemPasteboard(const SystemPasteboard&) = delete;
    SystemPasteboard& operator=(const SystemPasteboard&) = delete;

    Task<std::int64_t> changeCount() override;
    Task<PasteboardAccessState> accessState() override;
    Task<std::vector<std::vector<std::string>>> declaredTypes() override;
    Task<PasteboardSnapshot> read(ReadPolicy policy) override;
    Task<std::int64_t> write(PasteboardPayload payload, OwnWriteMarker marker) override;
    Task<std::optional<std::int64_t>> writeUnlessChangedSince(PasteboardPayload payload, OwnWriteMarker marker,
                                                              std::int64_t changeCount) override;
    Task<PasteboardMeasurement> measure(ReadPolicy policy) override;
    Task<DetectedPatterns> detectedPatterns() override;
    Task<bool> ownWriteWasTaken() override;
    void readOnNotice(std::optional<NoticeReadPlan> plan) override;
    Task<std::vector<NoticedCopy>> noticedCopies(std::int64_t after, std::int64_t through) override;
    Task<std::optional<std::uint32_t>> ownerWindow(std::int64_t changeCount) override;
    // Only the general pasteboard has a clipboard manager to take it; within `handoverLimit`.
    Task<ClipboardHandover> handOverBeforeQuit() override;

    static constexpr Duration handoverLimit = Duration::milliseconds(1500);

    // Called on the watcher thread; what it calls must outlive the pasteboard or be replaced
    // first. Without a reachable X server it is never called.
    void setChangeObserver(std::function<void()> observer) override;

private:
    static ContinuousClock& defaultClock();

    std::vector<std::vector<std::string>> listTypes();
    // Writes the payload; with `unlessTakenSince`, only while no client took the selection since
    // that server time (none when one did).
    std::optional<std::int64_t> writeItems(const PasteboardPayload& payload, const OwnWriteMarker& marker,
                                           std::optional<std::uint32_t> unlessTakenSince = std::nullopt);

    const std::string name_;
    const std::string displayName_;
    ContinuousClock& clock_;
    std::shared_ptr<X11SelectionWatcher> watcher_;
    std::shared_ptr<PasteboardReadThread> reader_;
    std::shared_ptr<PasteboardNoticeReads> noticeReads_;
    // Shared with the watcher's callback, which may outlive a call of setChangeObserver.
    std::shared_ptr<Locked<std::function<void()>>> changeObserver_;
    SerialExecutor control_;
    // Used by control jobs only, made at first use.
    std::unique_ptr<X11SelectionReader> lister_;
    std::unique_ptr<X11SelectionOwner> owner_;
};

} // namespace tavlo
