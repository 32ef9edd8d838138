// Building, sealing, writing, merging, reading, opening and releasing clip representations.
#include "TavloStorage/ClipPayloads.h"

#include "Platform/Database/Connection.h"
#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/IngestTrace.h"
#include "Platform/Text/FileURL.h"
#include "TavloStorage/RepresentationText.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace tavlo::ClipPayloads {

namespace {

// The (item index, type) key of a representation, which is unique within a clip.
std::string keyOf(std::int64_t itemIndex, std::string_view type)
{
    // The index is digits with no bar in it, so the first bar ends it and two different pairs
    // cannot give the same key, even when a type contains a bar itself. Item 2 with "public.png"
    // gives "2|public.png".
    return std::to_string(itemIndex) + "|" + std::string(type);
}

// The texts of the items that have a plain-text representation, joined by line feeds.
template <typename Items, typename FirstPlainBytes>
std::optional<std::string> joinedPlainTexts(const Items& items, FirstPlainBytes firstPlainBytes)
{
    // Stays empty until an item supplies plain text, so "no item has text" and "the text is empty"
    // remain distinct results. Texts "a", none, "b" give "a\nb"; an empty first text followed by
    // "b" gives "\nb".
    std::optional<std::string> joined;
    for (const auto& item : items) {
        const std::optional<ByteView> bytes = firstPlainBytes(item);
        if (!bytes)
            continue;
        if (joined)
            joined->push_back('\n');
        else
            joined.emplace();
        joined->append(RepresentationText::decoded(*bytes));
    }
    return joined;
}

// The standardized text of a file URL representation, by which a file finds its item.
std::optional<std::string> fileKeyOf(const PasteboardRepresentation& representation)
{
    const std::string text = RepresentationText::decoded(representation.data);
    const std::optional<URL> url = URL::parse(std::string(RepresentationText::trimmedOfBlanksAndControls(text)));
    if (!url)
        return std::nullopt;
    return FileURL::standardized(*url).text();
}

// The item each file belongs to: the last item whose file URL is the same file, else the item at
// the file's position.
std::vector<std::int64_t> itemsOfFiles(const FileURLList& fileURLs, std::span<const PasteboardItemSnapshot> items)
{
    // A copy names each file once, in item order. Then every file is its own item's, which the
    // hashes of the items' keys show without holding every key: a list of a large folder would
    // hold each address once more.
    std::vector<std::size_t> keyHashes;
    bool eachFileIsItsItems = items.size() >= fileURLs.size();
    for (std::size_t itemIndex = 0; itemIndex < items.size(); ++itemIndex) {
        std::optional<std::string> own;
        // Items beyond the last file have no file to match and count as found. Their keys are
        // still hashed below, because such an item may name an earlier file again and would then
        // win under the last-item rule.
        bool found = itemIndex >= fileURLs.size();
        for (const PasteboardRepresentation& representation : items[itemIndex].representations) {
            if (representation.type != RepresentationText::fileURLType)
                continue;
            const std::optional<std::string> key = fileKeyOf(representation);
            if (!key)
                continue;
            // Each key is hashed, even after the item's own file was found. If items 0 and 3 both
            // name one file, the answer is 3 rather than 0, and only the repeated hash reveals
            // that the shortcut does not hold.
            keyHashes.push_back(std::hash<std::string>()(*key));
            if (!found) {
                if (!own)
                    own = FileURL::standardized(fileURLs[itemIndex]).text();
                found = *key == *own;
            }
        }
        eachFileIsItsItems = eachFileIsItsItems && found;
    }
    std::ranges::sort(keyHashes);
    std::vector<std::int64_t> itemIndices(fileURLs.size());
    // Two different keys with the same hash merely send the call down the slower path below, so a
    // collision costs time and cannot give a wrong item.
    if (eachFileIsItsItems && std::ranges::adjacent_find(keyHashes) == keyHashes.end()) {
        std::iota(itemIndices.begin(), itemIndices.end(), std::int64_t{0});
        return itemIndices;
    }

    std::unordered_map<std::string, std::int64_t> itemOfURL;
    for (std::size_t itemIndex = 0; itemIndex < items.size(); ++itemIndex) {
        for (const PasteboardRepresentation& representation : items[itemIndex].representations) {
            if (representation.type != RepresentationText::fileURLType)
                continue;
            // Assignment overwrites an earlier entry, which is what makes the last item win; an
            // emplace would keep the first one.
            if (std::optional<std::string> key = fileKeyOf(representation))
                itemOfURL[std::move(*key)] = static_cast<std::int64_t>(itemIndex);
        }
    }
    for (std::size_t position = 0; position < fileURLs.size(); ++position) {
        const auto mapped = itemOfURL.find(FileURL::standardized(fileURLs[position]).text());
        // The fallback is the bare position and may lie past the last item: with three files and
        // one item that names none of them, the files get indices 0, 1 and 2.
        itemIndices[position] = mapped != itemOfURL.end() ? mapped->second : static_cast<std::int64_t>(position);
    }
    return itemIndices;
}

} // namespace

