/*
 * Searches pasteboard items for readable text and wraps items in a snapshot. Both functions walk
 * the items in order and leave the input unchanged.
 */
#include "TavloAppCore/PayloadText.h"

#include "Platform/Text/UTF8.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

namespace tavlo {

namespace {

// Order is preference: the search tries these from left to right.
constexpr std::array<std::string_view, 4> textTypes{"public.utf8-plain-text", "public.plain-text", "NSStringPboardType", "public.text"};

} // namespace

std::optional<std::string> plainTextPayload(const std::vector<PasteboardItemSnapshot>& items)
{
    // Items outrank types: a first item with valid "public.text" wins over a second item with
    // "public.utf8-plain-text".
    for (const PasteboardItemSnapshot& item : items) {
        for (std::string_view type : textTypes) {
            const auto representation = std::ranges::find(item.representations, type, &PasteboardRepresentation::type);
            if (representation == item.representations.end())
                continue;
            std::string text(representation->data.begin(), representation->data.end());
            // Invalid bytes move the search on to the next type, not to a second representation of
            // the same type.
            if (isValidUTF8(text))
                return text;
        }
    }
    return std::nullopt;
}

PasteboardSnapshot snapshotOfPayload(const std::vector<PasteboardItemSnapshot>& items)
{
    PasteboardSnapshot snapshot{.changeCount = 0, .items = items, .declaredTypes = {}};
    std::unordered_set<std::string> declared;
    for (const PasteboardItemSnapshot& item : items) {
        for (const PasteboardRepresentation& representation : item.representations) {
            // The insert succeeds on first sight alone, so items with types A, B and B, C declare
            // A, B, C.
            if (declared.insert(representation.type).second)
                snapshot.declaredTypes.push_back(representation.type);
        }
    }
    return snapshot;
}

} // namespace tavlo
