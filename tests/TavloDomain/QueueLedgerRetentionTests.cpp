// The paste queue's state, the ledger's kinds and the coded form of retention policies.
#include "JSONTesting.h"

#include "TavloDomain/LedgerEntry.h"
#include "TavloDomain/QueueState.h"
#include "TavloDomain/RetentionPolicy.h"

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::decoded;
using testing::decodingError;
using testing::expectDecodingFailures;
using testing::expectGoldenRoundTrip;
using Kind = JSONDecodingError::Kind;

// Covers three small models: how a queue reads its cursor, how ledger entries compare, and how
// retention policies are coded as JSON. The queue tests start from this helper, which stores the
// cursor exactly as given, even out of range, so that the clamping seen later is the work of the
// state's own accessors. The retention tests go through the shared JSON helpers, first with exact
// texts, then with looser input, then with input that must fail.
QueueState stateWith(std::int64_t cursor, std::size_t entryCount, bool collecting)
{
    std::vector<QueueEntry> entries;
    for (std::size_t index = 0; index < entryCount; ++index)
        entries.push_back(QueueEntry{UUID::random(), std::nullopt, PasteboardPayload{}, "entry " + std::to_string(index)});
    return QueueState{collecting, std::move(entries), cursor, QueueOrder::fifo, QueueState::AfterPasteAction::none};
}

