// Turning one Maccy history item into an ImportedClip: its text, file URLs, dates, application,
// pasteboard items, kind, hashes, copy count and pin state, from the item row and its content.
#include "TavloArchive/MaccyCursor.h"

#include "Platform/Text/Normalization.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "TavloSupport/TextHash.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <unordered_set>

namespace tavlo {

namespace {

// Matching against these lists is by exact string. The order of entries here gives no preference:
// plainTextOf takes the first representation whose type is in the list, in the order the content
// was read.
constexpr std::array<std::string_view, 3> textTypes = {"public.utf8-plain-text", "NSStringPboardType", "public.plain-text"};
// This type is special in two places: it decides the kind before all other types, and it is the
// one type whose repeats pasteboardItems keeps.
constexpr std::string_view fileURLType = "public.file-url";
constexpr std::array<std::string_view, 4> richTextTypes = {"public.rtf", "public.html", "NSRTFPboardType", "Apple HTML pasteboard type"};
constexpr std::array<std::string_view, 6> imageTypes = {"public.png",  "public.tiff",      "public.jpeg",
                                                        "public.heic", "NSTIFFPboardType", "com.compuserve.gif"};
constexpr std::array<std::string_view, 2> pdfTypes = {"com.adobe.pdf", "Apple PDF pasteboard type"};

// Seconds from 1970 to 2001-01-01T00:00:00Z, where the other application counts its dates from.
constexpr double referenceDateOffset = 978'307'200.0;

// The view borrows the bytes, so it must not outlive the representation or be used after its data
// is moved away.
std::string_view textOf(ByteView bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

template <std::size_t count> bool isOneOf(std::string_view type, const std::array<std::string_view, count>& types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Types sort by the code points of their canonical (NFC) form; the raw text breaks a tie between
// two spellings of one form, so the order never depends on the order read.
bool typeLess(const std::string& left, const std::string& right)
{
    // Both keys must live in locals, because std::tie holds references to them during the
    // comparison.
    const std::string leftKey = normalized(left, NormalizationForm::nfc);
    const std::string rightKey = normalized(right, NormalizationForm::nfc);
    return std::tie(leftKey, left) < std::tie(rightKey, right);
}

// Returns null for a column the row lacks, which is normal: the optional columns are selected only
// when the table has them. The pointer refers into the row and is valid as long as the row is.
const SQLiteReader::Value* columnOf(const SQLiteReader::Row& row, const std::string& column)
{
    const auto found = row.find(column);
    return found == row.end() ? nullptr : &found->second;
}

// A date of the other application, seconds since 2001; none when absent or beyond a Timestamp.
std::optional<Timestamp> dateOf(const SQLiteReader::Row& row, const std::string& column)
{
    const SQLiteReader::Value* value = columnOf(row, column);
    const std::optional<double> seconds = value ? value->doubleValue() : std::nullopt;
    if (!seconds)
        return std::nullopt;
    // The shift comes before the range check, so the check sees seconds since 1970. A stored 86400
    // becomes 978393600, which is 2 January 2001.
    return Timestamp::fromDateIfRepresentable(*seconds + referenceDateOffset);
}

std::optional<std::string> plainTextOf(const std::vector<PasteboardRepresentation>& representations)
{
    for (const PasteboardRepresentation& representation : representations) {
        if (isOneOf(representation.type, textTypes))
            return repairedUTF8(textOf(representation.data));
    }
    return std::nullopt;
}

std::vector<URL> fileURLsOf(const std::vector<PasteboardRepresentation>& representations)
{
    std::vector<URL> urls;
    for (const PasteboardRepresentation& representation : representations) {
        if (representation.type != fileURLType)
            continue;
        const std::string text = repairedUTF8(textOf(representation.data));
        // Text that does not parse as a URL adds nothing here, yet its representation still counts
        // in contentKind and pasteboardItems, so a clip of kind file can have fewer URLs than
        // representations, or none.
        if (std::optional<URL> url = URL::parse(std::string(trimmed(text, isWhiteSpaceOrControl))))
            urls.push_back(std::move(*url));
    }
    return urls;
}

std::vector<std::string> declaredTypesOf(const std::vector<PasteboardRepresentation>& representations)
{
    std::vector<std::string> types;
    for (const PasteboardRepresentation& representation : representations)
        types.push_back(representation.type);
    // std::unique removes only neighbours, so the sort has to come first. Two file URLs and one
    // PNG give two types. Two spellings of one NFC form are different strings and both stay.
    std::sort(types.begin(), types.end(), typeLess);
    types.erase(std::unique(types.begin(), types.end()), types.end());
    return types;
}

} // namespace

ImportedClip MaccyCursor::importedClip(const SQLiteReader::Row& row, std::vector<PasteboardRepresentation> representations, Timestamp now)
{
    // Text, URLs, declared types and kind are all read from the representations before
    // pasteboardItems takes them over by move; a read placed after that call would find moved-from
    // content.
    std::optional<std::string> text = plainTextOf(representations);
    std::vector<URL> fileURLs = fileURLsOf(representations);

    const std::optional<Timestamp> first = dateOf(row, "ZFIRSTCOPIEDAT");
    const std::optional<Timestamp> last = dateOf(row, "ZLASTCOPIEDAT");
    // Each date stands in for the other, and `now` is used only when both are missing. A row with
    // only a last copy at time 500 gets 500 for both.
    const Timestamp firstCopiedAt = first.value_or(last.value_or(now));
    const Timestamp lastCopiedAt = last.value_or(first.value_or(now));

    std::optional<AppIdentity> app;
    // The row has a single string for the application, so it fills both fields of the identity. An
    // absent or empty value leaves the clip without an application.
    if (const SQLiteReader::Value* value = columnOf(row, "ZAPPLICATION")) {
        if (std::optional<std::string> bundleID = value->stringValue(); bundleID && !bundleID->empty())
            app = AppIdentity{*bundleID, *bundleID};
    }

    std::vector<std::string> declaredTypes = declaredTypesOf(representations);
    const ContentKind kind = contentKind(representations, text.has_value());
    std::vector<PasteboardItemSnapshot> items = pasteboardItems(std::move(representations));
    // The hash is taken while `items` is still whole; the snapshot below takes the items by move.
    const Digest hash = contentHash(items);
    // This hashes the repaired text that the clip carries, not the raw bytes of the
    // representation.
    std::optional<Digest> textHash = text ? std::optional<Digest>(TextHash::digest(*text)) : std::nullopt;

    // A count that is missing, unreadable as an integer, zero or negative becomes 1 below, which
    // keeps the rule that a clip was copied at least once; 7 stays 7.
    const SQLiteReader::Value* copies = columnOf(row, "ZNUMBEROFCOPIES");
    const std::optional<std::int64_t> copyCount = copies ? copies->int64Value() : std::nullopt;
    // Any non-empty text in this column marks the clip as pinned; what the text says is not kept.
    const SQLiteReader::Value* pin = columnOf(row, "ZPIN");
    const std::optional<std::string> pinText = pin ? pin->stringValue() : std::nullopt;

    Provenance provenance;
    provenance.app = std::move(app);
    provenance.capturedAt = firstCopiedAt;
    return ImportedClip{
        .clip =
            CapturedClip{
                .snapshot = PasteboardSnapshot{0, std::move(items), std::move(declaredTypes)},
                .plainText = std::move(text),
                .fileURLs = std::move(fileURLs),
                .provenance = std::move(provenance),
                .classification = Classification{kind, {}, Sensitivity::none, std::nullopt, std::nullopt},
                .contentHash = hash,
                .textHash = std::move(textHash),
                .parts = {},
            },
        .firstCopiedAt = firstCopiedAt,
        .lastCopiedAt = lastCopiedAt,
        .copyCount = copyCount && *copyCount >= 2 ? *copyCount : 1,
        .isPinned = pinText && !pinText->empty(),
    };
}

std::vector<PasteboardItemSnapshot> MaccyCursor::pasteboardItems(std::vector<PasteboardRepresentation> representations)
{
    // Starting with one item keeps front() valid in the loop, and means that empty input yields
    // one item without representations.
    std::vector<PasteboardItemSnapshot> items(1);
    std::unordered_set<std::string> seen;
    for (PasteboardRepresentation& representation : representations) {
        // The set stores its own copy of the type, so moving the representation afterwards is
        // harmless. Text, URL A, URL B and a second text of the same type give item 0 with the
        // text and URL A, and item 1 with URL B; the second text is dropped.
        if (seen.insert(representation.type).second)
            items.front().representations.push_back(std::move(representation));
        else if (representation.type == fileURLType)
            items.push_back(PasteboardItemSnapshot{{std::move(representation)}});
    }
    return items;
}

ContentKind MaccyCursor::contentKind(const std::vector<PasteboardRepresentation>& representations, bool hasText)
{
    const auto any = [&](auto&& matches) {
        return std::any_of(representations.begin(), representations.end(),
                           [&](const PasteboardRepresentation& representation) { return matches(representation.type); });
    };
    // The order of these tests is the precedence. A file URL with a PNG is a file, a PNG with
    // plain text is rich text, and a PNG alone is an image.
    if (any([](std::string_view type) { return type == fileURLType; }))
        return ContentKind::file;
    if (any([](std::string_view type) { return isOneOf(type, imageTypes); }))
        return hasText ? ContentKind::richText : ContentKind::image;
    if (any([](std::string_view type) { return isOneOf(type, pdfTypes); }))
        return hasText ? ContentKind::richText : ContentKind::pdf;
    if (any([](std::string_view type) { return isOneOf(type, richTextTypes); }))
        return ContentKind::richText;
    // Reached when no listed file, image, PDF or rich text type is present; without plain text
    // either, the kind is other.
    return hasText ? ContentKind::text : ContentKind::other;
}

Digest MaccyCursor::contentHash(const std::vector<PasteboardItemSnapshot>& items)
{
    struct Entry {
        std::size_t item;
        // Points at the string inside `items`, which stays unchanged during the call; sorting
        // moves the entries but not the strings.
        const std::string* type;
        Digest digest;
    };
    std::vector<Entry> entries;
    for (std::size_t item = 0; item < items.size(); ++item) {
        for (const PasteboardRepresentation& representation : items[item].representations)
            entries.push_back({item, &representation.type, Digest::sha256(representation.data)});
    }
    // For items built by pasteboardItems no two entries compare equal, since no item holds a type
    // twice, so the unstable sort still gives one order.
    std::sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
        if (left.item != right.item)
            return left.item < right.item;
        return typeLess(*left.type, *right.type);
    });
    std::vector<std::string> parts;
    parts.reserve(entries.size());
    for (const Entry& entry : entries) {
        // A PNG in item 0 gives "0", a zero byte, "public.png", a zero byte and the 32 raw digest
        // bytes, 45 in all. Changing this layout changes the hash of the same content.
        std::string part = std::to_string(entry.item);
        part.push_back('\0');
        part += *entry.type;
        part.push_back('\0');
        const ByteView digest = entry.digest.bytes();
        part.append(reinterpret_cast<const char*>(digest.data()), digest.size());
        parts.push_back(std::move(part));
    }
    // The views borrow from `parts`, so they are made only once it is complete and must be used
    // before it goes.
    std::vector<ByteView> views;
    views.reserve(parts.size());
    for (const std::string& part : parts)
        views.push_back(bytesOf(part));
    return Digest::sha256OfParts(views);
}

} // namespace tavlo
