// Reads the content of one X selection: the targets its owner offers and the data of one target.
//
// Used from one thread at a time (the pasteboard reader thread, or the serial control queue for
// type listings), on a connection of its own, save askAhead, which any thread may call meanwhile. Every transfer has a deadline and a size
// limit, so an owner that never answers or sends without end cannot hold the caller: the transfer is abandoned, and the window it used is
// kept until the owner has answered (X11RequestorWindows), so a late answer cannot leak into the next transfer nor find its window gone.
// Large data arrives through the INCR protocol, which has no way to cancel: an owner serves nobody else until its last chunk was taken
// (xclip and most toolkits), so an INCR transfer found to be over the limit is drained to its end, keeping nothing, before it is reported
// oversized. A transfer bound to no owner ends at once when the selection gets another owner (or its owner goes away) after it was asked
// for: the old owner may never finish, and its copy is no longer the clipboard's content.
//
// A read of an announced change answers to that change's owner only (answerOnlyFrom): its
// requests carry the owner's time, so an owner that keeps to the conventions refuses them once it
// is not the one asked, and an answer that comes from any other owner, which happens when the
// selection had moved on before the request reached the server, ends the transfer as an owner
// change. Owners of a burst of copies may hold the selection for less than two round trips, so
// the targets and the content most worth having can be asked for in one round (targetsWith).
// Such an owner sees the requests that reached it before it loses the selection, and answers them
// however late: a read bound to it goes on waiting for it, until its deadline, after it was
// replaced. Meanwhile each new owner that the read hears of is asked for its targets at once,
// before it too is gone (its content only once the policy has decided for it); the answers wait
// for the read of that owner's change, which takes them up instead of asking again (at most `roundsAskedAhead` owners are kept, the oldest
// giving way). An owner known to be replaced before it could be asked is not asked at all. The thread that hears of the changes first can
// ask their owners itself (askAhead), so that no owner waits for the reading thread to wake before it is asked: the rounds it asks wait in
// the same way.
#pragma once

#include "Platform/Desktop/SelectionTransport.h"
#include "Platform/Desktop/X11SelectionChange.h"
#include "Platform/Files/WakeSignal.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class X11Connection;
class X11RequestorWindows;

using X11Transfer = SelectionTransfer;

class X11SelectionReader final : public SelectionTransport {
public:
    static constexpr std::size_t roundsAskedAhead = 64;

    // Opens a connection; throws X11Error when the server cannot be reached or lacks XFixes.
    X11SelectionReader(const std::string& displayName, const std::string& selectionName);
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // The names of the targets the owner offers, from its TARGETS list. Throws X11Error when
    // the connection is lost.
    using Targets = SelectionTargets;
    Targets targets(std::chrono::steady_clock::time_point deadline) override;

    // The targets and the data of `target` (at most `limit` bytes), asked in one round. Throws
    // X11Error when the connection is lost.
    TargetsAndData targetsWith(const std::string& target, std::int64_t limit, std::chrono::steady_clock::time_point deadline) override;

    // From now on, answers count only when they come from the owner that made `change`; none:
    // any owner's answers count.
    void answerOnlyFrom(std::optional<X11SelectionChange> change) override;

    // Asks the round a read of `change` bound to its owner asks (targetsWith `target`, or targets
    // alone when it is empty) at once, with the owner's time. Throws X11Error when the connection
    // is lost.
    void askAhead(const X11SelectionChange& change, const std::string& target, std::int64_t limit) override;

    // The owner's data for one target, at most `limit` bytes. Throws X11Error when the
    // connection is lost.
    X11Transfer fetch(const std::string& target, std::int64_t limit, std::chrono::steady_clock::time_point deadline) override;

