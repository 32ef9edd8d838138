/*
 * Runs the paste and capture actions as coroutines along two paths. pasteClip authorizes itself,
 * gathers the steps, looks up the clip, settles the question of sensitive text and only then
 * pastes. The other actions each wrap one command and give it to run, which authorizes it and
 * hands it to the host.
 */
#include "TavloAutomation/PasteIntents.h"

#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ShortcutAccess.h"

namespace tavlo {

using C = AutomationCommand;

Task<void> PasteIntents::pasteClip(ClipID clip, std::optional<PasteShape> shape, std::vector<std::string> transforms) const
{
    try {
        co_await authorizeShortcut(actions_.host(), "paste", 1, true);
        std::vector<TransformID> steps;
        // One identifier can add several steps: a chain of two followed by a single transform
        // gives three, in that order.
        for (std::string& id : transforms) {
            const TransformItem item = co_await actions_.transformItem(std::move(id));
            const std::vector<TransformID> own = item.steps();
            steps.insert(steps.end(), own.begin(), own.end());
        }
        // The summary serves only the sensitivity question; the paste itself goes by the
        // identifier.
        ClipSummary found = co_await actions_.summary(clip);
        std::vector<ClipSummary> pasted;
        pasted.push_back(std::move(found));
        const bool allowsSensitive = co_await sensitiveText_.allows(std::move(pasted));
        co_await actions_.pasteClip(clip, shape, std::move(steps), allowsSensitive);
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<void> PasteIntents::run(AutomationCommand command) const
{
    try {
        // The access is worked out first because the command is moved away at the end.
        AutomationAccess access = command.access(AutomationClient::shortcuts);
        co_await actions_.host()->authorize(std::move(access));
        if (const auto* pause = std::get_if<C::Pause>(&command.value)) {
            // Both bounds are accepted, and a pause without minutes skips the check. A bad value
            // is reported only to a caller that has passed authorization.
            if (pause->minutes && (*pause->minutes < C::Pause::fewestMinutes || *pause->minutes > C::Pause::mostMinutes))
                throw AutomationError::invalidArgument();
        }
        co_await actions_.host()->handle(std::move(command));
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<void> PasteIntents::pasteClipboard() const
{
    AutomationCommand command{C::PasteClipboard{}};
    co_await run(std::move(command));
}

Task<void> PasteIntents::pauseCapture(std::optional<std::int64_t> minutes) const
{
    AutomationCommand command{C::Pause{minutes}};
    co_await run(std::move(command));
}

Task<void> PasteIntents::resumeCapture() const
{
    AutomationCommand command{C::Resume{}};
    co_await run(std::move(command));
}

Task<void> PasteIntents::startQueue() const
{
    AutomationCommand command{C::StartQueue{}};
    co_await run(std::move(command));
}

Task<void> PasteIntents::stopQueue() const
{
    AutomationCommand command{C::ClearQueue{}};
    co_await run(std::move(command));
}

} // namespace tavlo
