/*
 * Boils a pasteboard snapshot down to its text, file URLs, source application and source page in
 * one pass over the items. Each item first adds its text to a list, then its representations are
 * sorted by type into the URL and source fields. The joined text is built after the loop; the rich
 * text reader runs only when that list stayed empty. Input that fails a check is passed over, so
 * the fields it would have filled stay empty.
 */
#include "TavloCapture/SnapshotContent.h"

#include "Platform/Text/Trimming.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/Text/UTF8.h"
#include "TavloCapture/MarkerTypes.h"
#include "TavloCapture/PasteboardText.h"
#include "TavloTransforms/PayloadReader.h"

#include <algorithm>
#include <iterator>

namespace tavlo {

namespace {

constexpr std::string_view fileURLType = "public.file-url";
constexpr std::string_view sourceURLType = "org.chromium.source-url";
// A bundle identifier longer than this is no identifier (256 bytes is refused).
constexpr std::size_t maximumBundleIDBytes = 255;

// The pointer leads into the vector given, so it holds only while that vector lives unchanged. Of
// several representations of one type the first wins.
const PasteboardRepresentation* firstOfType(const std::vector<PasteboardRepresentation>& representations, std::string_view type)
{
    const auto found = std::find_if(representations.begin(), representations.end(),
                                    [&](const PasteboardRepresentation& representation) { return representation.type == type; });
    return found == representations.end() ? nullptr : &*found;
}

// A reverse-domain identifier of ASCII letters, digits, ".", "-" and "_" with at least one dot.
bool isAcceptableBundleID(std::string_view text)
{
    // "org.example.app" passes, while "Editor" fails for want of a dot.
    if (text.empty() || text.size() > maximumBundleIDBytes || text.find('.') == std::string_view::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [](char character) {
        return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')
            || character == '.' || character == '-' || character == '_';
    });
}

// How many file URLs a snapshot can hold, so that a copy of a large folder takes the room for
// its URLs once instead of doubling it as they come.
std::size_t fileURLRepresentationCount(const PasteboardSnapshot& snapshot)
{
    // An upper bound: a representation whose text turns out not to be a file URL is counted here
    // but not appended later.
    std::size_t count = 0;
    for (const PasteboardItemSnapshot& item : snapshot.items)
        count += static_cast<std::size_t>(std::ranges::count(item.representations, fileURLType, &PasteboardRepresentation::type));
    return count;
}

// Only the rich representations are handed to the reader, so a copy without text that also
// carries an image is not copied whole to find none, and items without any (each file of a copied
// folder) are left out, as the reader passes over them.
std::optional<std::string> richText(const PasteboardSnapshot& snapshot)
{
    const auto isRich = [](const PasteboardRepresentation& representation) {
        return std::ranges::find(PayloadReader::htmlTypes, representation.type) != PayloadReader::htmlTypes.end()
            || std::ranges::find(PayloadReader::rtfTypes, representation.type) != PayloadReader::rtfTypes.end();
    };
    // Item and representation order are kept, so the reader meets the rich representations in the
    // order of the copy.
    PasteboardPayload rich;
    for (const PasteboardItemSnapshot& item : snapshot.items) {
        PasteboardItemSnapshot richItem;
        std::ranges::copy_if(item.representations, std::back_inserter(richItem.representations), isRich);
        if (!richItem.representations.empty())
            rich.items.push_back(std::move(richItem));
    }
    return PayloadReader(rich).richPlainText();
}

} // namespace

SnapshotContent::SnapshotContent(const PasteboardSnapshot& snapshot)
{
    std::vector<std::string> texts;
    fileURLs.reserve(fileURLRepresentationCount(snapshot));
    for (const PasteboardItemSnapshot& item : snapshot.items) {
        // Once one byte has been found, the scan is skipped for the remaining items.
        hasData = hasData
            || std::any_of(item.representations.begin(), item.representations.end(),
                           [](const PasteboardRepresentation& representation) { return !representation.data.empty(); });
        // A text that is present but empty is pushed too: items "" and "b" join to "\nb", and a
        // lone empty text still keeps the rich text fallback from running.
        if (std::optional<std::string> text = plainTextOf(item.representations))
            texts.push_back(std::move(*text));
        for (const PasteboardRepresentation& representation : item.representations) {
            if (representation.type == fileURLType) {
                SharedBytes text = trimmedBytes(representation.data);
                // The URL is parsed from a copy and serves only as the check; what goes into the
                // list is the trimmed bytes themselves.
                std::optional<URL> url = URL::parse(std::string(text.begin(), text.end()));
                if (url && url->hasScheme("file"))
                    fileURLs.append(std::move(text));
            } else if (representation.type == MarkerTypes::source && !sourceBundleID) {
                std::string identifier = trimmedString(representation.data);
                // A refused identifier leaves the field empty, so a later source marker still gets
                // its turn; after the first accepted one the rest are ignored.
                if (isAcceptableBundleID(identifier))
                    sourceBundleID = std::move(identifier);
            } else if (representation.type == sourceURLType && !sourceURL) {
                std::optional<URL> url = URL::parse(trimmedString(representation.data));
                // Another scheme, such as "file", leaves the field empty for a later
                // representation to fill.
                if (url && (url->hasScheme("http") || url->hasScheme("https")))
                    sourceURL = std::move(url);
            }
        }
    }
    if (texts.empty()) {
        plainText = richText(snapshot);
        return;
    }
    // The first text is moved, so a copy of a single item is not duplicated; "a" and "b" become
    // "a\nb".
    std::string joined = std::move(texts.front());
    for (std::size_t index = 1; index < texts.size(); ++index)
        joined.append("\n").append(texts[index]);
    plainText = std::move(joined);
}

std::optional<std::string> SnapshotContent::plainTextOf(const std::vector<PasteboardRepresentation>& representations)
{
    // Presence decides, not content: an empty UTF-8 representation is taken even when a UTF-16 one
    // holds text.
    if (const PasteboardRepresentation* utf8 = firstOfType(representations, PasteboardText::utf8PlainTextType))
        return repairedUTF8(std::string_view(reinterpret_cast<const char*>(utf8->data.data()), utf8->data.size()));
    for (const std::string_view type : {PasteboardText::utf16ExternalPlainTextType, PasteboardText::utf16PlainTextType}) {
        // The first type found settles the answer. If the external UTF-16 text does not decode,
        // the item has no text and the plain UTF-16 one is not tried.
        if (const PasteboardRepresentation* utf16 = firstOfType(representations, type))
            return PasteboardText::decoded(type, utf16->data);
    }
    return std::nullopt;
}

SharedBytes SnapshotContent::trimmedBytes(const SharedBytes& data)
{
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // Repair replaces bytes, so the result no longer exists inside the original data and needs
    // storage of its own.
    if (!isValidUTF8(text)) {
        const std::string repaired = trimmedString(data);
        return SharedBytes(repaired.begin(), repaired.end());
    }
    const std::string_view kept = trimmed(text, isWhiteSpaceOrControl);
    // Trimming only narrows the view, so it still points into the buffer of the data, which is
    // what lets it be expressed as a slice.
    return data.slice(ByteView(reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
}

std::string SnapshotContent::trimmedString(ByteView data)
{
    const std::string text = repairedUTF8(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    // The trimmed view points into the local string, so it must be copied out before that string
    // is destroyed.
    return std::string(trimmed(text, isWhiteSpaceOrControl));
}

} // namespace tavlo