std::vector<Entry> entries(std::span<const PasteboardItemSnapshot> items)
{
    return entries(items, 0, items.size());
}

std::vector<Entry> entries(std::span<const PasteboardItemSnapshot> items, std::size_t first, std::size_t count)
{
    // Clamping the start first keeps the subtraction on the next line from wrapping, and limiting
    // the count to what remains keeps the sum from overflowing. With 10 items, first 8 and count 5
    // give the range 8 to 10; first 12 gives an empty one.
    const std::size_t begin = std::min(first, items.size());
    const std::size_t end = begin + std::min(count, items.size() - begin);
    std::vector<Entry> result;
    // One allocation of the right size: a copy of a large folder has an entry per file.
    std::size_t representationCount = 0;
    for (std::size_t itemIndex = begin; itemIndex < end; ++itemIndex)
        representationCount += items[itemIndex].representations.size();
    result.reserve(representationCount);
    for (std::size_t itemIndex = begin; itemIndex < end; ++itemIndex) {
        // Repeats are tracked per item, so two items may both carry the same type. The set holds
        // views into the strings of `items` and copies none of them.
        std::set<std::string_view> taken;
        std::int64_t ordinal = 0;
        for (const PasteboardRepresentation& representation : items[itemIndex].representations) {
            if (!taken.insert(representation.type).second)
                continue;
            // The ordinal advances only for kept representations, so it has no gaps: types A, B,
            // A, C become A 0, B 1, C 2. The item index is the one in the whole list, so entries
            // made batch by batch do not collide when they go to one clip.
            result.push_back(
                {static_cast<std::int64_t>(itemIndex), ordinal++, representation.type, representation.data, false, std::nullopt});
        }
    }
    return result;
}

Task<std::vector<Entry>> seal(std::vector<Entry> entries, std::shared_ptr<ClipSealing> sealer)
{
    assert(sealer);
    std::vector<Entry> sealed;
    sealed.reserve(entries.size());
    for (Entry& entry : entries) {
        // Whatever the sealer throws is turned into one storage error. The list built so far is
        // discarded with it, so a caller never receives a partly sealed set.
        bool failed = false;
        std::vector<std::uint8_t> box;
        try {
            box = co_await sealer->seal(entry.data.toVector());
        } catch (...) {
            failed = true;
        }
        if (failed)
            throw StorageError(StorageError::Case::sealingFailed);
        // `entry.data` still holds the plain bytes here, as the box is a separate buffer. An entry
        // that already knows its plain size keeps it, so a 1,000-byte text counts as 1,000
        // whatever the length of its box.
        const std::int64_t plainSize = entry.plainByteSize.value_or(static_cast<std::int64_t>(entry.data.size()));
        // The blob digest is deliberately not carried over: it names the plain bytes, while the
        // new entry holds the box. With none set, `insert` hashes the box itself.
        sealed.push_back({entry.itemIndex, entry.ordinal, std::move(entry.type), std::move(box), true, plainSize});
    }
    co_return sealed;
}

std::int64_t plainByteSize(const std::vector<Entry>& entries)
{
    std::int64_t total = 0;
    for (const Entry& entry : entries)
        total += entry.plainByteSize.value_or(static_cast<std::int64_t>(entry.data.size()));
    return total;
}

