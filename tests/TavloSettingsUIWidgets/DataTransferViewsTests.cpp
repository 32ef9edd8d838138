/*
 * Exercises the export sheet, the import sheet, the transfer status and the row for another
 * manager's history. Status rules run on `bare`, a model whose observable values the tests set by
 * hand; real exports and imports run on a model from libraryTransfer(), backed by a temporary
 * library. An import sheet starts looking at the archive when it opens, so the tests wait for the
 * model to stop transferring before they begin the import. Work moves forward while `main` is
 * driven through runUntil(), so a step that starts something is followed by a wait for its result.
 */
#include "SettingsWindowTesting.h"
#include "WidgetLookup.h"

#include "Platform/Text/Calendar.h"
#include "TavloAppCore/ArchiveTransferAdapters.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloSettingsUI/ArchiveImportSheet.h"
#include "TavloSettingsUI/ExportSheet.h"
#include "TavloSettingsUI/TransferViews.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/TemporaryDirectory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace tavlo::settingsui {
namespace {

using Shown = TransferStatus::Shown;
using Summary = DataTransferModel::ImportSummary;

// Records what an import from another manager was asked for; imports nothing.
class RecordingImporter final : public ArchiveImporting {
public:
    // Borrowed from the test, which declares the vector before the model so that it outlives the
    // importers the model creates.
    std::vector<CompetitorOptions>* requests;
    explicit RecordingImporter(std::vector<CompetitorOptions>* requests) : requests(requests) { }
    Task<ImportReport> importArchive(std::filesystem::path, ConflictPolicy, std::optional<ConflictPolicy>, bool) override
    {
        co_return ImportReport{};
    }
    std::optional<std::string> readSettings(const std::filesystem::path&) override { return std::nullopt; }
    Task<std::int64_t> keywordConflicts(std::filesystem::path) override { co_return 0; }
    Task<CompetitorPreview> previewCompetitor(std::filesystem::path, CompetitorOptions) override { co_return CompetitorPreview{}; }
    // Ignores the path, so the source file need not exist. The options are stored before the task
    // ends, and the report of one imported clip makes it count as a success.
    Task<ImportReport> importCompetitor(std::filesystem::path, CompetitorOptions options) override
    {
        requests->push_back(std::move(options));
        co_return ImportReport{1, 0, 0};
    }
};

class DataTransferViewsTest : public SettingsWindowTest {
protected:
    // A data-transfer model over a real temporary library, as the application builds it.
    std::shared_ptr<DataTransferModel> libraryTransfer()
    {
        // `main` fills both arguments, so the test drives the model's side of the work itself. The
        // stores are the library's own, which means an import would show in library.contents(). A
        // test can still swap a factory before it starts a transfer.
        auto model = DataTransferModel::make(main, main);
        model->archive = library.clips;
        model->organization = library.organization;
        model->snippets = library.snippets;
        model->profiles = library.profiles;
        model->time = library.importerTime();
        model->exporterFactory = makeArchiveExporter;
        model->importerFactory = makeArchiveImporter;
        return model;
    }
    bool runUntil(const std::function<bool()>& condition) { return testing::runUntil(main, condition); }

    testing::ArchiveLibrary library;
    testing::TemporaryDirectory folder;
    // Gets no stores and no factories here; tests set its values directly instead of running a
    // transfer.
    std::shared_ptr<DataTransferModel> bare = DataTransferModel::make(main, main);
};

// A problem is newer than the last report (a success clears it), so it is what the status tells.
TEST_F(DataTransferViewsTest, TheStatusShowsProgressOverFailureOverReport)
{
    struct Case {
        std::optional<double> progress;
        std::optional<Summary> report;
        bool issue;
        Shown shown;
    };
    // The second case sets all three values and progress wins; the third drops progress and the
    // failure wins over the report.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, Shown::nothing},    {0.4, Summary{1, 0, 0}, true, Shown::progress},
        {std::nullopt, Summary{1, 0, 0}, true, Shown::failure}, {std::nullopt, Summary{1, 0, 0}, false, Shown::report},
        {std::nullopt, std::nullopt, true, Shown::failure},
    };
    TransferStatus status(bare, std::nullopt, english);
    for (const Case& each : cases) {
        bare->progress.set(each.progress);
        bare->lastReport.set(each.report);
        bare->issue.set(each.issue ? std::optional(UserFacingIssue{UserFacingIssue::Code::unknown, std::nullopt}) : std::nullopt);
        EXPECT_EQ(status.shown(), each.shown);
        EXPECT_EQ(status.isVisibleTo(nullptr) || !status.isHidden(), each.shown != Shown::nothing);
    }
    EXPECT_EQ(TransferStatus::reportText({3, 1, 0}, english), "Imported 3 clips, 1 were already there.");
    // The sentence about unreadable clips is added only when the third count is not zero.
    EXPECT_EQ(TransferStatus::reportText({3, 1, 1}, english), "Imported 3 clips, 1 were already there. 1 could not be read.");
}

