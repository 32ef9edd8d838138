// Normalised views of a clip's payload for paste shapes and merging: one plain text, the link and
// its title, file paths, and the rich content as blocks.
//
// A reader refers to the payload and keeps no state; nothing fails: what it cannot find
// it reports as absent. Types are compared exactly. Text arrives in the encoding its type implies:
// UTF-16 for the two UTF-16 plain-text types (a byte-order mark decides the byte order; without
// one "public.utf16-plain-text" is little-endian and "public.utf16-external-plain-text"
// big-endian), and for every other type UTF-8, else Windows-1252. Some X11 programs serve HTML in
// UTF-16 with a byte-order mark, so HTML that starts with one is read as UTF-16.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloTransforms/RichBlock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class PayloadReader {
public:
    static constexpr std::array<std::string_view, 4> plainTextTypes{"public.utf8-plain-text", "public.utf16-external-plain-text",
                                                                    "public.utf16-plain-text", "NSStringPboardType"};
    static constexpr std::array<std::string_view, 2> htmlTypes{"public.html", "Apple HTML pasteboard type"};
    static constexpr std::array<std::string_view, 2> rtfTypes{"public.rtf", "NeXT Rich Text Format v1.0 pasteboard type"};
    static constexpr std::string_view urlType = "public.url";
    static constexpr std::string_view urlNameType = "public.url-name";
    static constexpr std::string_view fileURLType = "public.file-url";
    static constexpr std::string_view markdownType = "net.daringfireball.markdown";
    static constexpr std::string_view utf8PlainTextType = "public.utf8-plain-text";

    using Types = std::span<const std::string_view>;

    // The reader refers to the payload, which must outlive it.
    explicit PayloadReader(const PasteboardPayload& payload) : payload_(payload) { }
    PayloadReader(PasteboardPayload&&) = delete;

    static std::optional<std::string> decodeText(std::span<const std::uint8_t> bytes, std::string_view type);

    std::optional<std::string> plainText() const;
    // The plain text of the rich representations alone: the HTML's text, else the RTF's; none
    // when the payload has neither. What a clip copied only as rich text reads as.
    std::optional<std::string> richPlainText() const;
    std::optional<URL> url() const;
    std::optional<std::string> urlTitle() const;
    std::vector<std::string> filePaths() const;
    std::optional<std::vector<RichBlock>> richBlocks() const;

    // Whether some representation of some item has one of the types.
    bool hasAnyType(Types types) const;
    // The text of the first of the types, in list order, that the item has and that decodes.
    static std::optional<std::string> itemText(const PasteboardItemSnapshot& item, Types types);
    // The bytes of the item's representation of the first of the types it has.
    static const SharedBytes* firstData(const PasteboardItemSnapshot& item, Types types);
    // The item texts of the types, one per item that has one, joined with a line feed; none when
    // no item has one.
    std::optional<std::string> joinedItemTexts(Types types) const;
    // The blocks of the first item's RTF; none when no item has RTF.
    std::optional<std::vector<RichBlock>> rtfBlocks() const;
    // Every item has a file URL, and there is at least one item.
    bool isOnlyFiles() const;

    // The payload with the plain text of its rich representations beside them, in its first item,
    // when no item has a plain text of its own; unchanged otherwise. A copy made of rich text alone
    // is pasted so: most fields of this desktop (a GTK entry, a terminal) take no HTML or RTF and
    // would otherwise receive nothing.
    static PasteboardPayload withDerivedPlainText(PasteboardPayload payload);
    static PasteboardPayload htmlPayload(std::string_view html, std::string_view plainText);
    static PasteboardPayload plainTextPayload(std::string_view text);
    // Text as the data of a representation whose type implies UTF-8.
    static std::vector<std::uint8_t> utf8Bytes(std::string_view text) { return {text.begin(), text.end()}; }

private:
    const PasteboardPayload& payload_;
};

// The representation of that type in the item (the first one), or none.
const PasteboardRepresentation* representation(const PasteboardItemSnapshot& item, std::string_view type);

} // namespace tavlo
