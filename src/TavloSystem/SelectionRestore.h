// Putting back what a selection held before our pastes wrote over it: PRIMARY, the user's last
// mouse selection, after a paste into a terminal through Shift+Insert, as the paste service puts
// the clipboard back after a paste.
//
// Before a paste writes the selection, `lend` keeps what it holds, read whole (`readWhole`); while
// it still shows an earlier paste of ours whose restore is pending, the content kept then stands,
// so a run of pastes puts back what was there before the first. After the paste's write,
// `giveBackLater` waits until the window has read the pasted content (looking every 50 ms, at most
// 5 s after the paste, as a loaded desktop can take longer than any fixed wait to handle the
// keystroke and would then paste what was put back) and half a second at least, then writes the
// kept content back as the program's own write, unless anyone wrote the selection meanwhile. A
// newer paste's `lend` supersedes a restore still waiting. A selection that could not be read
// whole, or a paste the user's settings say not to restore after, leaves the pasted content there.
//
// Thread-safe. The waits sleep on the clock; the restore runs on the executor.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Log/Logger.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloSystem/PasteboardAccessing.h"
#include "TavloSystem/ReadPolicy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class SelectionRestore final : public std::enable_shared_from_this<SelectionRestore> {
    struct Private { };

public:
    static constexpr Duration restoreAfter = Duration::milliseconds(500);
    static constexpr Duration targetReadPoll = Duration::milliseconds(50);
    static constexpr Duration targetReadLimit = Duration::seconds(5);
    // The caps of keeping a selection: 64 MiB per representation, 256 MiB in all, 0.25 s per read.
    static const ReadPolicy savePolicy;

    // What the selection holds, read whole under the policy (once more when a newer read displaced
    // the first), never when access is not granted outright (no prompt for a save); none when it
    // cannot be had whole, so that it is never put back in part.
    static Task<std::optional<PasteboardPayload>> readWhole(PasteboardAccessing& selection, const Logger& logger);

    // `isWanted` says, at each lend, whether the user's settings put a selection back after a paste.
    static std::shared_ptr<SelectionRestore> make(std::shared_ptr<PasteboardAccessing> selection, std::function<bool()> isWanted,
                                                  ContinuousClock& clock, Executor& executor);
    SelectionRestore(Private, std::shared_ptr<PasteboardAccessing> selection, std::function<bool()> isWanted, ContinuousClock& clock,
                     Executor& executor);

    // Before a paste writes the selection.
    Task<void> lend();
    // After the paste wrote it, with the change count the write produced.
    void giveBackLater(std::int64_t changeCount);

private:
    struct Loan {
        std::uint64_t id;
        std::optional<PasteboardPayload> saved; // none: nothing to put back
        std::optional<std::int64_t> changeCount; // the paste's write, once made
    };

    static Task<void> giveBack(std::weak_ptr<SelectionRestore> weak, std::uint64_t id);

    const std::shared_ptr<PasteboardAccessing> selection_;
    const std::function<bool()> isWanted_;
    ContinuousClock& clock_;
    Executor& executor_;
    const Logger logger_;
    Locked<std::optional<Loan>> loan_;
    Locked<std::uint64_t> lastLoan_{0};
};

} // namespace tavlo