TEST_F(DataTransferViewsTest, TheShowImportedButtonNeedsThePinboardAndTheActions)
{
    bare->lastReport.set(Summary{2, 0, 0});
    std::vector<SettingsDestination> shown;
    SettingsActions actions;
    actions.show = [&shown](SettingsDestination destination) { shown.push_back(destination); };
    TransferStatus withActions(bare, actions, english);
    TransferStatus without(bare, std::nullopt, english);
    auto* button = withActions.findChild<QPushButton*>("settings.data.import.showImported");
    auto* other = without.findChild<QPushButton*>("settings.data.import.showImported");
    EXPECT_TRUE(button->isHidden()) << "no pinboard received the import";
    const PinboardID pinboard = app->organization->pinboards.get().front().id;
    bare->lastImportPinboard.set(pinboard);
    EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(other->isHidden()) << "a status without actions cannot open the pinboard";
    button->click();
    EXPECT_EQ(shown, std::vector<SettingsDestination>{SettingsDestination{SettingsDestination::Pinboard{pinboard}}});
}

TEST_F(DataTransferViewsTest, AnImportSourceRowNamesWhatItWouldBringAndImportsWithTheOptionsAsSet)
{
    using Source = DataTransferModel::DetectedSource;
    EXPECT_EQ(ImportSourceRow::sourceLine(Source{"Maccy", "/h/Storage.sqlite", std::nullopt}, english), "Maccy");
    // A count of 0 is a known count and is printed; std::nullopt means not counted and leaves the
    // bare name.
    EXPECT_EQ(ImportSourceRow::sourceLine(Source{"Maccy", "/h/Storage.sqlite", 0}, english), "Maccy (0 clips)");
    EXPECT_EQ(ImportSourceRow::sourceLine(Source{"Maccy", "/h/Storage.sqlite", 1200}, english), "Maccy (1,200 clips)");
    EXPECT_EQ(ImportSourceRow::previewLine({99, 2, 4}, english), "2 pinned, 4 already in Tavlo") << "never the total";

    std::vector<ArchiveImporting::CompetitorOptions> requests;
    std::shared_ptr<DataTransferModel> transfer = libraryTransfer();
    // Replaces the real importer, so that the click further down shows which options reach it
    // without any database being read.
    transfer->importerFactory = [&requests](ArchiveStores, std::shared_ptr<const TimeSource>) {
        return std::make_shared<RecordingImporter>(&requests);
    };
    const Source source{std::string(DataTransferModel::maccyName), folder.path() / "Storage.sqlite", 3};
    std::unique_ptr<QWidget> row(ImportSourceRow::make(source, std::nullopt, transfer, main, english));
    auto* counts = row->findChild<QLabel*>("settings.data.import.preview");
    EXPECT_TRUE(counts->isHidden());
    auto* keepDates = row->findChild<QCheckBox*>("settings.data.import.keepDates");
    auto* collect = row->findChild<QCheckBox*>("settings.data.import.collect");
    auto* button = row->findChild<QPushButton*>("settings.data.import.sourceButton");
    EXPECT_TRUE(keepDates->isChecked() && collect->isChecked());
    EXPECT_EQ(collect->text().toStdString(), "Also collect them on the pinboard “" + AppCoreStrings::importPinboardName("Maccy") + "”");

    transfer->progress.set(0.2);
    EXPECT_FALSE(button->isEnabled()) << "any transfer, an export too, disables it";
    transfer->progress.set(std::nullopt);
    EXPECT_TRUE(button->isEnabled());
    keepDates->setChecked(false);
    collect->setChecked(false);
    // Counts that arrive after the user changed the options join the row and change none of them.
    ImportSourceRow::showPreview(*row, {99, 2, 4}, english);
    EXPECT_EQ(counts->text(), "2 pinned, 4 already in Tavlo");
    EXPECT_FALSE(counts->isHidden());
    EXPECT_FALSE(keepDates->isChecked() || collect->isChecked());
    button->click();
    // Both conditions are needed: no transfer is running before the click takes effect, and the
    // request is recorded before the transfer has ended.
    ASSERT_TRUE(runUntil([&] { return !requests.empty() && !transfer->isTransferring(); }));
    EXPECT_FALSE(requests.front().keepOriginalDates);
    EXPECT_EQ(requests.front().pinboardName, std::nullopt);
}

