// An export and a re-import through the data-transfer model and the archive module, between two
// temporary libraries, with the ledger entries they leave.
#include "DomainFakes/FakeLedgerStore.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/ArchiveTransferAdapters.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloSettings/Preferences.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Holds two separate archive libraries and one ledger that both models write to, so the entries of
// an export and of the import that follows stand in one list, in order.
class DataTransferLibraryTest : public testing::AppCoreTest {
protected:
    // Wires a model to the stores of one library and to the real archive exporter and importer.
    // The preferences are passed in separately, so each side has its own settings and a value can
    // be seen to travel.
    std::shared_ptr<DataTransferModel> modelOver(testing::ArchiveLibrary& library, std::shared_ptr<Preferences> preferences)
    {
        auto model = DataTransferModel::make(main, main);
        model->archive = library.clips;
        model->organization = library.organization;
        model->snippets = library.snippets;
        model->profiles = library.profiles;
        model->time = time;
        model->ledger = ledger;
        model->preferences = std::move(preferences);
        model->exporterFactory = makeArchiveExporter;
        model->importerFactory = makeArchiveImporter;
        return model;
    }

    testing::ArchiveLibrary source;
    testing::ArchiveLibrary destination;
    testing::TemporaryDirectory exports;
    std::shared_ptr<testing::FakeLedgerStore> ledger = std::make_shared<testing::FakeLedgerStore>();
};

TEST_F(DataTransferLibraryTest, ALibraryExportedAndImportedElsewhereArrivesWithItsSettings)
{
    syncWait(source.clips->ingest(testing::textCopy("first clip")));
    syncWait(source.clips->ingest(testing::textCopy("second clip")));
    const auto sourceSettings = Preferences::inMemory();
    // The setting is changed on the source side only, so finding lifo at the destination proves
    // that the package carried it.
    sourceSettings->queueOrder.set(QueueOrder::lifo);
    const auto exporting = modelOver(source, sourceSettings);

    // Pending holds the running export while runUntilEnded drives the main queue; the result is
    // read only after that.
    testing::Pending<std::optional<std::filesystem::path>> written(main, exporting->export_(exports.path(), std::nullopt, false));
    testing::runUntilEnded(main, written);
    const std::optional<std::filesystem::path> package = written.result();
    ASSERT_TRUE(package) << (exporting->issue.get() ? exporting->issue.get()->detail.value_or("") : "");
    EXPECT_TRUE(std::filesystem::exists(*package / "manifest.json"));
    EXPECT_EQ(exporting->progress.get(), std::nullopt);

    const auto destinationSettings = Preferences::inMemory();
    const auto importing = modelOver(destination, destinationSettings);
    int reloads = 0;
    importing->didImport = [&]() -> Task<void> {
        ++reloads;
        co_return;
    };
    testing::Pending<ActionResult> imported(main, importing->importArchive(*package));
    testing::runUntilEnded(main, imported);
    EXPECT_EQ(imported.result(), ActionResult::done());
    // The summary reads imported, merged, failed: both clips are new to the destination.
    EXPECT_EQ(importing->lastReport.get(), (DataTransferModel::ImportSummary{2, 0, 0}));
    EXPECT_EQ(destinationSettings->queueOrder.get(), QueueOrder::lifo);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(syncWait(destination.clips->recentSummaries(10)).size(), 2u);
    // The first entry comes from the export and the second from the import. The word settings
    // appears because the import applied them.
    EXPECT_EQ(ledger->details(), (std::vector<std::string>{"all", "archive settings imported:2 merged:0 failed:0"}));

    // The same package again: both clips are already there, so they count as merged and none as
    // imported. The last argument leaves the settings out, and the ledger line loses that word.
    testing::Pending<ActionResult> again(
        main, importing->importArchive(*package, DataTransferModel::KeywordConflictChoice::keepBoth, false, false));
    testing::runUntilEnded(main, again);
    EXPECT_EQ(again.result(), ActionResult::done());
    EXPECT_EQ(ledger->details().back(), "archive imported:0 merged:2 failed:0");

    // This is the folder that contains the package, not the package itself, so the reader rejects
    // it and the model passes the code on as the issue detail.
    testing::Pending<ActionResult> notAnArchive(main, importing->importArchive(exports.path()));
    testing::runUntilEnded(main, notAnArchive);
    EXPECT_EQ(notAnArchive.result(), ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::unknown, "notAnArchive"}));
}

} // namespace
} // namespace tavlo
