// Storage errors: equality by case and payload, and what the log shows of them.
#include "JSONTesting.h"

#include "TavloDomain/StorageError.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::sampleClip;

// Checks storage errors both as values and as exceptions. Equality depends on the case and its
// payload, while `what()` renders the same two parts as the case name followed by the payload in
// parentheses, or the bare name when there is none.
TEST(StorageError, ComparesByCaseAndPayload)
{
    const Digest digest = Digest::sha256(std::string_view("blob"));
    EXPECT_EQ(StorageError::clipNotFound(sampleClip), StorageError::clipNotFound(sampleClip));
    EXPECT_NE(StorageError::clipNotFound(sampleClip), StorageError::clipNotFound(ClipID(UUID::random())));
    EXPECT_EQ(StorageError::corruptRecord("clip.id"), StorageError::corruptRecord("clip.id"));
    EXPECT_NE(StorageError::corruptRecord("clip.id"), StorageError::corruptRecord("clip.content_hash"));
    // Both errors carry the same digest, which leaves the case to tell them apart.
    EXPECT_NE(StorageError::blobMissing(digest), StorageError::blobWriteFailed(digest));
    // The references differ in their last number alone, so the whole reference takes part in the
    // comparison.
    EXPECT_NE(StorageError::representationNotFound(RepresentationRef{sampleClip, 0, "public.png", 10}),
              StorageError::representationNotFound(RepresentationRef{sampleClip, 0, "public.png", 11}));
    EXPECT_EQ(StorageError(StorageError::Case::notFound), StorageError(StorageError::Case::notFound));
    EXPECT_NE(StorageError(StorageError::Case::notFound), StorageError(StorageError::Case::invalidName));
}

TEST(StorageError, IsThrownAndCaughtAsAnException)
{
    try {
        // Caught through the standard base class, so handlers that know nothing of storage still
        // get the full text.
        throw StorageError::clipNotFound(sampleClip);
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "clipNotFound(017F22E2-79B0-7CC3-98C4-DC0C0C07398F)");
    }
    // The pointer from `what()` belongs to a temporary, which lives until the comparison in this
    // statement is done.
    EXPECT_STREQ(StorageError::corruptRecord("meta.queue_state").what(), "corruptRecord(meta.queue_state)");
    EXPECT_STREQ(StorageError(StorageError::Case::smartPinboardIsReadOnly).what(), "smartPinboardIsReadOnly");
    EXPECT_EQ(StorageError::caseName(StorageError::Case::sealingFailed), "sealingFailed");
}

} // namespace
} // namespace tavlo