TEST_F(DataTransferViewsTest, TheExportSheetOffersWhatTheSelectionAllowsAndCoversWholeDays)
{
    using Selection = DataTransferModel::ExportSelection;
    struct Content {
        Selection selection;
        bool hasContent;
    };
    const Selection none{false, false, false, false, false, std::nullopt, false, std::nullopt};
    // Settings, images and sensitive items together still do not count as content; snippets alone
    // do.
    Selection settingsOnly = none;
    settingsOnly.settings = true;
    settingsOnly.imagesAndFiles = true;
    settingsOnly.sensitive = true;
    Selection snippets = none;
    snippets.snippets = true;
    for (const Content& each :
         {Content{none, false}, Content{settingsOnly, false}, Content{snippets, true}, Content{ExportSheet::everything(), true}})
        EXPECT_EQ(ExportSheet::hasContent(each.selection), each.hasContent);

    // The zone is fixed because a day's bounds depend on it: Berlin is one hour ahead of UTC in
    // winter and loses an hour in the spring night tested below.
    const Calendar berlin("Europe/Berlin", "en_US");
    struct Days {
        Calendar::Day first;
        Calendar::Day last;
        std::int64_t lower;
        std::int64_t upper;
    };
    // Both bounds are inclusive, so the upper one is the last millisecond of the day. The first
    // row spans 1768517999999 - 1768431600000 + 1 = 86,400,000 ms, or 24 hours; the last spans
    // 82,800,000 ms, or 23 hours. Adding a fixed 24 hours to the start would reach into the next
    // day there.
    const Days days[] = {
        {{2026, 1, 15}, {2026, 1, 15}, 1768431600000, 1768517999999},
        {{2026, 1, 16}, {2026, 1, 15}, 1768431600000, 1768604399999}, // reversed: the same whole days
        {{2026, 3, 29}, {2026, 3, 29}, 1774738800000, 1774821599999}, // 23 hours: clocks go forward
    };
    for (const Days& each : days) {
        const ExportOptions::CreatedRange range = ExportSheet::dayRange(each.first, each.last, berlin);
        EXPECT_EQ(range.lowerBound.milliseconds, each.lower);
        EXPECT_EQ(range.upperBound.milliseconds, each.upper);
    }

    ExportSheet sheet({bare, &main, {}, {}}, Selection::snippetsOnly(), english);
    for (const char* key : {"settings.data.export.images", "settings.data.export.sensitive", "settings.data.export.dateRange"})
        EXPECT_FALSE(sheet.findChild<QCheckBox*>(key)->isEnabled()) << key;
    // setChecked() works on a disabled box, where click() would do nothing. The selection is read
    // from the ticks, whether or not a box is enabled.
    sheet.findChild<QCheckBox*>("settings.data.export.dateRange")->setChecked(true);
    const Selection exported = sheet.exportSelection();
    EXPECT_EQ(exported.clips, std::vector<ClipID>{});
    EXPECT_TRUE(exported.createdRange.has_value()) << "a range set while greyed still applies";
    sheet.findChild<QCheckBox*>("settings.data.export.dateRange")->setChecked(false);
    EXPECT_EQ(sheet.exportSelection().createdRange, std::nullopt);
    // Snippets were the sole content of this selection, so without them hasContent() is false and
    // there is nothing to export.
    sheet.findChild<QCheckBox*>("settings.data.export.snippets")->setChecked(false);
    EXPECT_FALSE(sheet.findChild<QPushButton*>("settings.data.export.button")->isEnabled());
}

