// The data-transfer model over a scripted archive writer and reader: one transfer at a time, the
// progress of the running one only, refusals and failures with their issues, the ledger details,
// settings, and the import from another manager with its pinboard.
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakeOrganizationStore.h"
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloArchive/ArchiveError.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloDomain/StorageError.h"
#include "TavloSettings/Preferences.h"
#include "TestSupport/Gate.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Code = UserFacingIssue::Code;
using Choice = DataTransferModel::KeywordConflictChoice;
using testing::unknown;

// Writes nothing: hands out a fixed location after passing the gate, keeping what it was asked
// and the progress handler, so a test can report progress at any time.
class ScriptedExporter final : public ArchiveExporting {
public:
    // Lets an export through unless a test closes it; a closed gate holds the export midway, so
    // the model can be examined while a transfer is running.
    testing::Gate gate;
    std::exception_ptr failure;
    std::vector<ExportOptions> requests;
    // Kept after the export has ended, so a test can also send a report that comes too late.
    Progress progress;

    // The request and the handler are stored before the gate, so they are available while the
    // export is held. The failure is thrown after it, so a failing export has still recorded its
    // request.
    Task<std::filesystem::path> exportArchive(ExportOptions options, std::filesystem::path destination, Progress handler) override
    {
        requests.push_back(std::move(options));
        progress = std::move(handler);
        co_await gate.pass();
        if (failure)
            std::rethrow_exception(failure);
        co_return destination / "Tavlo.tavloarchive";
    }
};

// Imports nothing: answers the report the test set after passing the gate, recording every call.
class ScriptedImporter final : public ArchiveImporting {
public:
    testing::Gate gate;
    std::exception_ptr failure;
    // Separate from failure, so reading the settings can fail while the import itself would
    // succeed.
    std::exception_ptr settingsFailure;
    std::optional<std::string> settings;
    // The counts are imported, merged and failed, and reach the ledger as "imported:3 merged:1
    // failed:0".
    ImportReport report{3, 1, 0};
    CompetitorPreview preview{10, 2, 4};
    std::vector<std::string> calls;
    // Previews and imports both add to this list, so its last entry belongs to whichever ran last.
    // Previews leave no trace in calls.
    std::vector<CompetitorOptions> competitorRequests;
    // Runs when the import itself runs, before it answers.
    std::function<void()> duringImport;

    Task<ImportReport> importArchive(std::filesystem::path, ConflictPolicy policy, std::optional<ConflictPolicy> snippetPolicy,
                                     bool snippetsOnly) override
    {
        // Records both policies as numbers, first the one for the records and then the one for
        // snippets. value() throws if the model passes no snippet policy, so a missing one cannot
        // go unnoticed.
        calls.push_back("importArchive " + std::to_string(static_cast<int>(policy)) + " "
                        + std::to_string(static_cast<int>(snippetPolicy.value())) + (snippetsOnly ? " snippetsOnly" : ""));
        co_return co_await answer();
    }
    // A plain function, not a coroutine: it does not wait at the gate, and its exception reaches
    // the model directly from the call.
    std::optional<std::string> readSettings(const std::filesystem::path&) override
    {
        calls.push_back("readSettings");
        if (settingsFailure)
            std::rethrow_exception(settingsFailure);
        return settings;
    }
    Task<std::int64_t> keywordConflicts(std::filesystem::path) override
    {
        calls.push_back("keywordConflicts");
        if (failure)
            std::rethrow_exception(failure);
        co_return 2;
    }
    Task<CompetitorPreview> previewCompetitor(std::filesystem::path, CompetitorOptions options) override
    {
        // Stored before a failure is thrown, so the options of a failed preview can be read as
        // well.
        competitorRequests.push_back(std::move(options));
        if (failure)
            std::rethrow_exception(failure);
        co_return preview;
    }
    Task<ImportReport> importCompetitor(std::filesystem::path, CompetitorOptions options) override
    {
        calls.push_back("importCompetitor");
        competitorRequests.push_back(std::move(options));
        co_return co_await answer();
    }

private:
    // The common end of both imports. The hook runs after the gate and before the failure, so what
    // it does to the stores happens even when the import then fails.
    Task<ImportReport> answer()
    {
        co_await gate.pass();
        if (duringImport)
            duringImport();
        if (failure)
            std::rethrow_exception(failure);
        co_return report;
    }
};

