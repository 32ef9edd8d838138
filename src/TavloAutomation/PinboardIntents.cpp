/*
 * Wraps the pinboard and transform actions in one common frame. Each coroutine awaits
 * authorizeShortcut before it touches any data, works through actions_ or the host, and passes
 * whatever was thrown through AutomationError::of. The actions keep no state of their own between
 * calls.
 */
#include "TavloAutomation/PinboardIntents.h"

#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ShortcutAccess.h"

namespace tavlo {

Task<void> PinboardIntents::addToPinboard(std::vector<ClipID> clips, PinboardID pinboard) const
{
    try {
        // The count is read before clips is moved below. An empty list is therefore authorized
        // with a count of 0 first and refused afterwards.
        co_await authorizeShortcut(actions_.host(), "addToPinboard", static_cast<std::int64_t>(clips.size()), true);
        if (clips.empty())
            throw AutomationError::invalidArgument();
        co_await actions_.addToPinboard(std::move(clips), pinboard);
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<std::string> PinboardIntents::applyTransform(std::string text, std::string transform) const
{
    try {
        co_await authorizeShortcut(actions_.host(), "applyTransform", std::nullopt, false);
        const TransformItem item = co_await actions_.transformItem(std::move(transform));
        const std::vector<TransformID> steps = item.steps();
        // This stays outside the inner try, so that its error keeps its own case instead of
        // becoming invalidArgument.
        actions_.validateSteps(steps);
        std::string result;
        // Whatever a step throws is replaced here; left to the outer catch, it would not be told
        // apart from other failures.
        try {
            result = actions_.host()->transforms().applyTransform(steps, text);
        } catch (...) {
            throw AutomationError::invalidArgument();
        }
        co_return result;
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<std::int64_t> PinboardIntents::clearPinboard(PinboardID pinboard) const
{
    try {
        // No count is given, as the number of clips removed is known only after the clearing.
        co_await authorizeShortcut(actions_.host(), "clearPinboard", std::nullopt, true);
        const std::int64_t removed = co_await actions_.clearPinboard(pinboard);
        co_return removed;
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<std::vector<PinboardEntity>> PinboardIntents::findPinboards(std::optional<std::string> name) const
{
    try {
        co_await authorizeShortcut(actions_.host(), "findPinboards", std::nullopt, false);
        const std::vector<Pinboard> pinboards = co_await actions_.host()->organization().pinboards();
        // A missing name becomes the empty text, so matching has one case fewer to handle.
        co_return PinboardEntity::matching(pinboards, name.value_or(""));
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

Task<std::vector<TransformEntity>> PinboardIntents::findTransforms(std::optional<std::string> name) const
{
    try {
        co_await authorizeShortcut(actions_.host(), "findTransforms", std::nullopt, false);
        // The optional is passed on unchanged, which leaves the treatment of a missing or empty
        // name to findTransforms.
        const std::vector<TransformItem> items = co_await actions_.findTransforms(std::move(name));
        co_return TransformEntity::of(items);
    } catch (...) {
        throw AutomationError::of(std::current_exception());
    }
}

} // namespace tavlo
