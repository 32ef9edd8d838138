/*
 * Checks how LedgerModel loads ledger entries and derives its counts, categories and issue from
 * them. One test uses a real library filled by the same writers the app has; the others use a fake
 * store, or entries handed over directly, to reach the load limit, a failing read and the preview.
 * Entries come newest first, and the counts cover only what was loaded. Time moves only when a
 * test advances it, which fixes the order of the entries.
 */
#include "DomainFakes/FakeLedgerStore.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/ActivityLedger.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/LibraryFixture.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Kind = LedgerEntry::Kind;
using Category = LedgerCategory;

LedgerEntry entry(Kind kind, std::int64_t at, std::optional<std::string> detail = std::nullopt)
{
    return LedgerEntry{kind, Timestamp(at), std::nullopt, std::nullopt, std::move(detail)};
}

std::vector<Kind> kindsOf(const std::vector<LedgerEntry>& entries)
{
    std::vector<Kind> kinds;
    for (const LedgerEntry& each : entries)
        kinds.push_back(each.kind);
    return kinds;
}

class LedgerModelTest : public testing::AppCoreTest { };

TEST_F(LedgerModelTest, ReadsBackWhatTheWritersAppendedToALibrary)
{
    testing::LibraryFixture library;
    const auto ledger = std::make_shared<LedgerRepository>(library.database);
    const auto permissions = std::make_shared<testing::FakePermissionChecker>();
    const ActivityLedger activity(ledger, permissions, time);

    run(activity.recordStart());
    // A second between the writers gives each entry its own time, so the newest-first order below
    // does not hang on how ties are broken.
    advance(Duration::seconds(1));
    run(activity.record(std::string("org.example.Editor")));
    advance(Duration::seconds(1));
    const auto permissionsModel =
        PermissionsModel::make(PermissionStatus{true, true, PasteboardAccessState::allowed}, {permissions, ledger, time}, main, clock);
    // The model was made with the pasteboard allowed. refresh() finds it denied, and that
    // difference is what writes the permissionChanged entry.
    permissions->setStatus({true, true, PasteboardAccessState::denied});
    run(permissionsModel->refresh());
    advance(Duration::seconds(1));
    run(ledger->append(entry(Kind::networkRequest, time->now().milliseconds, "check")));

    LedgerModel model(ledger);
    run(model.load(startTime));
    EXPECT_EQ(kindsOf(model.entries.get()),
              (std::vector<Kind>{Kind::networkRequest, Kind::permissionChanged, Kind::pasted, Kind::started}));
    // Index 2 is the paste: the request at 3 s and the permission change at 2 s come before it,
    // the start at 0 s after it.
    EXPECT_EQ(model.entries.get()[2].appBundleID, "org.example.Editor");
    EXPECT_EQ(model.networkRequestCount.get(), 1);
    // A start is counted under permissions, which makes two there. Categories without entries are
    // absent from the map instead of being zero.
    EXPECT_EQ(model.counts(),
              (std::map<Category, std::int64_t>{{Category::pasted, 1}, {Category::network, 1}, {Category::permissions, 2}}));
    EXPECT_EQ(kindsOf(model.entriesIn(Category::permissions)), (std::vector<Kind>{Kind::permissionChanged, Kind::started}));

    // A later period leaves the older entries out.
    run(model.load(startTime.advanced(Duration::seconds(2))));
    // The start of the period is inclusive: the permission change was written at exactly two
    // seconds and stays, while the paste at one second goes.
    EXPECT_EQ(kindsOf(model.entries.get()), (std::vector<Kind>{Kind::networkRequest, Kind::permissionChanged}));
}

TEST_F(LedgerModelTest, KeepsTheNewestFiveThousandAndCountsOnlyThose)
{
    const auto ledger = std::make_shared<testing::FakeLedgerStore>();
    // The oldest entry, at time 0. The loop adds 5000 newer ones, which makes 5001 in the store,
    // so this is the one the limit pushes out.
    run(ledger->append(entry(Kind::networkRequest, 0)));
    for (std::int64_t at = 1; at <= LedgerModel::loadLimit; ++at)
        run(ledger->append(entry(at % 2 == 0 ? Kind::paused : Kind::resumed, at)));

    LedgerModel model(ledger);
    run(model.load(Timestamp(0)));
    EXPECT_EQ(model.entries.get().size(), 5000u);
    EXPECT_EQ(model.entries.get().front().at, Timestamp(5000));
    // The store still has the request, but the count follows the loaded entries.
    EXPECT_EQ(model.networkRequestCount.get(), 0);
    // Paused and resumed entries both fall under skipped, so the two kinds add up to the whole
    // 5000.
    EXPECT_EQ(model.counts(), (std::map<Category, std::int64_t>{{Category::skipped, 5000}}));
    EXPECT_TRUE(model.entriesIn(Category::network).empty());
    // No category means no filter.
    EXPECT_EQ(model.entriesIn(std::nullopt).size(), 5000u);
}

TEST_F(LedgerModelTest, AFailedLoadKeepsTheEntriesAndSaysWhyUntilTheNextLoad)
{
    const auto ledger = std::make_shared<testing::FakeLedgerStore>();
    run(ledger->append(entry(Kind::captured, 10)));
    LedgerModel model(ledger);
    run(model.load(Timestamp(0)));

    // The first load succeeded, so there is an entry to lose. A failing read must leave it in
    // place and only set the issue.
    ledger->setReadFailure(std::make_exception_ptr(StorageError::corruptRecord("ledger_event.kind")));
    run(model.load(Timestamp(0)));
    EXPECT_EQ(model.entries.get().size(), 1u);
    // A corrupt record reaches the user as a damaged database, without the name of the column.
    EXPECT_EQ(model.issue.get(), (UserFacingIssue{UserFacingIssue::Code::databaseDamaged, std::nullopt}));

    // Lifts the failure; the load that then succeeds is what clears the issue.
    ledger->setReadFailure(nullptr);
    run(model.load(Timestamp(0)));
    EXPECT_EQ(model.issue.get(), std::nullopt);
}

TEST_F(LedgerModelTest, APreviewModelHasItsEntriesAndNothingToLoad)
{
    // Made from entries alone, with no store behind it. The count of requests is there from the
    // start, and load() must neither fail nor empty the list.
    LedgerModel preview({entry(Kind::networkRequest, 2), entry(Kind::captured, 1)});
    run(preview.load(Timestamp(0)));
    EXPECT_EQ(preview.entries.get().size(), 2u);
    EXPECT_EQ(preview.networkRequestCount.get(), 1);
    EXPECT_TRUE(LedgerModel(std::vector<LedgerEntry>{}).counts().empty());
}

} // namespace
} // namespace tavlo
