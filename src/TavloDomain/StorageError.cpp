// Construction, accessors and log messages of storage errors.
#include "TavloDomain/StorageError.h"

#include <array>
#include <cstring>
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace tavlo {

namespace {

// Turns a storage failure into an exception with a case, a payload for some cases and a log
// message. The public constructor and the factories all end in the private constructor, which has
// `messageOf` compose the text once; `blobWriteFailed` then appends the system's error text. The
// names must keep the enumeration's order, since `caseName` uses the case's number as index.
constexpr std::array<std::string_view, 13> storageErrorCaseNames{
    "clipNotFound",
    "representationNotFound",
    "blobMissing",
    "blobWriteFailed",
    "corruptRecord",
    "notFound",
    "invalidName",
    "tagNameTaken",
    "abbreviationTaken",
    "hotkeyTaken",
    "smartPinboardIsReadOnly",
    "sealingFailed",
    "sealedContentUnavailable",
};
// The last case is 12, so 13 names are needed; the check covers the count, not the order.
static_assert(storageErrorCaseNames.size() == static_cast<std::size_t>(StorageError::Case::sealedContentUnavailable) + 1);

} // namespace

// What the log shows: the case name, and in parentheses what it carries. Identifiers, digests and
// record places are no clip content, so they may be logged.
std::string StorageError::messageOf(Case errorCase, const Payload& payload)
{
    std::string message(caseName(errorCase));
    std::string detail = std::visit(
        [](const auto& value) -> std::string {
            using Value = std::decay_t<decltype(value)>;
            // The type was decayed because `value` is a const reference, which would match none of
            // these comparisons.
            if constexpr (std::is_same_v<Value, ClipID>)
                return value.uuid().uuidString();
            else if constexpr (std::is_same_v<Value, RepresentationRef>)
                return value.clip.uuid().uuidString() + " item " + std::to_string(value.itemIndex) + " " + value.type;
            else if constexpr (std::is_same_v<Value, Digest>)
                return value.hexString();
            else if constexpr (std::is_same_v<Value, std::string>)
                return value;
            else
                return {};
        },
        payload);
    // A case without detail stays bare, as in `notFound`, while a damaged record reads like
    // `corruptRecord(table.column)`.
    if (!detail.empty())
        message += "(" + detail + ")";
    return message;
}

// The message is composed from the members, as the payload parameter has already been moved from.
// This relies on `message_` being declared after `case_` and `payload_`.
StorageError::StorageError(Case errorCase, Payload payload)
    : case_(errorCase), payload_(std::move(payload)), message_(messageOf(case_, payload_))
{
}

StorageError::StorageError(Case errorCase) : StorageError(errorCase, std::monostate())
{
    // The five cases with a payload come first in the enumeration, so one comparison rejects them.
    // A new case with a payload must go before `notFound`.
    assert(errorCase >= Case::notFound && "use the factory that takes the payload");
}

StorageError StorageError::clipNotFound(ClipID clip)
{
    return StorageError(Case::clipNotFound, clip);
}
StorageError StorageError::representationNotFound(RepresentationRef reference)
{
    return StorageError(Case::representationNotFound, std::move(reference));
}
StorageError StorageError::blobMissing(Digest digest)
{
    return StorageError(Case::blobMissing, std::move(digest));
}
StorageError StorageError::blobWriteFailed(Digest digest, int systemError)
{
    StorageError error(Case::blobWriteFailed, std::move(digest));
    // Kept outside the payload, so equality ignores it: two failures for one digest are equal even
    // if their errno differs.
    error.systemError_ = systemError;
    // Zero means the cause is unknown, and the message then ends after the digest.
    if (systemError != 0)
        error.message_ += ": " + std::string(std::strerror(systemError));
    return error;
}
StorageError StorageError::corruptRecord(std::string place)
{
    return StorageError(Case::corruptRecord, std::move(place));
}

std::string_view StorageError::caseName(Case errorCase)
{
    return storageErrorCaseNames[static_cast<std::size_t>(errorCase)];
}

const ClipID& StorageError::clip() const
{
    assert(case_ == Case::clipNotFound);
    return std::get<ClipID>(payload_);
}

const RepresentationRef& StorageError::representation() const
{
    assert(case_ == Case::representationNotFound);
    return std::get<RepresentationRef>(payload_);
}

const Digest& StorageError::digest() const
{
    // Both blob cases carry a digest, so one accessor serves them.
    assert(case_ == Case::blobMissing || case_ == Case::blobWriteFailed);
    return std::get<Digest>(payload_);
}

const std::string& StorageError::place() const
{
    assert(case_ == Case::corruptRecord);
    return std::get<std::string>(payload_);
}

} // namespace tavlo
