/*
 * Turns one command-line request into one answer in a fixed order: the request's name and access
 * are derived, the host authorizes it, work that is not a plain read waits for the windows and
 * moves to the thread pool, and then the work runs. Requests that amount to an application command
 * are translated by commandFor and handed to the host; the others go to the shared actions, the
 * history requests or the host's diagnostics. Failures travel as exceptions up to serve, which
 * turns them into an error answer in one place.
 */
#include "TavloAutomation/IPCCommandHandler.h"

#include "Platform/Concurrency/OpeningGate.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Text/Characters.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/AutomationTexts.h"
#include "TavloAutomation/ControlCharacters.h"
#include "TavloSupport/Log.h"

#include <unordered_set>

namespace tavlo {

namespace {

using R = IPCRequest;

Logger logger()
{
    return Log::logger(Log::Category::automation);
}

IPCResponse ok()
{
    return IPCResponse{IPCResponse::Ok{}};
}

// What authorization learns about a request besides its name: how many items it concerns, empty
// where the request gives no number, and whether the application must be unlocked.
struct AccessRow {
    std::optional<std::int64_t> count;
    bool requiresUnlocked;
};

// The access columns of the request table, by case; none for the unchecked requests.
std::optional<AccessRow> accessRow(const IPCRequest& request)
{
    // The return type is spelled out because std::visit needs the same type from every branch, and
    // some branches yield nullopt. A request type not named below falls to the last branch, with
    // no count and no need for an unlocked application, so a new type that touches stored clips
    // has to be listed explicitly.
    return std::visit(
        [](const auto& payload) -> std::optional<AccessRow> {
            using Case = std::decay_t<decltype(payload)>;
            // No row makes serve skip authorization altogether, which differs from a row whose
            // count is empty.
            if constexpr (std::is_same_v<Case, R::Ping> || std::is_same_v<Case, R::Doctor>)
                return std::nullopt;
            else if constexpr (
                std::is_same_v<
                    Case, R::Paste> || std::is_same_v<Case, R::Pop> || std::is_same_v<Case, R::Clip> || std::is_same_v<Case, R::Content>)
                return AccessRow{1, true};
            else if constexpr (std::is_same_v<Case, R::Push>)
                return AccessRow{1, false};
            else if constexpr (std::is_same_v<Case, R::QueueAdd>)
                return AccessRow{static_cast<std::int64_t>(payload.texts.size()), false};
            else if constexpr (std::is_same_v<Case, R::Delete>) {
                // Counts distinct identifiers, as deleteClips does, so the recorded number matches
                // what would be deleted: A, B, A counts as 2.
                std::unordered_set<ClipID> distinct(payload.clips.begin(), payload.clips.end());
                return AccessRow{static_cast<std::int64_t>(distinct.size()), true};
            } else if constexpr (std::is_same_v<Case, R::History>)
                return AccessRow{payload.query.limit, true};
            else if constexpr (std::is_same_v<Case,
                                              R::QueueNext> || std::is_same_v<Case, R::ClearHistory> || std::is_same_v<Case, R::Pinboards>)
                return AccessRow{std::nullopt, true};
            else
                return AccessRow{std::nullopt, false};
        },
        request.value);
}

// The requests that only read the library: the listener starts them on its own thread, whence
// their first read goes straight to a database reader, and they need no window. Every other
// request moves to the shared pool first, as its work may block.
bool onlyReads(const IPCRequest& request)
{
    // Doctor is not listed, so although it needs no authorization it still waits at the gate and
    // runs on the pool.
    return std::holds_alternative<R::Ping>(request.value) || std::holds_alternative<R::History>(request.value)
        || std::holds_alternative<R::Clip>(request.value) || std::holds_alternative<R::Content>(request.value)
        || std::holds_alternative<R::Pinboards>(request.value);
}

// Keeps the first occurrence of each clip and the order given: B, A, B becomes B, A.
std::vector<ClipID> withoutRepeats(const std::vector<ClipID>& clips)
{
    std::unordered_set<ClipID> seen;
    std::vector<ClipID> distinct;
    for (const ClipID& clip : clips) {
        if (seen.insert(clip).second)
            distinct.push_back(clip);
    }
    return distinct;
}

// The one form of argument check here; the exception unwinds to serve, which answers with the
// invalidArgument code.
void require(bool holds)
{
    if (!holds)
        throw AutomationError::invalidArgument();
}

} // namespace

IPCCommandHandler::IPCCommandHandler(std::shared_ptr<AutomationHost> host, std::shared_ptr<OpeningGate> windowsBuilt)
    : host_(host), windowsBuilt_(std::move(windowsBuilt)), actions_(host), history_(host)
{
}

Task<IPCResponse> IPCCommandHandler::handle(IPCRequest request) const
{
    // Passing *this by value copies the handler into the coroutine's frame, so a suspended request
    // never refers back to the caller's object.
    return serve(*this, std::move(request));
}

std::string IPCCommandHandler::logName(const IPCRequest& request)
{
    // The presence of a text alone decides between the two names; the query is not examined, since
    // this runs before any argument check.
    if (const auto* history = std::get_if<R::History>(&request.value))
        return history->query.text ? "search" : "list";
    if (std::holds_alternative<R::Clip>(request.value))
        return "getClip";
    if (std::holds_alternative<R::Content>(request.value))
        return "getContent";
    if (std::holds_alternative<R::Pinboards>(request.value))
        return "boards";
    return std::string(request.caseName());
}

std::optional<AutomationAccess> IPCCommandHandler::access(const IPCRequest& request)
{
    const std::optional<AccessRow> row = accessRow(request);
    if (!row)
        return std::nullopt;
    return AutomationAccess{AutomationClient::cli, logName(request), row->count, row->requiresUnlocked};
}

Task<IPCResponse> IPCCommandHandler::serve(IPCCommandHandler handler, IPCRequest request)
{
    // Taken before the request is moved into dispatch, because the failure log below still needs
    // it.
    const std::string name = logName(request);
    logger().info("IPC request: {}", publicValue(name));
    // Declared outside the try so that it survives the catch block. The try ends in co_return, so
    // the lines after the catch run only when something was thrown.
    AutomationError failure = AutomationError::failed();
    try {
        // A refusal arrives as an exception from authorize, so nothing below it runs for a refused
        // request.
        if (const std::optional<AutomationAccess> checked = access(request))
            co_await handler.host_->authorize(*checked);
        if (!onlyReads(request)) {
            if (handler.windowsBuilt_)
                co_await handler.windowsBuilt_->passage();
            // Comes after the gate so that the work begins on a pool thread, whichever thread
            // resumed the coroutine when the gate opened.
            co_await ThreadPool::shared().schedule();
        }
        // Awaited inside the try, so whatever dispatch throws is caught here; the handler it runs
        // on is this frame's own parameter and lives until the answer is ready.
        IPCResponse response = co_await handler.dispatch(std::move(request));
        co_return response;
    } catch (...) {
        failure = AutomationError::of(std::current_exception());
    }
    logger().notice("IPC request {} failed: {}", publicValue(name), publicValue(failure.code()));
    co_return answer(failure);
}

IPCResponse IPCCommandHandler::answer(const AutomationError& error)
{
    // The message is for the person at the tool, in the application's language; the code is for
    // scripts.
    return IPCResponse::error(*fromRawValue<IPCErrorCode>(error.code()), AutomationTexts::text(error.resourceKey()));
}

Task<IPCResponse> IPCCommandHandler::refuse(IPCRequest request, AutomationError reason)
{
    logger().notice("IPC request {} refused: {}", publicValue(logName(request)), publicValue(reason.code()));
    co_return answer(reason);
}

// The command a request asks the application to run, its arguments checked; none for the requests
// the handler serves itself.
std::optional<AutomationCommand> IPCCommandHandler::commandFor(IPCRequest& request)
{
    using Command = AutomationCommand;
    // Texts are moved out of the request, hence the non-const reference: once a command is
    // returned, the request's payload is spent. When none is returned, the request is untouched
    // and dispatch can go on reading it.
    if (auto* push = std::get_if<R::Push>(&request.value)) {
        require(!push->text.empty());
        return Command{Command::CreateClip{std::move(push->text)}};
    }
    if (auto* add = std::get_if<R::QueueAdd>(&request.value)) {
        // Empty texts are dropped before the check, so they do not count towards the limit, and a
        // request holding nothing else is refused.
        std::erase_if(add->texts, [](const std::string& text) { return text.empty(); });
        require(!add->texts.empty() && add->texts.size() <= mostQueueTexts);
        return Command{Command::Enqueue{std::move(add->texts)}};
    }
    if (const auto* pause = std::get_if<R::Pause>(&request.value)) {
        // Without a duration the command carries none either, and the range check does not apply.
        if (!pause->seconds)
            return Command{Command::Pause{std::nullopt}};
        require(*pause->seconds >= 1 && *pause->seconds <= longestPauseSeconds);
        // Seconds become whole minutes, rounded up so that a pause is never shorter than asked: 60
        // gives 119 / 60 = 1, and 61 gives 120 / 60 = 2. The range check above keeps the addition
        // from overflowing and the result at 1 or more.
        return Command{Command::Pause{(*pause->seconds + 59) / 60}};
    }
    if (auto* open = std::get_if<R::OpenPanel>(&request.value)) {
        std::string query = open->query.value_or("");
        require(!containsControlCharacter(query) && characterCount(query) <= longestPanelQuery);
        return Command{Command::Search{std::move(query)}};
    }
    if (std::holds_alternative<R::QueueNext>(request.value))
        return Command{Command::PasteNext{}};
    if (std::holds_alternative<R::QueueClear>(request.value))
        return Command{Command::ClearQueue{}};
    if (std::holds_alternative<R::Resume>(request.value))
        return Command{Command::Resume{}};
    if (std::holds_alternative<R::ClearHistory>(request.value))
        return Command{Command::ClearHistory{}};
    if (const auto* shortcut = std::get_if<R::Shortcut>(&request.value)) {
        // The request carries only an action's name, so an action that also needs a target cannot
        // be expressed and is refused like an unknown name.
        const std::optional<HotkeyAction::Case> action = HotkeyAction::caseNamed(shortcut->action);
        require(action && !HotkeyAction::carriesTarget(*action));
        return Command{Command::Shortcut{HotkeyAction(*action)}};
    }
    return std::nullopt;
}

Task<IPCResponse> IPCCommandHandler::dispatch(IPCRequest request) const
{
    // Has to come first: the branches below cover only the requests for which commandFor returns
    // none.
    if (std::optional<AutomationCommand> command = commandFor(request)) {
        co_await host_->handle(std::move(*command));
        co_return ok();
    }
    if (std::holds_alternative<R::Ping>(request.value))
        co_return ok();
    if (auto* paste = std::get_if<R::Paste>(&request.value)) {
        co_await this->paste(std::move(*paste));
        co_return ok();
    }
    if (std::holds_alternative<R::Pop>(request.value)) {
        std::string text = co_await actions_.pop();
        co_return IPCResponse{IPCResponse::Text{std::move(text)}};
    }
    if (auto* deletion = std::get_if<R::Delete>(&request.value)) {
        co_await deleteClips(std::move(deletion->clips));
        co_return ok();
    }
    if (auto* history = std::get_if<R::History>(&request.value)) {
        std::vector<ClipSummary> clips = co_await history_.list(std::move(history->query));
        co_return IPCResponse{IPCResponse::Clips{std::move(clips)}};
    }
    if (const auto* clip = std::get_if<R::Clip>(&request.value)) {
        ClipSummary summary = co_await history_.clip(clip->index, clip->id);
        // A single clip is sent in the same answer form as a list. It is moved in with push_back
        // because an initializer list would copy it.
        std::vector<ClipSummary> one;
        one.push_back(std::move(summary));
        co_return IPCResponse{IPCResponse::Clips{std::move(one)}};
    }
    if (const auto* content = std::get_if<R::Content>(&request.value)) {
        IPCClipContent stored = co_await history_.content(content->clip);
        co_return IPCResponse{IPCResponse::Content{std::move(stored)}};
    }
    if (std::holds_alternative<R::Pinboards>(request.value)) {
        std::vector<IPCPinboard> boards = co_await history_.pinboards();
        co_return IPCResponse{IPCResponse::Pinboards{std::move(boards)}};
    }
    // Reached by elimination, which leaves Doctor. A new request type needs its own branch above,
    // or it would be answered with this report.
    std::string report = co_await host_->diagnostics();
    co_return IPCResponse{IPCResponse::Text{std::move(report)}};
}

// By identifier, or by position among the newest clips that are not sensitive.
Task<void> IPCCommandHandler::paste(IPCRequest::Paste paste) const
{
    // Holds only when exactly one of the two is given; both or neither is refused.
    require(paste.clip.has_value() != paste.index.has_value());
    // The fresh identifier is a mere placeholder: when no clip was given the check above
    // guarantees an index, and the branch below replaces it or throws.
    ClipID clip = paste.clip.value_or(ClipID(UUID()));
    if (paste.index) {
        // The bound is checked first because the index is also the number of clips read. Index 3
        // reads up to three clips and takes element 2; if only two come back, there is no such
        // clip.
        require(*paste.index >= 1 && *paste.index <= deepestPasteIndex);
        const std::vector<ClipSummary> newest = co_await actions_.recentClips(*paste.index, AutomationActions::excludesSensitive);
        if (static_cast<std::int64_t>(newest.size()) < *paste.index)
            throw AutomationError::notFound();
        clip = newest[static_cast<std::size_t>(*paste.index - 1)].id;
    }
    co_await actions_.pasteClip(clip, paste.shape, std::move(paste.transforms), false);
}

// Every clip must exist before any is deleted.
Task<void> IPCCommandHandler::deleteClips(std::vector<ClipID> clips) const
{
    // Repeats go first, so the limit applies to distinct clips and the size comparison below is
    // meaningful; with a repeat left in, an existing clip would look like a missing one.
    std::vector<ClipID> distinct = withoutRepeats(clips);
    require(!distinct.empty() && distinct.size() <= mostDeletedClips);
    const std::vector<ClipSummary> found = co_await host_->clips().summaries(distinct);
    std::unordered_set<ClipID> existing;
    for (const ClipSummary& summary : found)
        existing.insert(summary.id);
    // Asking for A and B when only A is found compares 1 with 2 and throws, before the delete
    // command is even built.
    if (existing.size() < distinct.size())
        throw AutomationError::notFound();
    // The identifiers are moved only here, after their last use in the comparison above.
    AutomationCommand command{AutomationCommand::DeleteClips{std::move(distinct)}};
    co_await host_->handle(std::move(command));
}

} // namespace tavlo