Digest storeBlob(Connection& connection, ByteView bytes, const BlobStore& blobs, Timestamp now, const std::optional<Digest>& known)
{
    // A known digest is taken as given and not compared with the bytes. It must be the SHA-256 of
    // exactly these bytes, or the file and its row would be filed under a name that does not fit
    // the content.
    const Digest hash = known ? *known : Digest::sha256(bytes);
    {
        const BlobWriteTiming timing;
        blobs.write(bytes, hash);
    }
    // The file is written before its row, so a committed row does not precede its file. An
    // existing row keeps its first creation time. The size recorded here is that of the stored
    // bytes, sealed or not, unlike `byte_size` in `representation`, which is the plain size.
    connection.execute("INSERT OR IGNORE INTO blob (hash, byte_size, created_at) VALUES (?, ?, ?)", hash.bytes(),
                       static_cast<std::int64_t>(bytes.size()), now.milliseconds);
    return hash;
}

bool hasBlobs(const std::vector<Entry>& entries)
{
    // This test must stay the exact opposite of the one in `insert`: 32,768 bytes are inline,
    // 32,769 are a blob. It looks at the bytes as they are now, so the answer for plain entries
    // may differ from the answer for the same entries sealed.
    return std::any_of(entries.begin(), entries.end(),
                       [](const Entry& entry) { return static_cast<std::int64_t>(entry.data.size()) > inlineLimit; });
}

void insert(Connection& connection, std::int64_t clipRowID, const std::vector<Entry>& entries, const BlobStore& blobs, Timestamp now)
{
    for (const Entry& entry : entries) {
        // Two sizes are in play: the stored size decides between inline and blob, the plain size
        // goes into the row. Each branch fills just one of `inline_data` and `blob_hash`, and
        // `data` depends on that to find the bytes again.
        const auto storedSize = static_cast<std::int64_t>(entry.data.size());
        const std::int64_t byteSize = entry.plainByteSize.value_or(storedSize);
        if (storedSize <= inlineLimit) {
            connection.execute("INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size, inline_data, is_sealed)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?)",
                               clipRowID, entry.itemIndex, entry.type, entry.ordinal, byteSize, entry.data.view(), entry.isSealed);
            continue;
        }
        const Digest hash = storeBlob(connection, entry.data, blobs, now, entry.blobDigest);
        connection.execute("INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size, blob_hash, is_sealed)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?)",
                           clipRowID, entry.itemIndex, entry.type, entry.ordinal, byteSize, hash.bytes(), entry.isSealed);
    }
}

void insertFileReferences(Connection& connection, std::int64_t clipRowID, const FileURLList& fileURLs,
                          std::span<const PasteboardItemSnapshot> items, const FileReferences::FactsOfFiles& facts)
{
    if (fileURLs.empty())
        return;
    const std::vector<std::int64_t> itemIndices = itemsOfFiles(fileURLs, items);
    for (std::size_t position = 0; position < fileURLs.size(); ++position) {
        // A file without facts still gets its row, with bookmark, content type and size null.
        const FileReferences::Facts* fact = facts.at(position);
        std::optional<std::string_view> contentType;
        if (fact)
            contentType = fact->contentType();
        // A row that conflicts with one already stored is skipped and the earlier one stays, so a
        // file listed twice does not make the whole write fail.
        connection.execute("INSERT OR IGNORE INTO file_ref (clip_id, item_index, url, bookmark, content_type, byte_size)"
                           " VALUES (?, ?, ?, ?, ?, ?)",
                           clipRowID, itemIndices[position], fileURLs[position].text(), fact ? fact->bookmark : std::nullopt, contentType,
                           fact ? fact->byteSize : std::nullopt);
    }
}

std::map<std::int64_t, std::vector<std::string>> existingTypes(Connection& connection, std::int64_t clipRowID)
{
    std::map<std::int64_t, std::vector<std::string>> types;
    Statement rows =
        connection.query("SELECT item_index, type FROM representation WHERE clip_id = ? ORDER BY item_index, ordinal", clipRowID);
    while (rows.step())
        types[rows.int64(0)].push_back(rows.text(1));
    return types;
}

