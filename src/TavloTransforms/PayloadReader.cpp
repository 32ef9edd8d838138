/*
 * Looks through the items of a payload for representations of preferred types and turns them into
 * text, links, paths or rich blocks. Text takes one path: representation finds the bytes by type,
 * decodeText picks the encoding, itemText chooses among types within an item, and joinedItemTexts
 * gathers the items. RTF skips the decoding, its raw bytes going straight to the RTF parser.
 * plainText and url fall back from explicit types to derived ones, and withDerivedPlainText stores
 * such a derived text in the payload itself. The only state is the reference to the payload, so
 * results follow whatever it holds at the time of the call.
 */
#include "TavloTransforms/PayloadReader.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/FileURL.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF16.h"
#include "Platform/Text/UTF8.h"
#include "TavloTransforms/HTMLParser.h"
#include "TavloTransforms/LinkCleaner.h"
#include "TavloTransforms/PlainTextWriter.h"
#include "TavloTransforms/RTFParser.h"

#include <algorithm>

namespace tavlo {

namespace {

std::string_view asText(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The size is checked before the bytes are read, so empty and one-byte data simply have no mark.
std::optional<ByteOrder> byteOrderMark(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return ByteOrder::littleEndian;
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return ByteOrder::bigEndian;
    return std::nullopt;
}

// A mark in the data outranks the order the type implies. Its two bytes are cut off first so that
// they do not turn up as a character at the start of the text.
std::optional<std::string> decodedUTF16WithMark(std::span<const std::uint8_t> bytes, ByteOrder orderWithoutMark)
{
    if (const std::optional<ByteOrder> marked = byteOrderMark(bytes))
        return decodedUTF16(bytes.subspan(2), *marked);
    return decodedUTF16(bytes, orderWithoutMark);
}

// No texts gives none, but a single empty text gives an empty string: callers can tell "nothing
// found" from "found, and empty".
std::optional<std::string> joinedWithLineFeeds(const std::vector<std::string>& texts)
{
    if (texts.empty())
        return std::nullopt;
    std::string joined = texts.front();
    for (std::size_t index = 1; index < texts.size(); ++index)
        joined.append("\n").append(texts[index]);
    return joined;
}

} // namespace

// The pointer refers into the item's own vector and is valid only until its representations change
// or the item goes away.
const PasteboardRepresentation* representation(const PasteboardItemSnapshot& item, std::string_view type)
{
    const auto found = std::find_if(item.representations.begin(), item.representations.end(),
                                    [type](const PasteboardRepresentation& candidate) { return candidate.type == type; });
    return found == item.representations.end() ? nullptr : &*found;
}

std::optional<std::string> PayloadReader::decodeText(std::span<const std::uint8_t> bytes, std::string_view type)
{
    if (type == "public.utf16-plain-text")
        return decodedUTF16WithMark(bytes, ByteOrder::littleEndian);
    if (type == "public.utf16-external-plain-text")
        return decodedUTF16WithMark(bytes, ByteOrder::bigEndian);
    // HTML without a mark goes on to the UTF-8 test below. With one, the UTF-16 result is final
    // and no other encoding is tried.
    if (std::find(htmlTypes.begin(), htmlTypes.end(), type) != htmlTypes.end()) {
        if (const std::optional<ByteOrder> marked = byteOrderMark(bytes))
            return decodedUTF16(bytes.subspan(2), *marked);
    }
    const std::string_view text = asText(bytes);
    // UTF-8 has to be tried first, since its multi-byte sequences would also read as several
    // Windows-1252 characters. The bytes C3 A9 become "é" here, while a lone E9 is not valid UTF-8
    // and becomes "é" through the code page.
    if (isValidUTF8(text))
        return std::string(text);
    return CodePage::windows1252().decode(text);
}

std::optional<std::string> PayloadReader::itemText(const PasteboardItemSnapshot& item, Types types)
{
    // The order of `types` decides, not the order of the item's representations. A type that is
    // present but does not decode gives way to the next one.
    for (std::string_view type : types) {
        if (const PasteboardRepresentation* found = representation(item, type))
            if (std::optional<std::string> text = decodeText(found->data, type))
                return text;
    }
    return std::nullopt;
}

// Unlike itemText this tests presence only, so the first type found wins whatever its bytes hold.
// The pointer refers into the item and lives no longer than its data.
const SharedBytes* PayloadReader::firstData(const PasteboardItemSnapshot& item, Types types)
{
    for (std::string_view type : types)
        if (const PasteboardRepresentation* found = representation(item, type))
            return &found->data;
    return nullptr;
}

std::optional<std::string> PayloadReader::joinedItemTexts(Types types) const
{
    std::vector<std::string> texts;
    // Items without a text are skipped and leave no empty line, whereas an item whose text is
    // empty still adds its line feed.
    for (const PasteboardItemSnapshot& item : payload_.items)
        if (std::optional<std::string> text = itemText(item, types))
            texts.push_back(std::move(*text));
    return joinedWithLineFeeds(texts);
}

bool PayloadReader::hasAnyType(Types types) const
{
    return std::any_of(payload_.items.begin(), payload_.items.end(), [types](const PasteboardItemSnapshot& item) {
        return std::any_of(item.representations.begin(), item.representations.end(),
                           [types](const auto& candidate) { return std::find(types.begin(), types.end(), candidate.type) != types.end(); });
    });
}

bool PayloadReader::isOnlyFiles() const
{
    // all_of is true for an empty range, so the separate test keeps an empty payload from counting
    // as files.
    return !payload_.items.empty() && std::all_of(payload_.items.begin(), payload_.items.end(), [](const PasteboardItemSnapshot& item) {
        return representation(item, fileURLType) != nullptr;
    });
}

std::optional<std::vector<RichBlock>> PayloadReader::rtfBlocks() const
{
    // Only one item's RTF is used, whereas HTML is joined across the items.
    for (const PasteboardItemSnapshot& item : payload_.items)
        if (const SharedBytes* bytes = firstData(item, rtfTypes))
            return RTFParser::blocks(asText(*bytes));
    return std::nullopt;
}

// Each source is tried only when the ones before it gave none: plain text, HTML or RTF, the link,
// file paths, then Markdown source. A text that is found but empty also ends the search.
std::optional<std::string> PayloadReader::plainText() const
{
    if (std::optional<std::string> text = joinedItemTexts(plainTextTypes))
        return text;
    if (std::optional<std::string> rich = richPlainText())
        return rich;
    // No plain text was found above, so url can only succeed here through a "public.url"
    // representation.
    if (const std::optional<URL> link = url())
        return link->text();
    // filePaths reports absence as an empty vector, so it is tested here to let the search go on
    // to Markdown.
    if (const std::vector<std::string> paths = filePaths(); !paths.empty())
        return joinedWithLineFeeds(paths);
    std::vector<std::string> markdown;
    for (const PasteboardItemSnapshot& item : payload_.items)
        if (const PasteboardRepresentation* found = representation(item, markdownType))
            if (std::optional<std::string> text = decodeText(found->data, markdownType))
                markdown.push_back(std::move(*text));
    return joinedWithLineFeeds(markdown);
}

std::optional<std::string> PayloadReader::richPlainText() const
{
    // Presence decides, not content: HTML that renders to an empty text still keeps the RTF from
    // being read.
    if (const std::optional<std::string> html = joinedItemTexts(htmlTypes))
        return renderPlainText(HTMLParser::blocksFromHTML(*html));
    if (const std::optional<std::vector<RichBlock>> blocks = rtfBlocks())
        return renderPlainText(*blocks);
    return std::nullopt;
}

PasteboardPayload PayloadReader::withDerivedPlainText(PasteboardPayload payload)
{
    // The reader refers to the parameter itself, so the text must be complete before the payload
    // is changed below.
    const PayloadReader reader(payload);
    // hasAnyType looks at types alone, so a plain text that does not decode also leaves the
    // payload unchanged. The emptiness test is what allows front() further down.
    if (payload.items.empty() || reader.hasAnyType(plainTextTypes))
        return payload;
    std::optional<std::string> text = reader.richPlainText();
    if (!text)
        return payload;
    payload.items.front().representations.push_back({std::string(utf8PlainTextType), utf8Bytes(*text)});
    return payload;
}

// An explicit URL representation wins, and one that does not decode or parse passes the turn to
// the next item. Only then is the plain text considered, and it must be a web address as a whole
// once trimmed, so a sentence that contains a link is not taken for one.
std::optional<URL> PayloadReader::url() const
{
    for (const PasteboardItemSnapshot& item : payload_.items) {
        const PasteboardRepresentation* found = representation(item, urlType);
        if (!found)
            continue;
        if (const std::optional<std::string> text = decodeText(found->data, urlType))
            if (std::optional<URL> parsed = URL::parse(std::string(trimmedWhiteSpace(*text))))
                return parsed;
    }
    const std::optional<std::string> text = joinedItemTexts(plainTextTypes);
    if (!text)
        return std::nullopt;
    const std::string_view candidate = trimmedWhiteSpace(*text);
    if (!LinkCleaner::isWebURL(candidate))
        return std::nullopt;
    return URL::parse(std::string(candidate));
}

// A non-blank URL name comes first, then the text of the first link in the HTML. The second way
// needs a URL for the payload as well, because the link text is compared with it.
std::optional<std::string> PayloadReader::urlTitle() const
{
    for (const PasteboardItemSnapshot& item : payload_.items) {
        const PasteboardRepresentation* found = representation(item, urlNameType);
        if (!found)
            continue;
        if (const std::optional<std::string> text = decodeText(found->data, urlNameType))
            if (const std::string_view title = trimmedWhiteSpace(*text); !title.empty())
                return std::string(title);
    }
    const std::optional<std::string> html = joinedItemTexts(htmlTypes);
    if (!html)
        return std::nullopt;
    const std::shared_ptr<HTMLParser::Element> root = HTMLParser::parse(HTMLParser::fragment(*html));
    const auto link = HTMLParser::firstLink(root->children);
    const std::optional<URL> target = url();
    if (!link || !target)
        return std::nullopt;
    const std::string_view title = trimmedWhiteSpace(link->second);
    // Link text that merely repeats the address tells nothing more than the URL does, so it is no
    // title.
    if (title.empty() || title == target->text())
        return std::nullopt;
    return std::string(title);
}

// Paths keep the order of the items. An item whose URL does not decode, does not parse or is no
// file URL is left out, so there can be fewer paths than items even when isOnlyFiles is true.
std::vector<std::string> PayloadReader::filePaths() const
{
    std::vector<std::string> paths;
    for (const PasteboardItemSnapshot& item : payload_.items) {
        const PasteboardRepresentation* found = representation(item, fileURLType);
        if (!found)
            continue;
        const std::optional<std::string> text = decodeText(found->data, fileURLType);
        if (!text)
            continue;
        const std::optional<URL> parsed = URL::parse(std::string(trimmedWhiteSpace(*text)));
        if (!parsed || !FileURL::isFileURL(*parsed))
            continue;
        if (const std::optional<std::filesystem::path> path = FileURL::path(*parsed))
            paths.push_back(path->string());
    }
    return paths;
}

// Makes the same choice as richPlainText, HTML before RTF, so the blocks and the derived plain
// text come from the same source. The two must change together.
std::optional<std::vector<RichBlock>> PayloadReader::richBlocks() const
{
    if (const std::optional<std::string> html = joinedItemTexts(htmlTypes))
        return HTMLParser::blocksFromHTML(*html);
    return rtfBlocks();
}

// Both forms go into one item, so they stand for the same content rather than for two clips side
// by side.
PasteboardPayload PayloadReader::htmlPayload(std::string_view html, std::string_view plainText)
{
    return {{PasteboardItemSnapshot{{{"public.html", utf8Bytes(html)}, {std::string(utf8PlainTextType), utf8Bytes(plainText)}}}}};
}

PasteboardPayload PayloadReader::plainTextPayload(std::string_view text)
{
    return {{PasteboardItemSnapshot{{{std::string(utf8PlainTextType), utf8Bytes(text)}}}}};
}

} // namespace tavlo