TEST_F(DataTransferViewsTest, AnExportWritesTheArchiveAndThenOffersToShowIt)
{
    syncWait(library.clips->ingest(testing::textCopy("exported clip")));
    std::vector<std::filesystem::path> revealed;
    // The third member is called to reveal the archive and the fourth to choose a folder; this
    // chooser answers at once with the temporary folder.
    ExportSheet sheet({libraryTransfer(), &main, [&revealed](const std::filesystem::path& archive) { revealed.push_back(archive); },
                       [this](QWidget&, std::function<void(std::filesystem::path)> chosen) { chosen(folder.path()); }},
                      ExportSheet::everything(), english);
    auto* sensitive = sheet.findChild<QCheckBox*>("settings.data.export.sensitive");
    QWidget* warning = sheet.findChild<QWidget*>("settings.data.export.sensitiveWarning");
    EXPECT_TRUE(warning->isHidden());
    sensitive->setChecked(true);
    EXPECT_FALSE(warning->isHidden());
    sensitive->setChecked(false);

    sheet.show();
    // Return on the sheet starts the export here; after the export the same key must do nothing,
    // so revealing the archive takes a click.
    QTest::keyClick(&sheet, Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return sheet.exported().has_value(); }));
    EXPECT_TRUE(std::filesystem::exists(*sheet.exported() / "manifest.json"));
    auto* primary = sheet.findChild<QPushButton*>("settings.data.export.showInFinder");
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->text(), "Show in Files");
    EXPECT_FALSE(sheet.findChild<QWidget*>("settings.data.export.done")->isHidden());
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_TRUE(revealed.empty()) << "Return does nothing further once done";
    primary->click();
    EXPECT_EQ(revealed, std::vector<std::filesystem::path>{*sheet.exported()});
}

TEST_F(DataTransferViewsTest, AFolderThatIsNoArchiveFailsAndLeavesTheLibraryAsItWas)
{
    syncWait(library.clips->ingest(testing::textCopy("kept clip")));
    const std::vector<std::string> before = library.contents();
    std::shared_ptr<DataTransferModel> transfer = libraryTransfer();
    // The temporary folder exists but holds no manifest, which is the reason the failure text
    // gives below.
    ArchiveImportSheet sheet({transfer, &main, {}}, {folder.path(), false}, english);
    main.runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return !transfer->isTransferring(); }));
    EXPECT_TRUE(sheet.findChild<QWidget*>("settings.import.conflicts")->isHidden()) << "no count for a folder that is no archive";
    EXPECT_NE(sheet.findChild<QCheckBox*>("settings.import.includeSettings"), nullptr);

    sheet.findChild<QPushButton*>("settings.import.button")->click();
    // isFinished() turns true after a failure too. The sheet then offers no second try: the import
    // button goes, Cancel reads Close and the settings option is locked.
    ASSERT_TRUE(runUntil([&] { return sheet.isFinished(); }));
    EXPECT_TRUE(sheet.findChild<QPushButton*>("settings.import.button")->isHidden());
    EXPECT_EQ(sheet.findChild<QPushButton*>("settings.common.cancel")->text(), "Close");
    EXPECT_FALSE(sheet.findChild<QCheckBox*>("settings.import.includeSettings")->isEnabled());
    EXPECT_EQ(childNamed<TransferStatus>(sheet, "transferStatus")->shown(), Shown::failure);
    EXPECT_EQ(sheet.findChild<QLabel*>("settings.data.transfer.failed")->text(),
              "That is not a Tavlo archive: the folder has no \u201cmanifest.json\u201d.");
    EXPECT_EQ(library.contents(), before);
}

