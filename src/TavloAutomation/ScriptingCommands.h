// The script commands: four that run an application command through the shell (search, paste the
// clipboard, pause and resume capture) and the requests that run against the scripting host
// (recent and found clips, the boards, making, copying and pasting a clip).
//
// Arguments arrive as the script gave them; an absent one is none. Each command throws ScriptError:
// missingParameter when it cannot be built, notRunning before launch has finished, and the work's
// AutomationError otherwise (any other failure counts as AutomationError::failed). Called on the
// main executor.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/ScriptingCatalog.h"
#include "TavloAutomation/ScriptingRequests.h"
#include "TavloAutomation/ScriptingShell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class ScriptingCommands {
public:
    static constexpr std::int64_t defaultCount = 10;

    explicit ScriptingCommands(std::shared_ptr<ScriptingShell> shell) : shell_(std::move(shell)) { }

    // Opens the panel on the text (empty when absent); at most 1,000 characters.
    Task<void> search(std::optional<std::string> text) const;
    Task<void> pasteClipboard() const;
    // For 1 to 1,440 minutes, or until resumed when absent.
    Task<void> pause(std::optional<std::int64_t> minutes) const;
    Task<void> resume() const;

    // The answered clips as elements without their text, remembered by the application model.
    Task<std::vector<ScriptingCatalog::Clip>> recentClips(std::optional<std::int64_t> count) const;
    Task<std::vector<ScriptingCatalog::Clip>> findClips(std::optional<std::string> query, std::optional<std::int64_t> count) const;
    Task<std::vector<ScriptingRequests::Board>> listBoards() const;
    Task<void> createClip(std::optional<std::string> text) const;
    Task<void> copyClip(std::optional<std::string> id) const;
    Task<void> pasteClip(std::optional<std::string> id) const;

private:
    Task<void> run(std::optional<AutomationCommand> command) const;
    // The requests over the scripting host, once launch has finished.
    Task<ScriptingRequests> requests() const;
    // The elements of clips a request answered, which the application model remembers.
    std::vector<ScriptingCatalog::Clip> answered(const std::vector<ScriptingRequests::Clip>& clips) const;

    std::shared_ptr<ScriptingShell> shell_;
};

} // namespace tavlo