class DataTransferModelTest : public testing::AppCoreTest {
protected:
    // The model has every store and both factories here, but no preferences; tests that need
    // settings add them. The factories ignore their arguments and return the same scripted object
    // each time, so its recorded requests pile up across the transfers of a test.
    DataTransferModelTest()
    {
        model->archive = library.clips;
        model->organization = organization;
        model->snippets = library.snippets;
        model->profiles = library.profiles;
        model->ledger = ledger;
        model->time = time;
        model->exporterFactory = [this](ArchiveStores, std::shared_ptr<const TimeSource>) { return exporter; };
        model->importerFactory = [this](ArchiveStores, std::shared_ptr<const TimeSource>) { return importer; };
    }

    // The folder need not exist, because the scripted exporter only appends a name to it.
    std::optional<std::filesystem::path> exportWith(DataTransferModel::ExportSelection selection)
    {
        return run(model->export_("/exports", std::move(selection)));
    }

    // The only false keeps sensitive clips out. No clips are chosen, which stands for the whole
    // history.
    static DataTransferModel::ExportSelection everything() { return {true, true, true, true, false, std::nullopt, true, std::nullopt}; }

    static DataTransferModel::DetectedSource maccySource() { return {"Maccy", "/home/someone/Storage.sqlite", 12}; }

    // The writer and reader are scripted; the stores are only handed to their factories.
    testing::ArchiveLibrary library;
    std::shared_ptr<DataTransferModel> model = DataTransferModel::make(main, main);
    std::shared_ptr<ScriptedExporter> exporter = std::make_shared<ScriptedExporter>();
    std::shared_ptr<ScriptedImporter> importer = std::make_shared<ScriptedImporter>();
    std::shared_ptr<testing::FakeOrganizationStore> organization = std::make_shared<testing::FakeOrganizationStore>();
    std::shared_ptr<testing::FakeLedgerStore> ledger = std::make_shared<testing::FakeLedgerStore>();
};