// Each sheet opens fresh, whatever the import before it brought, and shows its own import's
// outcome: an archive refused after a good import (its clips file a link to a device, or a pipe)
// says what was wrong with it, not the earlier import's success.
TEST_F(DataTransferViewsTest, EachSheetOpensFreshAndARefusedArchiveSaysWhy)
{
    syncWait(library.clips->ingest(testing::textCopy("travelling clip")));
    std::shared_ptr<DataTransferModel> transfer = libraryTransfer();
    // An archive made by the application's own exporter; the imports below go back into the
    // library it came from.
    const std::optional<std::filesystem::path> package =
        testing::runToEnd(main, transfer->export_(folder.path(), ExportSheet::everything()));
    ASSERT_TRUE(package);
    struct Outcome {
        Shown shown;
        QString failure;
    };
    // Runs one import from opening to end. The sheet and its widgets die with the call, so the
    // outcome is returned as copied values. The transfer model is shared between calls, so the
    // result of the last one must not appear in a new sheet.
    const auto importOnce = [&] {
        ArchiveImportSheet sheet({transfer, &main, {}}, {*package, false}, english);
        EXPECT_TRUE(runUntil([&] { return !transfer->isTransferring(); }));
        const auto* status = childNamed<TransferStatus>(sheet, "transferStatus");
        EXPECT_EQ(status->shown(), Shown::nothing) << "an earlier import's outcome is not this sheet's";
        sheet.findChild<QPushButton*>("settings.import.button")->click();
        EXPECT_TRUE(runUntil([&] { return sheet.isFinished(); }));
        return Outcome{status->shown(), sheet.findChild<QLabel*>("settings.data.transfer.failed")->text()};
    };
    // A success has to come first, so that the refusals have an earlier report they could be
    // confused with.
    ASSERT_EQ(importOnce().shown, Shown::report);

    struct Refused {
        const char* what;
        QString says;
    };
    // Reading either one would not end by itself: /dev/zero has no end, and opening a FIFO for
    // reading normally blocks until something opens it for writing. The refusal must therefore
    // come from the kind of file, before its content is read.
    const Refused refusals[] = {
        {"a link to /dev/zero",
         "The archive was refused: \u201cclips.jsonl\u201d in it is a symbolic link, and Tavlo follows no links in an archive."},
        {"a pipe", "The archive was refused: \u201cclips.jsonl\u201d in it is a FIFO, not a file."},
    };
    const std::filesystem::path clips = *package / "clips.jsonl";
    for (const Refused& refused : refusals) {
        SCOPED_TRACE(refused.what);
        // The name must be free, or mkfifo and create_symlink fail. remove() deletes a symbolic
        // link itself and leaves its target alone, which matters in the second round, when the
        // link to /dev/zero is cleared away.
        std::filesystem::remove(clips);
        if (std::string_view(refused.what) == "a pipe")
            ASSERT_EQ(::mkfifo(clips.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", clips);
        const Outcome outcome = importOnce();
        EXPECT_EQ(outcome.shown, Shown::failure);
        EXPECT_EQ(outcome.failure, refused.says);
        // The issue outlives the sheet that showed it, because it belongs to the model.
        EXPECT_TRUE(transfer->issue.get().has_value());
    }
    EXPECT_EQ(TransferStatus::failureText(ArchiveRefusal{ArchiveRefusal::Reason::notAFolder, ""}, english),
              "That is not a Tavlo archive: a Tavlo archive is a folder.");
    // A failure without a known reason falls back to the general sentence.
    EXPECT_EQ(TransferStatus::failureText(std::nullopt, english), "The transfer failed.");
}

TEST_F(DataTransferViewsTest, ASnippetsOnlyImportSaysSoAndRunsOnWhenTheSheetIsClosed)
{
    syncWait(library.clips->ingest(testing::textCopy("travelling clip")));
    std::shared_ptr<DataTransferModel> transfer = libraryTransfer();
    const std::optional<std::filesystem::path> package =
        testing::runToEnd(main, transfer->export_(folder.path(), ExportSheet::everything()));
    ASSERT_TRUE(package);

    // `true` asks for snippets only. The settings box is then not created at all, which is why the
    // test expects null and not a hidden widget.
    ArchiveImportSheet sheet({transfer, &main, {}}, {*package, true}, english);
    EXPECT_EQ(sheet.windowTitle(), "Import Snippets");
    EXPECT_EQ(sheet.findChild<QCheckBox*>("settings.import.includeSettings"), nullptr);
    EXPECT_NE(sheet.findChild<QLabel*>("settings.import.snippetsFootnote"), nullptr);
    // The look for conflicts must have ended, or the hidden row would prove nothing.
    ASSERT_TRUE(runUntil([&] { return !transfer->isTransferring(); }));
    EXPECT_TRUE(sheet.findChild<QWidget*>("settings.import.conflicts")->isHidden()) << "no clashing keyword";
    EXPECT_EQ(ArchiveImportSheet::conflictsLabel(3, english), "3 snippets use a keyword you already have:");

    sheet.show();
    sheet.startImport();
    // Gives the import a chance to start before Escape closes the sheet.
    main.runUntilIdle();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());
    // The sheet is a local, so closing it merely hides it and isFinished() can still be asked.
    ASSERT_TRUE(runUntil([&] { return sheet.isFinished(); }));
    EXPECT_TRUE(transfer->lastReport.get().has_value()) << "closing the sheet did not cancel the import";
}

} // namespace
} // namespace tavlo::settingsui