TEST(QueueState, ClampsItsCursorForEveryReader)
{
    struct Case {
        std::int64_t cursor;
        std::size_t entries;
        bool collecting;
        std::int64_t position;
        std::size_t pending;
        bool active;
    };
    // The position is the cursor clamped to 0 through the entry count: -3 of 3 gives 0 with all
    // three pending, and 7 of 3 gives 3 with none. A queue is active while it collects or still
    // has pending entries, so the second and third rows differ only in `collecting` and in the
    // outcome.
    const Case cases[] = {
        {-3, 3, false, 0, 3, true}, {7, 3, false, 3, 0, false}, {7, 3, true, 3, 0, true},
        {1, 3, false, 1, 2, true},  {0, 0, true, 0, 0, true},   {0, 0, false, 0, 0, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(::testing::Message() << "cursor " << expected.cursor << ", " << expected.entries << " entries");
        QueueState state = stateWith(expected.cursor, expected.entries, expected.collecting);
        EXPECT_EQ(state.position(), expected.position);
        EXPECT_EQ(state.pending().size(), expected.pending);
        EXPECT_EQ(state.isActive(), expected.active);
        // `front()` on an empty range is undefined, so rows with nothing pending skip the address
        // check.
        if (!state.pending().empty()) {
            // Comparing addresses shows that `pending()` is a view into `entries` and not a copy;
            // such a view must not outlive a change to the vector.
            EXPECT_EQ(&state.pending().front(), &state.entries[static_cast<std::size_t>(expected.position)]);
        }
    }
}

TEST(QueueState, ComparesEveryField)
{
    QueueState state = stateWith(0, 2, false);
    // Copied, not built again: `stateWith` draws random identifiers, so two calls would never give
    // equal states.
    QueueState other = state;
    EXPECT_EQ(state, other);
    other.afterPaste = QueueState::AfterPasteAction::tab;
    EXPECT_NE(state, other);
}

TEST(QueueVocabulary, RawTextsAreExactCaseNames)
{
    EXPECT_EQ(fromRawValue<QueueOrder>("fifo"), QueueOrder::fifo);
    EXPECT_EQ(fromRawValue<QueueOrder>("FIFO"), std::nullopt);
    expectGoldenRoundTrip(QueueOrder::lifo, R"("lifo")");
    expectGoldenRoundTrip(QueueState::AfterPasteAction::returnKey, R"("returnKey")");
    // `return` is a C++ keyword and cannot name a case; the raw text follows the case name
    // `returnKey`, and the shorter word is rejected.
    EXPECT_EQ(decodingError<QueueState::AfterPasteAction>(R"("return")")->kind(), Kind::dataCorrupted);
    expectGoldenRoundTrip(LedgerEntry::Kind::networkRequest, R"("networkRequest")");
    EXPECT_EQ(rawValue(LedgerEntry::Kind::captured), "captured");
    EXPECT_EQ(rawValue(LedgerEntry::Kind::automation), "automation");
    EXPECT_EQ(decodingError<LedgerEntry::Kind>(R"("Captured")")->kind(), Kind::dataCorrupted);
}

TEST(LedgerEntry, AnAbsentDetailDiffersFromAnEmptyOne)
{
    LedgerEntry entry{LedgerEntry::Kind::deleted, Timestamp(5), std::nullopt, "org.example.app", std::nullopt};
    LedgerEntry withEmptyDetail = entry;
    // Absent and empty text stay distinct, so code that fills in "" for a missing detail changes
    // the entry.
    withEmptyDetail.detail = "";
    EXPECT_NE(entry, withEmptyDetail);
}

TEST(RetentionPolicy, HasItsGoldenJSON)
{
    // Unset limits are left out of the JSON, while the empty map and both flags are written even
    // at their defaults.
    expectGoldenRoundTrip(RetentionPolicy{}, R"({"perKindMaxAge":[],"keepPinned":false,"keepTagged":false})");
    // A duration is written as the high and low 64-bit halves of a count of attoseconds. Thirty
    // days are 2,592,000 seconds, or 140512 * 2^64 + 11096714923483332608 attoseconds. The map is
    // a flat array that alternates kind and duration.
    expectGoldenRoundTrip(
        RetentionPolicy{
            .maxAge = Duration::days(30),
            .maxCount = 5000,
            .perKindMaxAge = {{ContentKind::image, Duration::seconds(4)}},
            .sensitiveMaxAge = RetentionPolicy::defaultSensitiveMaxAge,
            .keepPinned = true,
            .keepTagged = true,
        },
        R"({"maxAge":[140512,11096714923483332608],"maxCount":5000,"perKindMaxAge":["image",[0,4000000000000000000]],)"
        R"("sensitiveMaxAge":[16,4852094820647174144],"keepPinned":true,"keepTagged":true})");
}

TEST(RetentionPolicy, DecodesOlderAndLooserForms)
{
    // A missing `keepTagged` reads as false, and an explicit null for `maxAge` counts as absent.
    auto policy = decoded<RetentionPolicy>(R"({"perKindMaxAge":[],"keepPinned":true,"maxAge":null})");
    EXPECT_FALSE(policy.keepTagged);
    EXPECT_TRUE(policy.keepPinned);
    EXPECT_FALSE(policy.maxAge);

    // When a kind is repeated the last pair wins: [0,2] replaces [0,1], leaving two attoseconds.
    auto repeated = decoded<RetentionPolicy>(R"({"perKindMaxAge":["text",[0,1],"text",[0,2]],"keepPinned":false})");
    EXPECT_EQ(repeated.perKindMaxAge.at(ContentKind::text), Duration::attoseconds(2));
}

TEST(RetentionPolicy, OneBadMemberFailsTheWholePolicy)
{
    // `keepPinned` and `perKindMaxAge` are required, unlike `keepTagged`. The map fails on a kind
    // without a duration, an unknown kind or a duration with one half, and the number 1 does not
    // pass for true.
    expectDecodingFailures<RetentionPolicy>({
        {R"({"perKindMaxAge":[],"keepTagged":true})", Kind::keyNotFound},
        {R"({"keepPinned":true})", Kind::keyNotFound},
        {R"({"perKindMaxAge":["text"],"keepPinned":true})", Kind::dataCorrupted},
        {R"({"perKindMaxAge":["video",[0,1]],"keepPinned":true})", Kind::dataCorrupted},
        {R"({"perKindMaxAge":["text",[0]],"keepPinned":true})", Kind::dataCorrupted},
        {R"({"perKindMaxAge":[],"keepPinned":1})", Kind::typeMismatch},
    });
}

} // namespace
} // namespace tavlo