TEST_F(DataTransferModelTest, AnExportWritesTheSelectionAndALedgerEntryNamingWhatWasExported)
{
    struct Case {
        const char* name;
        DataTransferModel::ExportSelection selection;
        std::string detail;
    };
    // Starts from the snippets pane's selection and takes away its clip choice. The ledger then
    // says "all" instead of "snippets", so the wording depends on that choice as well as on the
    // snippets.
    DataTransferModel::ExportSelection snippetsWithoutClipChoice = DataTransferModel::ExportSelection::snippetsOnly();
    snippetsWithoutClipChoice.clips.reset();
    DataTransferModel::ExportSelection chosen = everything();
    // Three entries but two different clips: the model turns the list into a set, and the ledger
    // counts the set, giving "clips:2".
    chosen.clips = std::vector{testing::clip(1), testing::clip(1), testing::clip(2)};
    const std::vector<Case> cases{
        {"everything", everything(), "all"},
        {"the snippets pane", DataTransferModel::ExportSelection::snippetsOnly(), "snippets"},
        {"snippets without a clip choice", snippetsWithoutClipChoice, "all"},
        {"chosen clips, one twice", chosen, "clips:2"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(exportWith(each.selection), std::filesystem::path("/exports/Tavlo.tavloarchive"));
        EXPECT_EQ(ledger->appended().back(),
                  (LedgerEntry{LedgerEntry::Kind::exported, startTime, std::nullopt, std::nullopt, each.detail}));
        EXPECT_EQ(model->progress.get(), std::nullopt);
        EXPECT_EQ(model->transferToken(), std::nullopt);
    }
    // The last case was the chosen clips, so these are its options. The reference points into a
    // vector that grows with each export and must not be used after the next one.
    const ExportOptions& options = exporter->requests.back();
    EXPECT_TRUE(options.includeHistory && options.includePinboards && options.includeSnippets && options.includeImages);
    EXPECT_FALSE(options.includeSensitive);
    EXPECT_EQ(options.clips, (std::unordered_set<ClipID>{testing::clip(1), testing::clip(2)}));
    EXPECT_EQ(options.settings, std::nullopt) << "no settings store, no settings, and no failure";

    // With a settings store present, the whole export carries the settings, while the snippets
    // export still carries none.
    model->preferences = Preferences::inMemory();
    model->preferences->queueOrder.set(QueueOrder::lifo);
    exportWith(everything());
    EXPECT_EQ(exporter->requests.back().settings, model->preferences->exportSettings());
    exportWith(DataTransferModel::ExportSelection::snippetsOnly());
    EXPECT_EQ(exporter->requests.back().settings, std::nullopt);
}

TEST_F(DataTransferModelTest, TheShortExportChoosesSettingsOnlyForAWholeExport)
{
    // The arguments after the folder are the chosen clips and whether sensitive ones are included.
    // No settings store is set yet, and the export succeeds without one.
    run(model->export_("/exports", std::nullopt, true));
    EXPECT_TRUE(exporter->requests.back().includeSensitive);
    model->preferences = Preferences::inMemory();
    run(model->export_("/exports", std::nullopt, false));
    EXPECT_TRUE(exporter->requests.back().settings);
    // A single chosen clip turns the settings off although the store is there.
    run(model->export_("/exports", std::vector{testing::clip(1)}, false));
    EXPECT_FALSE(exporter->requests.back().settings);
    EXPECT_EQ(ledger->details(), (std::vector<std::string>{"all", "all", "clips:1"}));
}

TEST_F(DataTransferModelTest, ProgressFollowsOnlyTheRunningExportClampedIntoItsRange)
{
    // Must be closed before the export starts; otherwise it would finish in the first run of the
    // queue and there would be no progress to watch.
    exporter->gate.close();
    testing::Pending<std::optional<std::filesystem::path>> running(main, model->export_("/exports", everything()));
    main.runUntilIdle();
    // A running export shows 0 from its start, while an empty value means that nothing is running.
    EXPECT_EQ(model->progress.get(), 0.0);

    // Reports outside 0 to 1 are pulled to the nearer end: 1.7 shows as 1 and -0.2 as 0. The queue
    // is run after each report so that the model has taken it in before the check.
    for (const auto& [reported, shown] : std::vector<std::pair<double, double>>{{0.4, 0.4}, {1.7, 1}, {-0.2, 0}}) {
        exporter->progress(reported);
        main.runUntilIdle();
        EXPECT_EQ(model->progress.get(), shown);
    }

    exporter->gate.open();
    main.runUntilIdle();
    ASSERT_TRUE(running.hasEnded());
    exporter->progress(0.5);
    main.runUntilIdle();
    EXPECT_EQ(model->progress.get(), std::nullopt) << "a report after the end is dropped";
}

TEST_F(DataTransferModelTest, AnExportRefusedWhileAnImportRunsLeavesTheImportAndTheIssueAlone)
{
    // An older problem is set first, so the test can tell a refusal that leaves the issue alone
    // from one that clears or replaces it.
    model->issue.set(unknown("earlier"));
    importer->gate.close();
    testing::Pending<ActionResult> importing(main, model->importArchive("/in.tavloarchive"));
    main.runUntilIdle();
    // The token marks the transfer that is under way. It is compared after the refused export to
    // show that the import still holds its place.
    const std::optional<UUID> token = model->transferToken();

    EXPECT_EQ(exportWith(everything()), std::nullopt);
    EXPECT_EQ(model->issue.get(), unknown("earlier"));
    EXPECT_EQ(model->transferToken(), token);
    EXPECT_TRUE(exporter->requests.empty());

    importer->gate.open();
    main.runUntilIdle();
    EXPECT_EQ(importing.result(), ActionResult::done());
    // The import ended well, and that, not the refusal, clears the older problem.
    EXPECT_EQ(model->issue.get(), std::nullopt);
}

TEST_F(DataTransferModelTest, WithoutEveryStoreNothingIsTransferredAndTheArchiveIsUnavailable)
{
    std::vector<std::optional<double>> progress;
    // Each change is collected, because the final value alone could not show a progress that began
    // and was withdrawn. The subscription is kept in a variable so that it lasts through the test.
    const Subscription watching = model->progress.observe([&](const auto& value) { progress.push_back(value); });
    // One missing store is enough to refuse both directions.
    model->snippets = nullptr;

    EXPECT_EQ(exportWith(everything()), std::nullopt);
    EXPECT_EQ(model->issue.get(), unknown("archiveUnavailable"));
    // Cleared so that the next check sees the issue set by the import and not the one left by the
    // export.
    model->issue.set(std::nullopt);
    EXPECT_EQ(run(model->importArchive("/in.tavloarchive")), ActionResult::failed(unknown("archiveUnavailable")));
    EXPECT_EQ(model->issue.get(), unknown("archiveUnavailable"));
    EXPECT_EQ(run(model->previewArchive("/in.tavloarchive")), std::nullopt);
    EXPECT_TRUE(progress.empty());

    // The store is put back, leaving the missing factory as the only reason for the refusal.
    model->snippets = library.snippets;
    model->exporterFactory = nullptr;
    model->issue.set(std::nullopt);
    EXPECT_EQ(exportWith(everything()), std::nullopt);
    EXPECT_EQ(model->issue.get(), unknown("archiveUnavailable")) << "no archive module linked in";
    EXPECT_TRUE(progress.empty());
}

TEST_F(DataTransferModelTest, ArchiveErrorsBecomeStableIssueCodesAndOthersAreClassified)
{
    struct Case {
        std::exception_ptr error;
        UserFacingIssue issue;
    };
    // Two source errors share one code, and a failed write is shown as full storage. The last case
    // is no archive error at all: it takes the general classification and has no detail.
    const std::vector<Case> cases{
        {std::make_exception_ptr(ArchiveError::unsupportedVersion("9.0", 1)), unknown("unsupportedVersion")},
        {std::make_exception_ptr(ArchiveError::corrupt("clips.jsonl")), unknown("corruptArchive")},
        {std::make_exception_ptr(ArchiveError::unreadableSource("Maccy")), unknown("unreadableSource")},
        {std::make_exception_ptr(ArchiveError::unsupportedSource("Maccy")), unknown("unreadableSource")},
        {std::make_exception_ptr(ArchiveError::writeFailed("clips.jsonl")), UserFacingIssue{Code::storageFull, "writeFailed"}},
        {std::make_exception_ptr(ArchiveError::notAnArchive()), unknown("notAnArchive")},
        {std::make_exception_ptr(StorageError::corruptRecord("clip")), UserFacingIssue{Code::databaseDamaged, std::nullopt}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.issue.detail.value_or("classified"));
        EXPECT_EQ(DataTransferModel::issueForError(each.error), each.issue);
        // The same error is also sent through a real export, to show that the model publishes what
        // issueForError answers and takes its progress down again.
        exporter->failure = each.error;
        EXPECT_EQ(exportWith(everything()), std::nullopt);
        EXPECT_EQ(model->issue.get(), each.issue);
        EXPECT_EQ(model->progress.get(), std::nullopt);
    }
    exporter->failure = nullptr;
    EXPECT_TRUE(exportWith(everything()));
    EXPECT_EQ(model->issue.get(), std::nullopt) << "a success clears the last problem";
    EXPECT_EQ(ledger->details(), std::vector<std::string>{"all"}) << "failures leave no entry";
}

TEST_F(DataTransferModelTest, AnArchiveImportAppliesItsSettingsAfterTheRecordsAndSaysSoInTheLedger)
{
    model->preferences = Preferences::inMemory();
    importer->settings = R"({"queueOrder":"lifo"})";
    // Notes what the reload hook sees: the report must still be empty then, so the screens are
    // reloaded before the result is announced.
    std::vector<std::string> order;
    model->didImport = [&]() -> Task<void> {
        order.push_back(model->lastReport.get() ? "report first" : "reload first");
        co_return;
    };

    // The last two arguments are snippets only and with settings.
    EXPECT_EQ(run(model->importArchive("/in.tavloarchive", Choice::keepExisting, false, true)), ActionResult::done());
    // The settings are read before the records are imported, though they are applied afterwards.
    // keepExisting gives the snippets the same policy number as the records, hence "0 0".
    EXPECT_EQ(importer->calls, (std::vector<std::string>{"readSettings", "importArchive 0 0"}));
    EXPECT_EQ(model->preferences->queueOrder.get(), QueueOrder::lifo);
    EXPECT_EQ(model->lastReport.get(), (DataTransferModel::ImportSummary{3, 1, 0}));
    EXPECT_EQ(order, std::vector<std::string>{"reload first"});
    EXPECT_EQ(
        ledger->appended().back(),
        (LedgerEntry{LedgerEntry::Kind::imported, startTime, std::nullopt, std::nullopt, "archive settings imported:3 merged:1 failed:0"}));

    // Valid JSON, but a list instead of an object. The records still arrive and the result is
    // still done; only the word settings is missing from the ledger.
    importer->settings = "[1, 2]";
    importer->calls.clear();
    EXPECT_EQ(run(model->importArchive("/in.tavloarchive", Choice::keepBoth, false, true)), ActionResult::done());
    EXPECT_EQ(ledger->details().back(), "archive imported:3 merged:1 failed:0") << "settings that cannot apply are dropped";

    importer->calls.clear();
    EXPECT_EQ(run(model->importArchive("/in.tavloarchive", Choice::replace, true, true)), ActionResult::done());
    // Asking for snippets only outweighs asking for settings. The choice changes the second number
    // alone; the policy for the other records stays 0.
    EXPECT_EQ(importer->calls, std::vector<std::string>{"importArchive 0 1 snippetsOnly"}) << "settings never read";
    EXPECT_EQ(ledger->details().back(), "snippets imported:3 merged:1 failed:0");
}

TEST_F(DataTransferModelTest, KeywordChoicesMapOntoTheSnippetPolicy)
{
    struct Case {
        std::string_view text;
        Choice choice;
        ConflictPolicy policy;
    };
    for (const Case& each : {Case{"keepBoth", Choice::keepBoth, ConflictPolicy::duplicate},
                             Case{"keepExisting", Choice::keepExisting, ConflictPolicy::skipExisting},
                             Case{"replace", Choice::replace, ConflictPolicy::replace}}) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(fromRawValue<Choice>(each.text), each.choice);
        EXPECT_EQ(DataTransferModel::snippetPolicy(each.choice), each.policy);
    }
    // Raw names match exactly, including upper and lower case.
    EXPECT_EQ(fromRawValue<Choice>("KeepBoth"), std::nullopt);
    EXPECT_EQ((allCases<Choice>()), (std::array{Choice::keepBoth, Choice::keepExisting, Choice::replace}));
}

