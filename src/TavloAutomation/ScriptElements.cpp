/*
 * Serves script reads from the shell and records them through a rate window. clips, clip and
 * boards follow one path: check that the shell is running, read, then either report the failure or
 * record the count and return. board searches the result of boards, while content fetches missing
 * texts through ScriptingRequests. All of them share ledgerWindow_, which is asked with one key
 * per kind.
 */
#include "TavloAutomation/ScriptElements.h"

#include "Platform/Text/CaseMapping.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ScriptError.h"

namespace tavlo {

namespace {

constexpr const char* clipsKey = "clips";
constexpr const char* boardsKey = "boards";
constexpr const char* contentKey = "clipContent";
// Gives refusals a window key of their own, so a recent successful read of the same kind does not
// keep a refusal out of the ledger.
constexpr const char* refusedSuffix = ".refused";

} // namespace

void ScriptElements::requireRunning() const
{
    if (!shell_->isRunning())
        throw ScriptError::ofWork(AutomationError::failed());
}

Task<void> ScriptElements::record(std::string key, std::optional<std::int64_t> count)
{
    // Asked first, so a read that is not to be recorded costs no host lookup.
    if (!ledgerWindow_.shouldRecord(key, clock_.now()))
        co_return;
    std::shared_ptr<AutomationHost> host;
    try {
        host = co_await shell_->scriptingHost();
    } catch (const std::exception&) {
        // Without a host there is nowhere to record; the read itself stands.
    }
    if (!host)
        co_return;
    // The ledger gets the plain kind even for a refusal: "clips.refused" has 13 characters, the
    // suffix 8, so the first 5, "clips", remain. Only the window sees the longer key.
    const std::string verb = key.ends_with(refusedSuffix) ? key.substr(0, key.size() - std::string_view(refusedSuffix).size()) : key;
    const ScriptingRequests requests(std::move(host));
    co_await requests.recordAccess(verb, count);
}

// Does not return normally: it ends in a throw, and callers rely on that, because their next
// statement records a successful read. The refusal has to be recorded before the throw.
Task<void> ScriptElements::reportReadFailure(std::exception_ptr failure, std::string key)
{
    const AutomationError error = AutomationError::of(failure);
    if (error.errorCase() == AutomationError::Case::locked)
        co_await record(key + refusedSuffix, std::nullopt);
    throw ScriptError::ofWork(error);
}

Task<std::vector<ScriptingCatalog::Clip>> ScriptElements::clips()
{
    requireRunning();
    std::vector<ScriptingCatalog::Clip> elements;
    std::exception_ptr failure;
    try {
        elements = co_await shell_->scriptingRecentClips();
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the exception is kept and dealt
        // with after the block.
        failure = std::current_exception();
    }
    if (failure)
        co_await reportReadFailure(failure, clipsKey);
    co_await record(clipsKey, static_cast<std::int64_t>(elements.size()));
    co_return elements;
}

Task<std::optional<ScriptingCatalog::Clip>> ScriptElements::clip(std::string uniqueID)
{
    requireRunning();
    std::optional<ScriptingCatalog::Clip> element;
    std::exception_ptr failure;
    try {
        element = co_await shell_->scriptingClip(std::move(uniqueID));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_await reportReadFailure(failure, clipsKey);
    // A clip that is not found is still a completed read, with a count of 0. The key is the one
    // clips uses, so both kinds of read share one window.
    co_await record(clipsKey, element ? 1 : 0);
    co_return element;
}

Task<std::vector<ScriptingRequests::Board>> ScriptElements::boards()
{
    requireRunning();
    std::vector<ScriptingRequests::Board> boards;
    std::exception_ptr failure;
    try {
        boards = co_await shell_->scriptingBoards();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_await reportReadFailure(failure, boardsKey);
    co_await record(boardsKey, static_cast<std::int64_t>(boards.size()));
    co_return boards;
}

Task<std::optional<ScriptingRequests::Board>> ScriptElements::board(std::string uniqueID)
{
    // The running check, failure handling and ledger record all come from boards, so the recorded
    // count is that of all boards, even when one or none matches.
    const std::vector<ScriptingRequests::Board> all = co_await boards();
    const std::string wanted = lowercased(uniqueID);
    for (const ScriptingRequests::Board& board : all) {
        if (lowercased(board.id) == wanted)
            co_return board;
    }
    co_return std::nullopt;
}

Task<std::vector<std::optional<std::string>>> ScriptElements::content(std::vector<ScriptingCatalog::Clip> elements)
{
    std::vector<std::string> ids;
    for (const ScriptingCatalog::Clip& element : elements) {
        // An element with neither text nor hasMoreText is not fetched and ends up as none.
        if (element.hasMoreText)
            ids.push_back(element.record.id);
    }
    std::map<std::string, std::string> fetched;
    if (!ids.empty()) {
        if (!shell_->isRunning())
            throw ScriptError::notRunning();
        // The decision is passed to clipContent instead of going through record, so it must be
        // made before the fetch.
        const bool recordsAccess = ledgerWindow_.shouldRecord(contentKey, clock_.now());
        std::exception_ptr failure;
        try {
            std::shared_ptr<AutomationHost> host = co_await shell_->scriptingHost();
            const ScriptingRequests requests(std::move(host));
            fetched = co_await requests.clipContent(std::move(ids), recordsAccess);
            // The texts may only go out if the application is still unlocked and scripting still on.
            std::vector<ScriptingCatalog::Clip> unused = co_await shell_->scriptingRecentClips();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            throw ScriptError::ofWork(AutomationError::of(failure));
    }
    std::vector<std::optional<std::string>> texts;
    texts.reserve(elements.size());
    for (ScriptingCatalog::Clip& element : elements) {
        // An element's own text wins over a fetched one. Moving it out is fine because elements
        // was taken by value, and the identifier stays intact for the lookup below.
        if (element.record.text) {
            texts.push_back(std::move(element.record.text));
            continue;
        }
        // A clip missing from the fetched map still gets an entry, which keeps results lined up
        // with elements: own text "a", fetched "b" and a missing third give "a", "b", none.
        const auto found = fetched.find(element.record.id);
        texts.push_back(found == fetched.end() ? std::nullopt : std::optional<std::string>(found->second));
    }
    co_return texts;
}

} // namespace tavlo
