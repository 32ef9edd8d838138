// Concealed copies kept in memory: their end, their number and their order.
#include "CaptureTesting.h"
#include "TavloCapture/ConcealedCaptureList.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::representation;
using testing::snapshotOf;

PasteboardSnapshot secret(int number)
{
    return snapshotOf({{{representation("public.utf8-plain-text", "secret " + std::to_string(number))}}}, number);
}

void keep(ConcealedCaptureList& list, int number, Duration keepTime, Timestamp now)
{
    list.keep(secret(number), "secret " + std::to_string(number), Provenance{.capturedAt = now}, keepTime, now);
}

TEST(ConcealedCaptureListTest, KeepsForTheKeepTimeAndIsGoneAtExactlyItsEnd)
{
    ConcealedCaptureList list;
    keep(list, 1, Duration::zero(), Timestamp(1000));
    keep(list, 2, Duration::seconds(-1), Timestamp(1000));
    EXPECT_TRUE(list.records().empty()) << "a keep time of zero or less keeps nothing";

    keep(list, 3, Duration::milliseconds(1500) + Duration::attoseconds(999'999'999'999'999), Timestamp(1000));
    ASSERT_EQ(list.records().size(), 1u);
    EXPECT_EQ(list.records()[0].expiresAt, Timestamp(2500)) << "sub-millisecond parts are truncated";
    EXPECT_EQ(list.records()[0].plainText, "secret 3");

    list.sweep(Timestamp(2499));
    EXPECT_EQ(list.records().size(), 1u);
    list.sweep(Timestamp(2500));
    EXPECT_TRUE(list.records().empty());
}

TEST(ConcealedCaptureListTest, AKeepTimeWithoutUpperBoundEndsAtTheLatestTime)
{
    ConcealedCaptureList list;
    keep(list, 1, Duration::seconds(INT64_MAX), Timestamp(1000));
    ASSERT_EQ(list.records().size(), 1u);
    EXPECT_EQ(list.records()[0].expiresAt, Timestamp(INT64_MAX));
}

TEST(ConcealedCaptureListTest, KeepsTheEightNewestFirstAndSweepsOnlyTheExpired)
{
    ConcealedCaptureList list;
    for (int number = 1; number <= 10; ++number)
        keep(list, number, Duration::seconds(number % 2 == 0 ? 60 : 5), Timestamp(0));
    std::vector<std::int64_t> kept;
    for (const ConcealedCapture& record : list.records())
        kept.push_back(record.snapshot.changeCount);
    EXPECT_EQ(kept, (std::vector<std::int64_t>{10, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_NE(list.records()[0].id, list.records()[1].id);

    list.sweep(Timestamp(5000));
    kept.clear();
    for (const ConcealedCapture& record : list.records())
        kept.push_back(record.snapshot.changeCount);
    EXPECT_EQ(kept, (std::vector<std::int64_t>{10, 8, 6, 4}));
}

} // namespace
} // namespace tavlo
