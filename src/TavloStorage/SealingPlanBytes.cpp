// The part of sealing that waits for the sealer: sealing or opening a plan's rows and keying the
// hashes kept in an edited clip's metadata original. Runs outside every transaction.
#include "TavloStorage/SealingPlan.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/ClipOriginals.h"

#include <nlohmann/json.hpp>

namespace tavlo {

Task<std::vector<SealingPlan::Pending>> sealOrOpenRows(std::vector<SealingPlan::Pending> rows, bool seal,
                                                       std::shared_ptr<ClipSealing> sealer)
{
    bool failed = false;
    try {
        for (SealingPlan::Pending& row : rows) {
            Task<std::vector<std::uint8_t>> work = seal ? sealer->seal(std::move(row.data)) : sealer->open(std::move(row.data));
            row.data = co_await work;
        }
    } catch (const CancellationError&) {
        throw;
    } catch (...) {
        // Whatever the sealer reported, the caller learns which way it failed.
        failed = true;
    }
    if (failed)
        throw StorageError(seal ? StorageError::Case::sealingFailed : StorageError::Case::sealedContentUnavailable);
    co_return rows;
}

Task<std::optional<SealingPlan::Bytes>> sealOriginalMetadata(SealingPlan::Bytes metadata, std::shared_ptr<ClipSealing> sealer)
{
    const std::optional<ClipOriginals::Metadata> snapshot = ClipOriginals::Metadata::decoded(metadata);
    if (!snapshot)
        co_return std::nullopt;
    // The JSON itself is rewritten, not the decoded snapshot, so keys this version does not know
    // survive.
    nlohmann::json json = parseJSONText(std::string_view(reinterpret_cast<const char*>(metadata.data()), metadata.size()));

    if (snapshot->hashesKeyed != true) {
        // A stored hash of the wrong length is keyed as it is: it matched no copy before and the
        // keyed form matches none either, but the snapshot ends keyed like its clip.
        Task<Digest> keyingContent = sealer->keyedHash(Digest::decoded(snapshot->contentHash));
        const Digest content = co_await keyingContent;
        jsoncoding::encodeBytes(json["contentHash"], content.bytes());
        if (snapshot->textHash) {
            Task<Digest> keyingText = sealer->keyedHash(Digest::decoded(*snapshot->textHash));
            const Digest text = co_await keyingText;
            jsoncoding::encodeBytes(json["textHash"], text.bytes());
        }
        jsoncoding::encodeBool(json["hashesKeyed"], true);
    } else if (snapshot->previewText.empty() && !snapshot->ocrText) {
        co_return std::nullopt;
    }
    jsoncoding::encodeText(json["previewText"], "");
    json.erase("ocrText");
    const std::string text = formatJSONText(json);
    co_return SealingPlan::Bytes(text.begin(), text.end());
}

} // namespace tavlo