std::int64_t merge(Connection& connection, std::int64_t clipRowID, const std::vector<Entry>& captured, const BlobStore& blobs,
                   Timestamp now, const std::optional<std::vector<Entry>>& sealed, bool sealingRequired)
{
    // Read before anything is inserted. Both the choice of additions and the final order need the
    // types as they were before this capture; read later, the additions would pass for stored
    // ones.
    const std::map<std::int64_t, std::vector<std::string>> existing = existingTypes(connection, clipRowID);
    const auto isStored = [&](const Entry& entry) {
        const auto item = existing.find(entry.itemIndex);
        return item != existing.end() && std::find(item->second.begin(), item->second.end(), entry.type) != item->second.end();
    };

    std::set<std::string> newKeys;
    std::vector<Entry> additions;
    // Matching is by item index and type alone. When the type is already stored, its bytes stay as
    // they are, even if the captured bytes differ.
    for (const Entry& entry : captured) {
        if (isStored(entry))
            continue;
        newKeys.insert(keyOf(entry.itemIndex, entry.type));
        additions.push_back(entry);
    }
    // With nothing to add, the stored ordinals stay untouched and no sealed entries are asked for,
    // even when the clip must stay sealed.
    if (additions.empty())
        return 0;
    if (sealingRequired) {
        if (!sealed)
            throw SealingRequired();
        // The plain entries are dropped and their sealed counterparts taken by key. `sealed` may
        // cover more than is needed, since it was made before this write; entries that are stored
        // by now are left out here.
        additions.clear();
        for (const Entry& entry : *sealed) {
            if (newKeys.contains(keyOf(entry.itemIndex, entry.type)))
                additions.push_back(entry);
        }
    }
    // The additions go in with their captured ordinals, which may repeat those of stored types
    // until the renumbering below settles them.
    insert(connection, clipRowID, additions, blobs, now);

    // Per captured item: its own types in capture order, then the stored types it did not bring.
    std::map<std::int64_t, std::vector<const Entry*>> capturedItems;
    for (const Entry& entry : captured)
        capturedItems[entry.itemIndex].push_back(&entry);
    for (auto& [itemIndex, itemEntries] : capturedItems) {
        std::stable_sort(itemEntries.begin(), itemEntries.end(),
                         [](const Entry* left, const Entry* right) { return left->ordinal < right->ordinal; });
        std::vector<std::string> order;
        for (const Entry* entry : itemEntries)
            order.push_back(entry->type);
        // Stored types keep their relative order behind the captured ones. Stored html, plain and
        // captured plain, rtf give plain 0, rtf 1, html 2. Items the capture did not bring are not
        // renumbered.
        if (const auto stored = existing.find(itemIndex); stored != existing.end()) {
            for (const std::string& type : stored->second) {
                if (std::find(order.begin(), order.end(), type) == order.end())
                    order.push_back(type);
            }
        }
        for (std::size_t position = 0; position < order.size(); ++position) {
            connection.execute("UPDATE representation SET ordinal = ? WHERE clip_id = ? AND item_index = ? AND type = ?",
                               static_cast<std::int64_t>(position), clipRowID, itemIndex, order[position]);
        }
    }
    return static_cast<std::int64_t>(additions.size());
}

std::int64_t totalByteSize(Connection& connection, std::int64_t clipRowID)
{
    // A sum over no rows is NULL in SQL, so coalesce makes a clip without representations count as
    // 0. The aggregate yields exactly one row in either case.
    Statement total = connection.query("SELECT coalesce(sum(byte_size), 0) FROM representation WHERE clip_id = ?", clipRowID);
    total.step();
    return total.int64(0);
}

std::vector<std::uint8_t> data(const Statement& row, const BlobStore& blobs)
{
    if (std::optional<std::vector<std::uint8_t>> inlineData = row.optionalBlob("inline_data"))
        return std::move(*inlineData);
    const std::optional<std::vector<std::uint8_t>> hash = row.optionalBlob("blob_hash");
    if (!hash || hash->size() != Digest::byteCount)
        throw StorageError::corruptRecord("representation.blob_hash");
    return blobs.read(Digest(*hash)).toVector();
}

