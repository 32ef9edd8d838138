// What must change for one clip so that its stored form matches its effective sensitivity, and
// the three steps that change it: reading the plan, sealing or opening its bytes, writing it.
//
// A clip whose effective sensitivity (the user's choice, else the classifier's) is above none is
// stored sealed: its representations and the copies kept as its original are sealed boxes, its
// content and text hashes are keyed, and nothing derived from its content stays readable
// (preview, recognised text, thumbnail key, facets other than the secret one, the text of its
// search row). A clip wanted plain has plain rows again and a rebuilt preview; its hashes stay
// keyed, which de-duplication accepts in both forms.
//
// The sealer may wait for the key store, so no sealer call happens inside a transaction: the plan
// is read in one read, its bytes are sealed or opened outside any transaction, and the write
// re-checks everything it relies on (the same live row, the same wanted state, each row's old
// bytes and sealed flag, the old plain hashes, the old metadata). What changed in between is
// skipped, never overwritten; the clip then still needs sealing work and the next call finishes.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipChange.h"
#include "TavloDomain/ClipID.h"
#include "TavloStorage/ChangeBroadcaster.h"
#include "TavloSupport/Digest.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class BlobStore;
class ClipSealing;
class Connection;

struct SealingPlan {
    using Bytes = std::vector<std::uint8_t>;

    // One `representation` or `clip_original` row on the wrong side.
    struct Pending {
        std::int64_t id = 0;
        std::optional<Bytes> inline_; // `inline_data` as read, a guard of the write
        std::optional<Bytes> blobHash; // `blob_hash` as read, a guard, released once rewritten
        Bytes data; // the stored bytes; after sealing or opening, the new ones
    };

    struct PlainHashes {
        Bytes content;
        std::optional<Bytes> text;
    };

    // What sealing makes outside the transaction besides the rows' bytes.
    struct Keyed {
        std::optional<Digest> contentHash;
        std::optional<Digest> textHash;
        std::optional<Bytes> metadata; // the metadata original rewritten, when it must change
    };

    std::int64_t rowID = 0; // the clip's row when the plan was read
    bool seal = false; // wanted sealed (else wanted plain)
    std::vector<Pending> rows; // representations, by item index, ordinal, id
    std::vector<Pending> originalRows; // original copies (item index 0 or more), same order
    std::optional<Bytes> metadata; // only when sealing: the metadata original's JSON as read
    std::optional<PlainHashes> plainHashes; // only when sealing hashes not yet keyed
};

// The plan of a live clip, inside a read; none when the clip is not live. The blob store is only
// read. Throws the errors of ClipPayloads::data for bytes that cannot be read.
std::optional<SealingPlan> makeSealingPlan(Connection& connection, const ClipID& clip, const BlobStore& blobs);

// The rows with their bytes sealed (or opened), in order. The first failure ends it:
// StorageError.sealingFailed when sealing, StorageError.sealedContentUnavailable when opening.
Task<std::vector<SealingPlan::Pending>> sealOrOpenRows(std::vector<SealingPlan::Pending> rows, bool seal,
                                                       std::shared_ptr<ClipSealing> sealer);

// The metadata original's JSON with keyed hashes, "hashesKeyed" true, an empty "previewText" and
// no "ocrText", every other key kept; none when it already is so or is no snapshot at all (it is
// then left as it is). Throws StorageError.sealingFailed when keyed hashing fails.
Task<std::optional<SealingPlan::Bytes>> sealOriginalMetadata(SealingPlan::Bytes metadata, std::shared_ptr<ClipSealing> sealer);

// Writes a plan whose rows now hold their new bytes, inside the caller's write transaction, and
// publishes the clip's summary once it commits; the summary, or none when the plan no longer fits
// (another clip under the id, or the wanted state changed), in which case nothing is written.
// Released blobs lose their rows, and their files go after the commit. Throws
// StorageError.blobWriteFailed for a blob that cannot be written and
// StorageError.corruptRecord("clip.id") when the clip row vanishes; the transaction then rolls back.
std::optional<ClipSummary> applySealingPlan(Connection& connection, const ClipID& clip, const SealingPlan& plan,
                                            const SealingPlan::Keyed& keyed, const BlobStore& blobs, Timestamp now,
                                            ChangeBroadcaster<ClipChange>& clipChanges);

} // namespace tavlo