TEST_F(DataTransferModelTest, ADamagedSettingsFileStopsTheImportBeforeAnyRecord)
{
    importer->settingsFailure = std::make_exception_ptr(ArchiveError::corrupt("settings.json"));
    // A report from an earlier import, which the failed one must leave as it is.
    model->lastReport.set(DataTransferModel::ImportSummary{1, 1, 1});
    EXPECT_EQ(run(model->importArchive("/in.tavloarchive")), ActionResult::failed(unknown("corruptArchive")));
    // The import was never called: because the settings are read first, a damaged file stops
    // everything while the library is still untouched, and no ledger entry is written.
    EXPECT_EQ(importer->calls, std::vector<std::string>{"readSettings"});
    EXPECT_EQ(model->issue.get(), unknown("corruptArchive"));
    EXPECT_EQ(model->lastReport.get(), (DataTransferModel::ImportSummary{1, 1, 1}));
    EXPECT_EQ(model->progress.get(), std::nullopt);
    EXPECT_TRUE(ledger->appended().empty());
}

TEST_F(DataTransferModelTest, ImportsAreRefusedWhileAnExportRunsOrForAnUnknownSource)
{
    model->issue.set(unknown("earlier"));
    exporter->gate.close();
    testing::Pending<std::optional<std::filesystem::path>> exporting(main, model->export_("/exports", everything()));
    main.runUntilIdle();
    // Both kinds of import answer busy in their result only. The shown issue stays the earlier
    // one, since the refusal says nothing about the running export.
    EXPECT_EQ(run(model->importArchive("/in.tavloarchive")), ActionResult::failed(unknown("busy")));
    EXPECT_EQ(run(model->importHistory(maccySource(), true, true)), ActionResult::failed(unknown("busy")));
    EXPECT_EQ(model->issue.get(), unknown("earlier"));
    // The export has to end first, or the next import would be refused as busy before its source
    // is looked at.
    exporter->gate.open();
    main.runUntilIdle();

    DataTransferModel::DetectedSource other = maccySource();
    other.name = "Other";
    EXPECT_EQ(run(model->importHistory(other, true, true)), ActionResult::failed(unknown("unsupportedSource")));
    // Unlike busy, an unknown source does replace the shown issue. The preview of the same source
    // just answers nothing.
    EXPECT_EQ(model->issue.get(), unknown("unsupportedSource"));
    EXPECT_EQ(run(model->previewImport(other)), std::nullopt);
    EXPECT_TRUE(importer->calls.empty());
}

