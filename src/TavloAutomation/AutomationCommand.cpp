#include "TavloAutomation/AutomationCommand.h"

namespace tavlo {

namespace {

struct Row {
    const char* verb;
    bool countsOne;
    bool requiresUnlocked;
    bool needsConfirmation;
};

using C = AutomationCommand;

// The rows of the commands with a fixed count (1 or none); Enqueue and DeleteClips count their
// lists.
Row rowOf(const C::Search&)
{
    return {"openPanel", false, false, false};
}
Row rowOf(const C::ShowClip&)
{
    return {"showClip", true, false, false};
}
Row rowOf(const C::ShowPinboard&)
{
    return {"showPinboard", false, false, false};
}
Row rowOf(const C::ShowPinboardNamed&)
{
    return {"showPinboard", false, false, false};
}
Row rowOf(const C::Pause&)
{
    return {"pause", false, false, false};
}
Row rowOf(const C::RunChain&)
{
    return {"runChain", true, true, true};
}
Row rowOf(const C::RunChainNamed&)
{
    return {"runChain", true, true, true};
}
Row rowOf(const C::CreateClip&)
{
    return {"createClip", true, false, true};
}
Row rowOf(const C::Enqueue&)
{
    return {"enqueue", false, false, false};
}
Row rowOf(const C::DeleteClips&)
{
    return {"delete", false, true, true};
}
Row rowOf(const C::StartQueue&)
{
    return {"startQueue", false, false, false};
}
Row rowOf(const C::PasteNext&)
{
    return {"pasteNext", false, true, true};
}
// Resuming asks too: any web page can open a link, and capture the user paused (often to copy
// secrets) must not restart without them.
Row rowOf(const C::Resume&)
{
    return {"resume", false, false, true};
}
Row rowOf(const C::ClearQueue&)
{
    return {"clearQueue", false, false, false};
}
Row rowOf(const C::PasteClipboard&)
{
    return {"pasteClipboard", false, false, true};
}
Row rowOf(const C::ClearHistory&)
{
    return {"clearHistory", false, true, true};
}

// The key press it stands for checks the lock itself, as it does for the keys of a grab.
Row rowOf(const C::Shortcut&)
{
    return {"shortcut", false, false, false};
}

template <typename Payload> std::optional<std::int64_t> countOf(const Payload&, const Row& row)
{
    return row.countsOne ? std::optional<std::int64_t>(1) : std::nullopt;
}

std::optional<std::int64_t> countOf(const C::Enqueue& enqueue, const Row&)
{
    return static_cast<std::int64_t>(enqueue.texts.size());
}

std::optional<std::int64_t> countOf(const C::DeleteClips& deletion, const Row&)
{
    return static_cast<std::int64_t>(deletion.clips.size());
}

} // namespace

AutomationAccess AutomationCommand::access(AutomationClient client) const
{
    return std::visit(
        [client](const auto& payload) {
            const Row row = rowOf(payload);
            return AutomationAccess{client, row.verb, countOf(payload, row), row.requiresUnlocked};
        },
        value);
}

bool AutomationCommand::needsConfirmation() const
{
    return std::visit([](const auto& payload) { return rowOf(payload).needsConfirmation; }, value);
}

} // namespace tavlo
