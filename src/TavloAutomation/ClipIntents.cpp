/*
 * Runs the three clip actions, each beginning with the host's authorization and ending with the
 * change itself. Whatever is thrown on the way passes through AutomationError::of, so callers meet
 * one error type.
 */
#include "TavloAutomation/ClipIntents.h"

#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ShortcutAccess.h"

namespace tavlo {

Task<void> ClipIntents::copyClip(ClipID clip) const
{
    try {
        co_await authorizeShortcut(actions_.host(), "copyClip", 1, true);
        ClipSummary found = co_await actions_.summary(clip);
        std::vector<ClipSummary> copied;
        copied.push_back(std::move(found));
        // Asked before the copy, since text already on the clipboard could not be withheld any
        // more.
        const bool allowed = co_await sensitiveText_.allows(std::move(copied));
        if (!allowed)
            throw AutomationError::sensitiveClip();
        co_await actions_.copyClip(clip);
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<void> ClipIntents::copyText(std::string text) const
{
    try {
        co_await authorizeShortcut(actions_.host(), "copyText", std::nullopt, false);
        co_await actions_.copyText(std::move(text));
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<void> ClipIntents::createClip(std::string text) const
{
    try {
        AutomationCommand command{AutomationCommand::CreateClip{std::move(text)}};
        // The access is derived from the command itself, so the command is built first and moved
        // away last.
        AutomationAccess access = command.access(AutomationClient::shortcuts);
        co_await actions_.host()->authorize(std::move(access));
        // Checked after authorization, so an empty text still counts as an access. The std::get
        // holds because the command was built as a CreateClip.
        if (std::get<AutomationCommand::CreateClip>(command.value).text.empty())
            throw AutomationError::invalidArgument();
        co_await actions_.host()->handle(std::move(command));
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

} // namespace tavlo