TEST_F(DataTransferModelTest, AHistoryImportCollectsOnTheNewestPinboardOfItsNameAndReportsItsCounts)
{
    importer->report = ImportReport{5, 2, 1};
    const std::string name = AppCoreStrings::importPinboardName("Maccy");
    // Two pinboards with the same name, told apart by their id and by the fifth value, 1 against
    // 2.
    const Pinboard older{PinboardID(testing::numberedUUID(1)), name, std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual};
    const Pinboard newer{PinboardID(testing::numberedUUID(2)), name, std::nullopt, std::nullopt, 2, std::nullopt, PinboardSort::manual};
    // The pinboards appear only while the import runs, as a real importer would make them. The
    // newer is saved first, so simply taking the last one saved would give the wrong answer.
    importer->duringImport = [&] {
        syncWait(organization->savePinboard(newer));
        syncWait(organization->savePinboard(older));
    };
    int classifiersMade = 0;
    // Counts the calls and returns an empty pointer, as the scripted importer never uses a
    // classifier.
    model->makeClassifier = [&] {
        ++classifiersMade;
        return std::shared_ptr<ContentClassifying>();
    };

    // The first flag keeps the original dates and the second collects the clips on a pinboard; the
    // options checked below show both arriving.
    EXPECT_EQ(run(model->importHistory(maccySource(), false, true)), ActionResult::done());
    EXPECT_EQ(model->lastImportPinboard.get(), newer.id);
    EXPECT_EQ(model->lastReport.get(), (DataTransferModel::ImportSummary{5, 2, 1}));
    EXPECT_EQ(ledger->details().back(), "maccy imported:5 merged:2 failed:1");
    const ArchiveImporting::CompetitorOptions& options = importer->competitorRequests.back();
    EXPECT_EQ(options.conflict, ConflictPolicy::skipExisting);
    EXPECT_FALSE(options.keepOriginalDates);
    EXPECT_EQ(options.pinboardName, name);
    EXPECT_NE(name.find("Maccy"), std::string::npos);
    EXPECT_EQ(classifiersMade, 1);

    // Both pinboards still exist, yet the last pinboard is cleared, because this import did not
    // ask for one.
    EXPECT_EQ(run(model->importHistory(maccySource(), true, false)), ActionResult::done());
    EXPECT_EQ(model->lastImportPinboard.get(), std::nullopt);
    EXPECT_EQ(importer->competitorRequests.back().pinboardName, std::nullopt);

    importer->failure = std::make_exception_ptr(ArchiveError::unreadableSource("Maccy"));
    EXPECT_EQ(run(model->importHistory(maccySource(), true, true)), ActionResult::failed(unknown("unreadableSource")));
    EXPECT_EQ(model->lastReport.get(), (DataTransferModel::ImportSummary{5, 2, 1})) << "a failure keeps the last report";
    EXPECT_EQ(model->progress.get(), std::nullopt);
}

TEST_F(DataTransferModelTest, PreviewsAnswerNothingOnAnyProblemAndTouchNoIssue)
{
    // The 2 is the number of keyword conflicts the scripted reader answers.
    EXPECT_EQ(run(model->previewArchive("/in.tavloarchive")), 2);
    EXPECT_EQ(run(model->previewImport(maccySource())), (DataTransferModel::SourcePreview{10, 2, 4}));
    // A preview asks with the original dates kept and without a pinboard name.
    EXPECT_TRUE(importer->competitorRequests.back().keepOriginalDates);
    EXPECT_EQ(importer->competitorRequests.back().pinboardName, std::nullopt);

    importer->failure = std::make_exception_ptr(ArchiveError::notAnArchive());
    EXPECT_EQ(run(model->previewArchive("/in.tavloarchive")), std::nullopt);
    EXPECT_EQ(run(model->previewImport(maccySource())), std::nullopt);
    // The failed previews leave no issue behind; the empty answer is their only sign.
    EXPECT_EQ(model->issue.get(), std::nullopt);
}

} // namespace
} // namespace tavlo
