/*
 * Runs script commands along two paths and turns their failures into ScriptError. Search, paste,
 * pause and resume build an optional AutomationCommand and hand it to run, where none means the
 * arguments did not allow one. The others get a ScriptingRequests from requests() and await one of
 * its calls. The paths report failures differently: run makes any failure of the work a failed
 * event, while the request path reports an invalid argument as a missing parameter. On both,
 * absent required arguments are refused before the shell is asked whether it is running.
 */
#include "TavloAutomation/ScriptingCommands.h"

#include "Platform/Text/Characters.h"
#include "TavloAutomation/ScriptError.h"

#include <exception>

namespace tavlo {

namespace {

using C = AutomationCommand;

// Must be called inside a catch handler.
[[noreturn]] void rethrowAsRequestFailure()
{
    throw ScriptError::ofRequest(AutomationError::of(std::current_exception()));
}

// Returns a reference into the caller's argument, so callers copy it into a local before they go
// on.
template <typename Value> const Value& required(const std::optional<Value>& argument)
{
    if (!argument)
        throw ScriptError::missingParameter();
    return *argument;
}

} // namespace

Task<void> ScriptingCommands::run(std::optional<AutomationCommand> command) const
{
    // Checked before the running state, so a command that cannot be built reports a missing
    // parameter even during launch.
    if (!command)
        throw ScriptError::missingParameter();
    if (!shell_->isRunning())
        throw ScriptError::notRunning();
    try {
        co_await shell_->runScriptCommand(std::move(*command));
    } catch (...) {
        throw ScriptError::ofWork(AutomationError::of(std::current_exception()));
    }
}

Task<void> ScriptingCommands::search(std::optional<std::string> text) const
{
    std::string query = text.value_or("");
    std::optional<AutomationCommand> command;
    // Counted before the text is moved. A text over the limit leaves `command` empty, and run
    // turns that into the missing parameter error.
    if (characterCount(query) <= AutomationActions::longestSearchText)
        command = C{C::Search{std::move(query)}};
    co_await run(std::move(command));
}

Task<void> ScriptingCommands::pasteClipboard() const
{
    std::optional<AutomationCommand> command = C{C::PasteClipboard{}};
    co_await run(std::move(command));
}

Task<void> ScriptingCommands::pause(std::optional<std::int64_t> minutes) const
{
    std::optional<AutomationCommand> command;
    // No minutes at all is valid and passes through as none; 0 or 1,441 leaves the command empty,
    // so run refuses it.
    if (!minutes || (*minutes >= C::Pause::fewestMinutes && *minutes <= C::Pause::mostMinutes))
        command = C{C::Pause{minutes}};
    co_await run(std::move(command));
}

Task<void> ScriptingCommands::resume() const
{
    std::optional<AutomationCommand> command = C{C::Resume{}};
    co_await run(std::move(command));
}

Task<ScriptingRequests> ScriptingCommands::requests() const
{
    // Checked on every request, before the host is asked for.
    if (!shell_->isRunning())
        throw ScriptError::notRunning();
    std::shared_ptr<AutomationHost> host;
    try {
        host = co_await shell_->scriptingHost();
    } catch (...) {
        rethrowAsRequestFailure();
    }
    co_return ScriptingRequests(std::move(host));
}

// The full records are remembered first; each element is then made from a copy, so dropping the
// text leaves `clips` as it was.
std::vector<ScriptingCatalog::Clip> ScriptingCommands::answered(const std::vector<ScriptingRequests::Clip>& clips) const
{
    shell_->rememberScriptingClips(clips);
    std::vector<ScriptingCatalog::Clip> elements;
    elements.reserve(clips.size());
    for (const ScriptingRequests::Clip& clip : clips)
        elements.push_back(ScriptingCatalog::Clip::ofRequestClip(clip));
    return elements;
}

Task<std::vector<ScriptingCatalog::Clip>> ScriptingCommands::recentClips(std::optional<std::int64_t> count) const
{
    // Stays outside the try block because requests() already throws ScriptError; caught below, its
    // "not running" error would be converted a second time.
    const ScriptingRequests scripting = co_await requests();
    std::vector<ScriptingRequests::Clip> clips;
    try {
        // The range is checked by the request, not here: a count of 0 comes back as an invalid
        // argument, which scripts see as a missing parameter.
        clips = co_await scripting.recentClips(count.value_or(defaultCount));
    } catch (...) {
        rethrowAsRequestFailure();
    }
    co_return answered(clips);
}

Task<std::vector<ScriptingCatalog::Clip>> ScriptingCommands::findClips(std::optional<std::string> query,
                                                                       std::optional<std::int64_t> count) const
{
    // Only absence is refused here, and before the host is fetched; an empty query goes on to the
    // request.
    std::string text = required(query);
    const ScriptingRequests scripting = co_await requests();
    std::vector<ScriptingRequests::Clip> clips;
    try {
        clips = co_await scripting.findClips(std::move(text), count.value_or(defaultCount));
    } catch (...) {
        rethrowAsRequestFailure();
    }
    co_return answered(clips);
}

Task<std::vector<ScriptingRequests::Board>> ScriptingCommands::listBoards() const
{
    const ScriptingRequests scripting = co_await requests();
    std::vector<ScriptingRequests::Board> boards;
    try {
        boards = co_await scripting.boards();
    } catch (...) {
        rethrowAsRequestFailure();
    }
    co_return boards;
}

Task<void> ScriptingCommands::createClip(std::optional<std::string> text) const
{
    // An empty text passes this check but is refused by the request. Both give the missing
    // parameter number, but only the second carries an error code.
    std::string content = required(text);
    const ScriptingRequests scripting = co_await requests();
    try {
        co_await scripting.createClip(std::move(content));
    } catch (...) {
        rethrowAsRequestFailure();
    }
}

Task<void> ScriptingCommands::copyClip(std::optional<std::string> id) const
{
    // A malformed identifier is found later, by the request, and also ends as a missing parameter;
    // a sensitive clip ends as a failed event.
    std::string clip = required(id);
    const ScriptingRequests scripting = co_await requests();
    try {
        co_await scripting.copyClip(std::move(clip));
    } catch (...) {
        rethrowAsRequestFailure();
    }
}

Task<void> ScriptingCommands::pasteClip(std::optional<std::string> id) const
{
    std::string clip = required(id);
    const ScriptingRequests scripting = co_await requests();
    try {
        co_await scripting.pasteClip(std::move(clip));
    } catch (...) {
        rethrowAsRequestFailure();
    }
}

} // namespace tavlo
