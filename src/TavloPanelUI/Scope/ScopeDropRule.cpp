/*
 * Reads a drop's providers into at most one payload (`loadPinboardDragReference`) and maps a
 * payload to an outcome (`ScopeDropRule::outcome`), changing nothing itself. A pinboard payload
 * goes to `boardOutcome`, which leaves the position to `ScopeItem::dropDestination`; clips and
 * text are decided by the tab's kind. `moveSource` is asked only for clips landing on a manual
 * pinboard.
 */
#include "TavloPanelUI/Scope/ScopeDropRule.h"

#include "Platform/Text/UTF8.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Organization/PinboardDragReference.h"

#include <algorithm>

namespace tavlo {
namespace {

ScopeDropRule::Outcome boardOutcome(const PinboardID& dragged, const ScopeItem& tab, const std::vector<Pinboard>& pinboards)
{
    if (!tab.board)
        return ScopeDropRule::Ignore{};
    // Empty when the pinboard is dropped on itself, when either one is not in the list, or when
    // one is manual and the other smart. With manual A and B in that order, A dropped on B gives
    // `Reorder{A, 1}`.
    const std::optional<std::int64_t> destination = ScopeItem::dropDestination(dragged, tab.board->id, pinboards);
    if (!destination)
        return ScopeDropRule::Ignore{};
    return ScopeDropRule::Reorder{dragged, *destination};
}

// The manual pinboard on screen that a Ctrl-drop moves clips out of.
std::optional<PinboardID> moveSource(const PinboardID& target, const std::vector<Pinboard>& pinboards, const PanelScope& current,
                                     bool commandHeld)
{
    const std::optional<PinboardID> shown = current.pinboardID();
    if (!commandHeld || !shown || *shown == target)
        return std::nullopt;
    // A smart pinboard, or one missing from the list, is no source, so the clips are then copied
    // even with Ctrl held.
    const auto found = std::ranges::find(pinboards, *shown, &Pinboard::id);
    if (found == pinboards.end() || found->rule)
        return std::nullopt;
    return shown;
}

} // namespace

ScopeDropRule::Outcome ScopeDropRule::outcome(const Payload& payload, const ScopeItem& tab, const std::vector<Pinboard>& pinboards,
                                              const PanelScope& current, bool commandHeld)
{
    // Tested before the tab's kind, so a smart tab can still take a smart pinboard; the refusal
    // below is for clips and text.
    if (const Board* board = std::get_if<Board>(&payload))
        return boardOutcome(board->pinboard, tab, pinboards);
    const Clips* clips = std::get_if<Clips>(&payload);
    const Text* text = std::get_if<Text>(&payload);
    const bool hasClips = clips != nullptr && !clips->clips.empty();
    switch (tab.kind) {
    case ScopeItem::Kind::smart:
        return Refuse{};
    case ScopeItem::Kind::history:
        return Ignore{};
    case ScopeItem::Kind::pinned:
        if (!hasClips)
            return Ignore{};
        return Pin{clips->clips};
    case ScopeItem::Kind::snippets:
        if (text != nullptr)
            return NewSnippet{std::nullopt, text->text};
        if (!hasClips)
            return Ignore{};
        return NewSnippet{clips->clips.front(), std::nullopt};
    case ScopeItem::Kind::pinboard:
        if (!hasClips || !tab.board)
            return Ignore{};
        return Add{clips->clips, tab.board->id, moveSource(tab.board->id, pinboards, current, commandHeld)};
    }
    return Ignore{};
}

// `providers` is taken by value so that the coroutine's frame owns the list across each
// `co_await`. One pass per type sets the precedence.
Task<std::optional<ScopeDropRule::Payload>> loadPinboardDragReference(std::vector<ui::ItemProvider> providers)
{
    for (const ui::ItemProvider& provider : providers) {
        if (!provider.hasType(PinboardDragReference::typeName))
            continue;
        const std::optional<std::string> data = co_await provider.load(std::string(PinboardDragReference::typeName));
        if (!data)
            continue;
        if (const std::optional<PinboardDragReference> reference = PinboardDragReference::decoded(*data))
            co_return ScopeDropRule::Payload{ScopeDropRule::Board{reference->pinboard}};
    }
    std::vector<ClipID> clips;
    for (const ui::ItemProvider& provider : providers) {
        if (!provider.hasType(ClipDragReference::typeName))
            continue;
        const std::optional<std::string> data = co_await provider.load(std::string(ClipDragReference::typeName));
        if (!data)
            continue;
        // References from several providers are joined in provider order, duplicates kept; if the
        // result is empty, the text pass still runs.
        if (const std::optional<ClipDragReference> reference = ClipDragReference::decoded(*data))
            clips.insert(clips.end(), reference->clips.begin(), reference->clips.end());
    }
    if (!clips.empty())
        co_return ScopeDropRule::Payload{ScopeDropRule::Clips{std::move(clips)}};
    for (const ui::ItemProvider& provider : providers) {
        if (!provider.hasType(ScopeDropRule::plainTextType))
            continue;
        std::optional<std::string> data = co_await provider.load(std::string(ScopeDropRule::plainTextType));
        if (data && isValidUTF8(*data))
            co_return ScopeDropRule::Payload{ScopeDropRule::Text{std::move(*data)}};
    }
    co_return std::nullopt;
}

} // namespace tavlo