StoredPayload storedPayload(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs)
{
    StoredPayload payload;
    // `data` looks up `inline_data` and `blob_hash` by name, so both must stay in the column list.
    // Ordering by item first keeps the rows of one item together, which the grouping below needs;
    // the id settles equal ordinals.
    Statement rows = connection.query("SELECT item_index, type, inline_data, blob_hash, is_sealed FROM representation\n"
                                      "WHERE clip_id = ? ORDER BY item_index, ordinal, id",
                                      clipRowID);
    std::optional<std::int64_t> currentItem;
    while (rows.step()) {
        const std::int64_t itemIndex = rows.int64(0);
        // The empty optional differs from every index, so the first row opens a group too. Groups
        // follow each other without gaps: item indices 0 and 2 become positions 0 and 1, so a
        // position in the payload is not necessarily the stored item index.
        if (currentItem != itemIndex) {
            payload.items.emplace_back();
            currentItem = itemIndex;
        }
        payload.items.back().push_back({rows.text(1), data(rows, blobs), rows.int64(4) != 0});
    }
    return payload;
}

Task<std::vector<PasteboardItemSnapshot>> open(StoredPayload payload, std::shared_ptr<ClipSealing> sealer)
{
    std::vector<PasteboardItemSnapshot> items;
    items.reserve(payload.items.size());
    for (std::vector<StoredPayload::Representation>& stored : payload.items) {
        PasteboardItemSnapshot& item = items.emplace_back();
        for (StoredPayload::Representation& representation : stored) {
            if (!representation.isSealed) {
                item.representations.push_back({std::move(representation.type), std::move(representation.data)});
                continue;
            }
            // The sealer is needed only once a sealed representation turns up, so a wholly plain
            // payload opens without one.
            if (!sealer)
                throw StorageError(StorageError::Case::sealedContentUnavailable);
            bool failed = false;
            std::vector<std::uint8_t> plain;
            try {
                plain = co_await sealer->open(std::move(representation.data));
            } catch (...) {
                failed = true;
            }
            if (failed)
                throw StorageError(StorageError::Case::sealedContentUnavailable);
            item.representations.push_back({std::move(representation.type), std::move(plain)});
        }
    }
    co_return items;
}

// Call this after the rows that held the hashes are deleted or changed, in the same transaction; a
// row still in place counts as a use and keeps its blob. Repeated hashes are checked and released
// once.
void releaseBlobIfUnused(Connection& connection, const std::vector<std::vector<std::uint8_t>>& hashes, const BlobStore& blobs)
{
    std::unordered_set<Digest> distinct;
    for (const std::vector<std::uint8_t>& hash : hashes) {
        if (hash.size() == Digest::byteCount)
            distinct.emplace(hash);
    }
    std::vector<Digest> released;
    for (const Digest& digest : distinct) {
        const ByteView hash = digest.bytes();
        // These three columns are the references that keep a blob alive. Another column that holds
        // blob hashes must be added here, or its files would be deleted while still in use.
        Statement used = connection.query("SELECT EXISTS (SELECT 1 FROM representation WHERE blob_hash = ?1)"
                                          " OR EXISTS (SELECT 1 FROM file_ref WHERE snapshot_blob_hash = ?1)"
                                          " OR EXISTS (SELECT 1 FROM clip_original WHERE blob_hash = ?1)",
                                          hash);
        // Without a clear "unused" answer the blob is kept.
        if (!used.step() || used.isNull(0) || used.int64(0) != 0)
            continue;
        connection.execute("DELETE FROM blob WHERE hash = ?", hash);
        released.push_back(digest);
    }
    if (!released.empty())
        blobs.deleteAfterCommit(connection, std::move(released));
}

