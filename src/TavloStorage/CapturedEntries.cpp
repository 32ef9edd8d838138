// Walking a captured copy's entries a piece of items at a time.
#include "TavloStorage/CapturedEntries.h"

#include <algorithm>
#include <iterator>

namespace tavlo::ClipPayloads {

// Makes a copy's entries in pieces of up to 4096 items and visits them in order. The class's other
// methods go through walk(), which numbers entries across pieces and hands them the digests that
// writeBlobsAhead() kept, so the items must not change after that or the positions no longer fit.
// A callback may move entries out or alter them but must not resize the piece, whose size sets the
// next position.
void CapturedEntries::walk(const std::function<void(std::vector<Entry>&, std::size_t)>& each) const
{
    std::size_t firstPosition = 0;
    for (std::size_t firstItem = 0; firstItem < items_.size(); firstItem += entryPieceItemCount) {
        std::vector<Entry> piece = entries(items_, firstItem, entryPieceItemCount);
        // If the first 4096 items make 5000 entries, the second piece starts at position 5000 and
        // a digest kept for 5003 goes to its entry 3.
        for (auto digest = blobDigests_.lower_bound(firstPosition);
             digest != blobDigests_.end() && digest->first < firstPosition + piece.size(); ++digest)
            piece[digest->first - firstPosition].blobDigest = digest->second;
        each(piece, firstPosition);
        firstPosition += piece.size();
    }
}

void CapturedEntries::forEachPiece(const std::function<void(const std::vector<Entry>&)>& each) const
{
    walk([&](std::vector<Entry>& piece, std::size_t) { each(piece); });
}

std::vector<Entry> CapturedEntries::all() const
{
    std::vector<Entry> all;
    walk([&](std::vector<Entry>& piece, std::size_t) { std::ranges::move(piece, std::back_inserter(all)); });
    return all;
}

std::int64_t CapturedEntries::plainByteSize() const
{
    std::int64_t total = 0;
    forEachPiece([&](const std::vector<Entry>& piece) { total += ClipPayloads::plainByteSize(piece); });
    return total;
}

bool CapturedEntries::hasBlobs() const
{
    bool found = false;
    forEachPiece([&](const std::vector<Entry>& piece) { found = found || ClipPayloads::hasBlobs(piece); });
    return found;
}

std::vector<BlobStore::Hold> CapturedEntries::writeBlobsAhead(const BlobStore& blobs)
{
    std::vector<BlobStore::Hold> holds;
    std::map<std::size_t, Digest> learned;
    walk([&](std::vector<Entry>& piece, std::size_t firstPosition) {
        std::ranges::move(ClipPayloads::writeBlobsAhead(piece, blobs), std::back_inserter(holds));
        for (std::size_t index = 0; index < piece.size(); ++index) {
            if (piece[index].blobDigest)
                learned.emplace(firstPosition + index, *piece[index].blobDigest);
        }
    });
    // Replaced only after the walk, which reads the old map; if a write throws, the old digests
    // stand and the holds taken are released.
    blobDigests_ = std::move(learned);
    return holds;
}

std::vector<BlobStore::Hold> writeBlobsAhead(std::vector<Entry>& entries, const BlobStore& blobs)
{
    std::vector<BlobStore::Hold> holds;
    for (Entry& entry : entries) {
        // An entry of exactly inlineLimit bytes stays inline.
        if (static_cast<std::int64_t>(entry.data.size()) <= inlineLimit)
            continue;
        entry.blobDigest = Digest::sha256(entry.data);
        // Two entries with the same bytes take two holds on one digest, so the file stays until
        // both are gone.
        holds.push_back(blobs.writeAhead(entry.data, *entry.blobDigest));
    }
    return holds;
}

} // namespace tavlo::ClipPayloads
