/*
 * Builds the content of an X selection in two passes: the payload's items are first flattened into
 * one list without repeated types, then each type is expanded into the targets it is served under.
 * List order decides every conflict, so earlier entries win in both passes.
 */
#include "TavloSystem/X11PasteboardContent.h"

#include "Platform/Desktop/X11SelectionTypes.h"

#include <algorithm>
#include <string_view>

namespace tavlo {

namespace {

constexpr std::string_view sourceType = "org.nspasteboard.source";

std::string_view textOf(ByteView data)
{
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

} // namespace

X11SelectionContent makeSelectionContent(const PasteboardPayload& payload, const OwnWriteMarker& marker)
{
    const std::string fileURLType(X11SelectionTypes::fileURLType);
    std::vector<PasteboardRepresentation> flattened;
    std::vector<std::string> fileURIs;
    auto has = [&](std::string_view type) {
        return std::any_of(flattened.begin(), flattened.end(),
                           [&](const PasteboardRepresentation& representation) { return representation.type == type; });
    };
    for (const PasteboardItemSnapshot& item : payload.items) {
        for (const PasteboardRepresentation& representation : item.representations) {
            if (representation.type == fileURLType) {
                for (const std::string_view uri : X11SelectionTypes::splitURIList(textOf(representation.data)))
                    fileURIs.emplace_back(uri);
                // An empty placeholder holds the place of the first file URL; its data is joined
                // from `fileURIs` in the second pass, once all items are seen. Two items with one
                // URL each thus give one entry and two lines.
                if (!has(fileURLType))
                    flattened.push_back({fileURLType, {}});
                continue;
            }
            if (!has(representation.type))
                flattened.push_back(representation);
        }
    }
    // The marks come after the payload's types, so that `has` finds any the payload brought and
    // leaves them as they are.
    if (!has(marker.ownType))
        flattened.push_back({marker.ownType, {}});
    if (!has(sourceType))
        flattened.push_back({std::string(sourceType), {marker.sourceBundleID.begin(), marker.sourceBundleID.end()}});

    X11SelectionContent content;
    for (const PasteboardRepresentation& representation : flattened) {
        const std::string data = representation.type == fileURLType
            ? X11SelectionTypes::joinURIList(fileURIs)
            : std::string(X11SelectionTypes::servedData(representation.type, textOf(representation.data)));
        for (auto& served : X11SelectionTypes::servedTargets(representation.type)) {
            // Two types may be served under the same target; the one flattened first keeps it, and
            // the other is still served under its remaining targets.
            const bool taken = std::any_of(content.entries.begin(), content.entries.end(),
                                           [&](const X11SelectionContent::Entry& entry) { return entry.target == served.target; });
            if (!taken)
                content.entries.push_back({std::move(served.target), std::move(served.propertyType), {data.begin(), data.end()}});
        }
    }
    return content;
}

} // namespace tavlo