std::string_view sealingWorkCondition()
{
    // Built once and kept for the life of the process, so the returned view stays valid. The text
    // carries its own outer parentheses, which lets callers put it after AND without its OR parts
    // breaking loose.
    static const std::string condition = [] {
        // Comparing the flag with the wanted state catches both directions. If detection gave 1
        // and the user chose 0, the coalesce takes the 0, the test is 0, and a row with
        // `is_sealed` 1 is found as one to open.
        std::string text = "(EXISTS (SELECT 1 FROM representation r WHERE r.clip_id = c.id AND r.is_sealed <> (";
        text += wantedSealedTest;
        // Item indices from 0 up leave out the metadata row at -1. It is never sealed, so counting
        // it would make an edited sensitive clip need work forever.
        text += "))\n  OR EXISTS (SELECT 1 FROM clip_original o WHERE o.clip_id = c.id AND o.item_index >= 0\n"
                "             AND o.is_sealed <> (";
        text += wantedSealedTest;
        text += "))\n  OR (";
        text += wantedSealedTest;
        // These checks apply only to clips wanted sealed. In a snapshot, an absent `hashesKeyed`
        // extracts as NULL, becomes 0 and counts as plain hashes. Text that is not valid JSON
        // yields 1 and asks for no work on its own. The CASE keeps json_extract away from such
        // text, where it would raise an error.
        text +=
            " AND (c.preview_text <> '' OR c.hash_is_keyed = 0 OR c.ocr_text IS NOT NULL\n"
            "        OR c.thumbnail_key IS NOT NULL\n"
            "        OR EXISTS (SELECT 1 FROM clip_original m WHERE m.clip_id = c.id AND m.item_index = -1\n"
            "                   AND coalesce(CASE WHEN json_valid(CAST(m.inline_data AS TEXT))\n"
            "                                     THEN json_extract(CAST(m.inline_data AS TEXT), '$.hashesKeyed') ELSE 1 END, 0) = 0))))";
        return text;
    }();
    return condition;
}

std::string_view sealingWorkQuery()
{
    // The id list only narrows the search and the condition still decides. It must include every
    // clip that could need work, so a new reason in the condition that concerns neither sensitive
    // clips nor sealed rows needs its own branch here.
    static const std::string query = "SELECT c.uuid FROM clip c WHERE c.deleted_at IS NULL AND c.id IN ("
        + std::string(ClipRows::sensitiveRowIDs)
        + "\n  UNION SELECT clip_id FROM representation WHERE is_sealed <> 0"
          "\n  UNION SELECT clip_id FROM clip_original WHERE is_sealed <> 0)\nAND "
        + std::string(sealingWorkCondition());
    return query;
}

bool needsSealingWork(Connection& connection, std::int64_t clipRowID)
{
    // Unlike the query over all clips, this does not look at `deleted_at`, so a deleted clip whose
    // row remains can still report work.
    static const std::string sql = "SELECT " + std::string(sealingWorkCondition()) + " FROM clip c WHERE c.id = ?";
    Statement row = connection.query(sql, clipRowID);
    // The condition can come out as NULL when neither sensitivity is set, and that reads as no
    // work.
    return row.step() && !row.isNull(0) && row.int64(0) != 0;
}

std::optional<std::string> plainText(std::span<const PasteboardItemSnapshot> items)
{
    return joinedPlainTexts(items, [](const PasteboardItemSnapshot& item) -> std::optional<ByteView> {
        for (const PasteboardRepresentation& representation : item.representations) {
            if (RepresentationText::isPlainTextType(representation.type))
                return ByteView(representation.data);
        }
        return std::nullopt;
    });
}

std::optional<std::string> plainText(const StoredPayload& payload)
{
    using Item = std::vector<StoredPayload::Representation>;
    return joinedPlainTexts(payload.items, [](const Item& item) -> std::optional<ByteView> {
        for (const StoredPayload::Representation& representation : item) {
            // Sealed bytes are passed over because decoding them would not give the text. A
            // payload whose plain-text representations are all sealed therefore yields none, not
            // an empty string; open it first to get its text.
            if (!representation.isSealed && RepresentationText::isPlainTextType(representation.type))
                return ByteView(representation.data);
        }
        return std::nullopt;
    });
}

} // namespace tavlo::ClipPayloads