    // The size of the owner's data for one target, however large, counted chunk by chunk as it
    // arrives: the data itself never reaches this process. Throws X11Error when the connection
    // is lost.
    X11Transfer count(const std::string& target, std::chrono::steady_clock::time_point deadline) override;

private:
    enum class Keeping { data, sizeOnly };
    struct Conversion {
        std::string target;
        std::int64_t limit = 0;
        Keeping keeping = Keeping::data;

        bool operator==(const Conversion&) const = default;
    };
    enum class Stage { asked, incremental, ended };
    struct Answer {
        Conversion conversion;
        std::uint32_t target = 0;
        // A requestor window of its own: an owner that sends in chunks takes the deletion of any
        // property of its requestor as the request for the next chunk (xclip does).
        std::uint32_t window = 0;
        std::uint32_t property = 0;
        Stage stage = Stage::asked;
        X11Transfer transfer;
        // An INCR transfer's chunks as they came: the size is known only at the empty last chunk
        // (owners announce a lower bound), and one buffer grown by doubling would hold up to
        // twice the content, and three times it while growing.
        std::vector<std::vector<std::uint8_t>> chunks;
    };
    struct Event;
    // The conversions asked of the selection at once.
    struct Round {
        std::optional<X11SelectionChange> owner; // the announced owner it is meant for; none: any
        std::vector<Answer> answers;
        std::uint32_t firstSequence = 0;
        // The owner the requests reached: the last change the server made before them; none
        // while unknown.
        std::optional<X11SelectionChange> reached;
        std::deque<std::shared_ptr<Event>> answered; // answers that came while another round was read
    };

    using Lock = std::unique_lock<std::mutex>;

    static std::vector<Conversion> roundOf(const std::string& target, std::int64_t limit);
    // Asks for every conversion at once and gathers the answers, one transfer per conversion in
    // the same order.
    std::vector<X11Transfer> transfer(const std::vector<Conversion>& conversions, std::chrono::steady_clock::time_point deadline);
    X11Transfer transfer(const Conversion& conversion, std::chrono::steady_clock::time_point deadline);
    // The round asked ahead for the announced owner, else a new one; none when that owner is
    // known to be gone.
    std::optional<Round> roundFor(const std::vector<Conversion>& conversions);
    Round ask(const std::vector<Conversion>& conversions, std::optional<X11SelectionChange> owner);
    // Holds `lock` but while it waits for the server or an owner.
    std::vector<X11Transfer> gather(Round& round, std::chrono::steady_clock::time_point deadline, Lock& lock);
    // Every round asked before the change learns whom its requests reach; a new owner is asked
    // ahead while an announced change is read.
    void heard(const X11SelectionChange& change, std::uint32_t sequence, Round& current);
    // The round already asked of `owner` for exactly these conversions, if any.
    std::deque<Round>::iterator askedAheadFor(const X11SelectionChange& owner, const std::vector<Conversion>& conversions);
    void keepAskedAhead(Round round);
    void endRound(Round& round);
    static void joinChunks(Answer& answer);
    Targets targetsOf(const X11Transfer& listing);

    std::unique_ptr<X11Connection> connection_;
    std::unique_ptr<X11RequestorWindows> windows_;
    std::uint32_t selection_ = 0;
    std::uint32_t property_ = 0;
    std::uint8_t firstXFixesEvent_ = 0;
    // Guards the windows and what follows against askAhead, which the connection's own
    // thread-safety lets another thread call; held but while a reply or an event is awaited.
    std::mutex mutex_;
    // Woken after each round askAhead sent: writing a request can read what the server sent
    // meanwhile into the connection's queue, where a wait on the socket would not see it.
    WakeSignal asked_;
    // The owner as the last change this connection heard of named it; none before the first.
    std::optional<X11SelectionChange> knownOwner_;
    std::optional<X11SelectionChange> answeringOwner_;
    // The round each announced owner is asked for, as the last read of an announced change asked.
    std::vector<Conversion> roundOfAnnounced_;
    std::deque<Round> askedAhead_; // oldest first
};

} // namespace tavlo
