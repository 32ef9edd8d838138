#include "TavloCapture/ContentHashing.h"

#include "Platform/Crypto/Hasher.h"
#include "Platform/Text/Normalization.h"
#include "TavloCapture/MarkerTypes.h"
#include "TavloSupport/TextHash.h"
#include "TavloSystem/OwnWriteMarker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tavlo::ContentHashing {

namespace {

// The SHA-256 of a representation's data, held as its bytes alone.
using DataDigest = std::array<std::uint8_t, 32>;

struct Entry {
    std::string sortKey; // the type in NFC, whose UTF-8 byte order is code-point order
    const std::string* type;
    DataDigest dataDigest;
};

DataDigest dataDigestOf(const SharedBytes& data)
{
    const Digest digest = Digest::sha256(data);
    DataDigest bytes{};
    std::ranges::copy(digest.bytes(), bytes.begin());
    return bytes;
}

bool isASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char character) { return static_cast<unsigned char>(character) < 0x80; });
}

std::array<std::uint8_t, 8> bigEndian(std::uint64_t value)
{
    std::array<std::uint8_t, 8> bytes{};
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[bytes.size() - 1 - index] = static_cast<std::uint8_t>(value >> (8 * index));
    return bytes;
}

} // namespace

const std::set<std::string, std::less<>>& excludedTypes()
{
    static const std::set<std::string, std::less<>> types{
        std::string(MarkerTypes::source), OwnWriteMarker::standard.ownType,         std::string(MarkerTypes::remoteClipboard),
        "org.chromium.source-url",        "org.chromium.internal.source-rfh-token",
    };
    return types;
}

// The stream orders the entries by item first, so it is hashed item by item: a copy of a large
// folder holds the entries of one file at a time rather than one for each of its files.
Digest contentHash(const PasteboardSnapshot& snapshot)
{
    Hasher hasher(HashAlgorithm::sha256);
    hasher.update(bytesOf(tag));
    std::vector<Entry> entries;
    for (std::size_t item = 0; item < snapshot.items.size(); ++item) {
        entries.clear();
        for (const PasteboardRepresentation& representation : snapshot.items[item].representations) {
            if (excludedTypes().contains(representation.type))
                continue;
            // Pasteboard types are ASCII identifiers; only others need normalising to sort.
            std::string sortKey =
                isASCII(representation.type) ? representation.type : normalized(representation.type, NormalizationForm::nfc);
            entries.push_back({std::move(sortKey), &representation.type, dataDigestOf(representation.data)});
        }
        // The raw type breaks the tie between two spellings of one NFC form, so the order, and with
        // it the stream, never depends on the pasteboard's order.
        std::sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
            if (left.sortKey != right.sortKey)
                return left.sortKey < right.sortKey;
            if (left.dataDigest != right.dataDigest)
                return left.dataDigest < right.dataDigest;
            return *left.type < *right.type;
        });
        for (const Entry& entry : entries) {
            hasher.update(bigEndian(item));
            hasher.update(bigEndian(entry.type->size()));
            hasher.update(bytesOf(*entry.type));
            hasher.update(entry.dataDigest);
        }
    }
    return Digest(hasher.finish());
}

Digest textHash(std::string_view text)
{
    return TextHash::digest(text);
}

} // namespace tavlo::ContentHashing
