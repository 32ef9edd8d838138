// The pasteboard service over a Wayland seat's selection, through the compositor's data control:
// the clipboard, or the primary selection that terminals paste from.
//
// It behaves as SystemPasteboard does on X11, over the same reader thread, read procedure and
// notice reads: the change count is the data control's count of selection events, each change is
// announced with its offer and (with a notice plan) read at once, the offer asked for its text in
// the same instant it is announced; writes offer the payload under the same type table and own-
// write marks, and report the count of their own change. There are no named selections on
// Wayland: a named pasteboard stays on X11. Access is always allowed and nothing is detected.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Wayland/WaylandDataControl.h"
#include "TavloSystem/PasteboardAccessing.h"

#include <functional>
#include <memory>

namespace tavlo {

class PasteboardNoticeReads;
class PasteboardReadThread;

class WaylandPasteboard final : public PasteboardAccessing {
public:
    // Works on `selection` of the seat `control` serves (shared by the clipboard's and the primary
    // selection's services). Read time-outs run on `clock`.
    WaylandPasteboard(std::shared_ptr<WaylandDataControl> control, WaylandSelection selection, ContinuousClock& clock);
    ~WaylandPasteboard() override;
    WaylandPasteboard(const WaylandPasteboard&) = delete;
    WaylandPasteboard& operator=(const WaylandPasteboard&) = delete;

    Task<std::int64_t> changeCount() override;
    Task<PasteboardAccessState> accessState() override;
    Task<std::vector<std::vector<std::string>>> declaredTypes() override;
    Task<PasteboardSnapshot> read(ReadPolicy policy) override;
    Task<std::int64_t> write(PasteboardPayload payload, OwnWriteMarker marker) override;
    Task<PasteboardMeasurement> measure(ReadPolicy policy) override;
    Task<DetectedPatterns> detectedPatterns() override;
    void readOnNotice(std::optional<NoticeReadPlan> plan) override;
    Task<std::vector<NoticedCopy>> noticedCopies(std::int64_t after, std::int64_t through) override;
    void setChangeObserver(std::function<void()> observer) override;

private:
    const std::shared_ptr<WaylandDataControl> control_;
    const WaylandSelection selection_;
    ContinuousClock& clock_;
    std::shared_ptr<PasteboardReadThread> reader_;
    std::shared_ptr<PasteboardNoticeReads> noticeReads_;
    std::shared_ptr<Locked<std::function<void()>>> changeObserver_;
    SerialExecutor writes_;
};

} // namespace tavlo
