// Links of the "tavlo" scheme and script commands reach the application model through the shell,
// which decides whether they are accepted at all, asks the user before a link that pastes, deletes
// or changes clips, and has the model check the command's access before it runs.
#include "Platform/Log/ErrorDescription.h"
#include "Tavlo/AppStrings.h"
#include "Tavlo/ShellController.h"
#include "Tavlo/ShellDialogs.h"
#include "TavloAppCore/AppAutomationHost.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/URLRouter.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {

namespace {

} // namespace

// Links and script commands take the same steps: hold the application model in a local strong
// reference, test the preference that switches their channel on, await the access check, then
// await the command itself. They differ in how they fail. A link ends in the log, or silently when
// no model exists or the user declines, while a script command throws to whoever awaits it. The
// requests for clips and boards first await scriptingHost for its refusals alone, discard the host
// and read from the model.
Task<void> ShellController::handleLink(URL url)
{
    // The coroutine frame owns the shell until it finishes, so the logger is still there when a
    // failure is reported after the awaits.
    const auto self = shared_from_this();
    const std::shared_ptr<AppModel> model = app;
    if (!model)
        co_return;
    if (!model->preferences->allowURLScheme.get()) {
        logger.notice("Ignored a tavlo:// link: the URL scheme is off");
        co_return;
    }
    const std::optional<AutomationCommand> command = URLRouter::parse(url);
    if (!command) {
        logger.notice("Ignored a tavlo:// link that matches no route");
        co_return;
    }
    // The alert comes last in the chain, so it appears only for a command that needs it and only
    // while the preference asks for it.
    if (command->needsConfirmation() && model->preferences->confirmURLActions.get() && !confirmLink())
        co_return;
    std::optional<std::string> failure;
    try {
        // A refused check throws, which skips performAutomation and lands in the catch below.
        co_await model->checkAutomationAccess(command->access(AutomationClient::urlScheme));
        co_await model->performAutomation(*command);
    } catch (...) {
        failure = currentErrorDescription();
    }
    if (failure)
        logger.error("tavlo:// link failed: {}", publicValue(*failure));
}

bool ShellController::confirmLink()
{
    const std::optional<std::size_t> answer =
        dialogs->runAlert({ShellDialogs::Alert::Style::informational,
                           AppStrings::text("app.url.confirm.title"),
                           AppStrings::text("app.url.confirm.message"),
                           {AppStrings::text("app.common.allow"), AppStrings::text("app.common.cancel")},
                           true});
    // Allow is button 0 and Cancel is button 1. An alert that ends without an answer compares
    // unequal to 0 as well, so it counts as a refusal.
    return answer == std::size_t{0};
}

Task<void> ShellController::runScriptCommand(AutomationCommand command)
{
    const auto self = shared_from_this();
    const std::shared_ptr<AppModel> model = app;
    if (!model)
        throw AutomationError::failed();
    if (!model->preferences->appleScriptEnabled.get())
        throw AutomationError::disabled();
    // The access is worked out before the next statement moves the command away; swapping the two
    // would read a moved-from value.
    co_await model->checkAutomationAccess(command.access(AutomationClient::appleScript));
    co_await model->performAutomation(std::move(command));
}

Task<std::shared_ptr<AutomationHost>> ShellController::scriptingHost()
{
    const std::shared_ptr<AppModel> model = app;
    if (!model)
        throw AutomationError::failed();
    // The host is tested before the preference, so a missing host gives "failed" even while
    // scripting is switched off.
    std::shared_ptr<AutomationHost> host = model->automationHost.get();
    if (!host)
        throw AutomationError::failed();
    if (!model->preferences->appleScriptEnabled.get())
        throw AutomationError::disabled();
    co_return host;
}

// The element requests below refuse the same way the host does, so a script sees one refusal
// whichever command it ran first.
Task<std::vector<ScriptingCatalog::Clip>> ShellController::scriptingRecentClips()
{
    const std::shared_ptr<AutomationHost> host = co_await scriptingHost();
    static_cast<void>(host);
    co_return app->scriptingRecentClips();
}

// The identifier is taken by value because the coroutine frame must own it across the await.
Task<std::optional<ScriptingCatalog::Clip>> ShellController::scriptingClip(std::string uniqueID)
{
    const std::shared_ptr<AutomationHost> host = co_await scriptingHost();
    static_cast<void>(host);
    co_return app->scriptingClip(uniqueID);
}

Task<std::vector<ScriptingRequests::Board>> ShellController::scriptingBoards()
{
    const std::shared_ptr<AutomationHost> host = co_await scriptingHost();
    static_cast<void>(host);
    co_return app->scriptingBoards();
}

void ShellController::rememberScriptingClips(const std::vector<ScriptingRequests::Clip>& clips)
{
    if (app)
        app->rememberScriptingClips(clips);
}

} // namespace tavlo
