// Sealing at rest on the clip repository's side: the sealed form of an edited text, and the step
// that brings a stored clip in line with its sensitivity after ingest or a mutation.
#include "TavloStorage/ClipRepository.h"

#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/StorageError.h"
#include "TavloSupport/TavloUnimplemented.h"
#include "TavloSupport/TextHash.h"

namespace tavlo {

Task<ClipRepository::SealedEdit> ClipRepository::sealEditedText(std::string text, std::shared_ptr<ClipSealing> sealer)
{
    SealedEdit edit;
    bool failed = false;
    try {
        edit.data = co_await sealer->seal(std::vector<std::uint8_t>(text.begin(), text.end()));
        edit.contentHash = co_await sealer->keyedHash(editedContentHash(text));
        edit.textHash = co_await sealer->keyedHash(TextHash::digest(text));
    } catch (...) {
        failed = true;
    }
    if (failed)
        throw StorageError(StorageError::Case::sealingFailed);
    co_return edit;
}

Task<std::optional<ClipSummary>> ClipRepository::applySealing(ClipID, bool)
{
    if (!sealer_)
        co_return std::nullopt;
    // Sealing plans (reading a clip's rows, sealing or opening them outside the transaction, then
    // applying them under guards) come with the batch sealing job.
    throw TavloUnimplemented();
}

} // namespace tavlo
