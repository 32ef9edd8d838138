// What script commands need of the running application, which the shell implements over its
// application model. Every call comes from the main executor.
//
// Each operation but isRunning throws AutomationError::failed while there is no application model
// and AutomationError::disabled while the user has turned scripting off, so that a refusal of the
// setting reaches scripts the same way from every command.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationCommand.h"
#include "TavloAutomation/AutomationHost.h"
#include "TavloAutomation/ScriptingCatalog.h"
#include "TavloAutomation/ScriptingRequests.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class ScriptingShell {
public:
    virtual ~ScriptingShell() = default;

    // False until launching has finished.
    virtual bool isRunning() const = 0;
    // Records and checks the command's access as a script's, then runs it.
    virtual Task<void> runScriptCommand(AutomationCommand command) = 0;
    // The host script requests run against.
    virtual Task<std::shared_ptr<AutomationHost>> scriptingHost() = 0;
    // The clip elements of the panel's recent clips (ScriptingCatalog::clips); locked while the
    // application lock is on.
    virtual Task<std::vector<ScriptingCatalog::Clip>> scriptingRecentClips() = 0;
    // The element of the non-sensitive clip with that identifier, if there is one; locked while the
    // application lock is on.
    virtual Task<std::optional<ScriptingCatalog::Clip>> scriptingClip(std::string uniqueID) = 0;
    // Every pinboard by sort order (ScriptingCatalog::boards).
    virtual Task<std::vector<ScriptingRequests::Board>> scriptingBoards() = 0;
    // Clips a request answered, which the model keeps so later element lookups by their
    // identifier find them.
    virtual void rememberScriptingClips(const std::vector<ScriptingRequests::Clip>& clips) = 0;
};

} // namespace tavlo
