/*
 * Exercises the data page: the storage figures, the import drop zone, the transfer buttons, the
 * backup outcome and the row for a detected history. dataPage() builds a page for a test, which
 * then sends events or sets the application's models and reads the widgets. Work such as measuring
 * and backing up waits on `main`, so a test can check the state before it first and run `main`
 * afterwards.
 */
#include "SettingsWindowTesting.h"
#include "WidgetLookup.h"

#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloSettingsUI/ArchiveDropZone.h"
#include "TavloSettingsUI/ArchiveImportSheet.h"
#include "TavloSettingsUI/DataPane.h"
#include "TavloSettingsUI/ExportSheet.h"
#include "TavloSettingsUI/StorageSummary.h"
#include "TestSupport/PendingTask.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace tavlo::settingsui {
namespace {

using Group = StorageBreakdown::Group;
using Segment = StorageSummary::Segment;

class DataPaneTest : public SettingsWindowTest {
protected:
    // The caller owns the pane, and with it the sheets that open as its children. `actions` travel
    // in the context, while `choosers` go to the pane itself.
    std::unique_ptr<QWidget> dataPage(SettingsActions actions = {}, DataPaneChoosers choosers = {})
    {
        context = std::make_shared<SettingsContext>(app, std::move(actions));
        return std::unique_ptr<QWidget>(makeDataPane({context, english, &main}, std::move(choosers)));
    }
    // Gives the object name of the first label in the storage area, a key that does not depend on
    // the wording; empty when the area or the label is missing.
    static QString footnote(QWidget& page)
    {
        auto* storage = page.findChild<QWidget*>("storageContent");
        auto* note = storage ? storage->findChild<QLabel*>() : nullptr;
        return note ? note->objectName() : QString();
    }
    // Sends a drag of `data` over the zone and drops it; whether each was accepted.
    static std::pair<bool, bool> dragAndDrop(ArchiveDropZone& zone, QMimeData& data)
    {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&zone, &enter);
        // Read between the two events, because the drop takes the highlight away. The drop is sent
        // even after a refused enter.
        const bool highlighted = zone.isTargeted();
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&zone, &drop);
        return {enter.isAccepted() && highlighted, drop.isAccepted()};
    }
    // A closed sheet may still be a child of the page, so visibility decides what counts as open.
    static std::vector<ArchiveImportSheet*> importSheets(QWidget& page)
    {
        std::vector<ArchiveImportSheet*> open;
        for (ArchiveImportSheet* sheet : childrenOfType<ArchiveImportSheet>(page))
            if (sheet->isVisible())
                open.push_back(sheet);
        return open;
    }
};

TEST_F(DataPaneTest, StorageSaysItIsMeasuringThenThatItHasNoFigures)
{
    // Cleared before the page is built, so the page starts without figures and reports that it is
    // measuring.
    app->capture->statistics.set(std::nullopt);
    std::unique_ptr<QWidget> page = dataPage();
    EXPECT_EQ(footnote(*page), "settings.data.storage.loading");
    EXPECT_NE(page->findChild<QPushButton*>("settings.data.largest"), nullptr);
    main.runUntilIdle();
    EXPECT_EQ(footnote(*page), "settings.data.storage.unavailable") << "a preview library publishes no statistics";
    EXPECT_NE(page->findChild<QPushButton*>("settings.data.largest"), nullptr);

    // 4096 + 1000 = 5096 bytes, shown as 5 kB; the text group alone is 300 bytes.
    app->capture->statistics.set(StoreStatistics{12, 4096, 1000, {{ContentKind::text, 300}}});
    auto* summary = childNamed<StorageSummary>(*page, "storageSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->headerTotal(), "5 kB") << "the library's files, not the sum of the groups";
    EXPECT_EQ(summary->headerClips(), "12 clips");
}

TEST(StorageSummaryBar, SegmentsShareTheBarLessItsGapsAndNeverVanish)
{
    const auto breakdown = [](std::array<std::int64_t, 4> bytes) { return StorageBreakdown{bytes, 0, 0}; };
    EXPECT_TRUE(StorageSummary::segments(breakdown({0, 0, 0, 0}), 203).empty());
    EXPECT_EQ(StorageSummary::segments(breakdown({0, 500, 0, 0}), 203), (std::vector<Segment>{{Group::images, 0, 200}}))
        << "one group leaves a 3-point strip";
    // Three points are set aside for gaps however many groups there are, so 200 are shared. 200 of
    // 1000 bytes gives images 40 points, and they start at 21, after the 20 of text and a gap of
    // one.
    const std::vector<Segment> four = StorageSummary::segments(breakdown({100, 200, 300, 400}), 203);
    EXPECT_EQ(four, (std::vector<Segment>{{Group::text, 0, 20}, {Group::images, 21, 40}, {Group::files, 62, 60}, {Group::other, 123, 80}}));
    EXPECT_DOUBLE_EQ(four.back().x + four.back().width, 203) << "four groups fill the bar exactly";
    // 1 of 100,001 bytes would be 0.002 points, so the minimum width applies.
    const std::vector<Segment> tiny = StorageSummary::segments(breakdown({1, 0, 0, 100'000}), 203);
    EXPECT_EQ(tiny.front(), (Segment{Group::text, 0, 2})) << "the smallest share keeps two points";
}

TEST_F(DataPaneTest, ADropOpensTheImportSheetForItsFirstFileOnlyAndTextIsRefused)
{
    std::unique_ptr<QWidget> page = dataPage();
    auto* zone = childNamed<ArchiveDropZone>(*page, "settings.data.import");
    ASSERT_NE(zone, nullptr);

    QMimeData text;
    text.setText("not a file");
    EXPECT_EQ(dragAndDrop(*zone, text), std::make_pair(false, false));
    EXPECT_TRUE(importSheets(*page).empty());

    QMimeData files;
    // Nothing here creates these files: the sheet opens on the path alone. The `false` in the
    // request below means a full import, not a snippets-only one.
    files.setUrls({QUrl::fromLocalFile("/tmp/first.tavloarchive"), QUrl::fromLocalFile("/tmp/second.tavloarchive")});
    EXPECT_EQ(dragAndDrop(*zone, files), std::make_pair(true, true));
    EXPECT_FALSE(zone->isTargeted());
    const std::vector<ArchiveImportSheet*> sheets = importSheets(*page);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets.front()->request(), (ArchiveImportRequest{"/tmp/first.tavloarchive", false}));
    sheets.front()->close();
}

TEST_F(DataPaneTest, DuringATransferOnlyTheImportButtonWaitsAndACancelledChooserOpensNothing)
{
    int choices = 0;
    // This chooser counts the call and never runs its callback, which is how a cancelled choice
    // looks to the page.
    std::unique_ptr<QWidget> page = dataPage({}, {[&choices](QWidget&, std::function<void(std::filesystem::path)>) { ++choices; }, {}});
    auto* choose = page->findChild<QPushButton*>("settings.data.import.button");
    choose->click();
    EXPECT_EQ(choices, 1);
    EXPECT_TRUE(importSheets(*page).empty()) << "the chooser was cancelled";

    app->dataTransfer->progress.set(0.3);
    EXPECT_FALSE(choose->isEnabled());
    page->findChild<QPushButton*>("settings.data.export.button")->click();
    auto* exportSheet = childNamed<ExportSheet>(*page, "settings.data.export.title");
    ASSERT_NE(exportSheet, nullptr);
    EXPECT_TRUE(exportSheet->isVisible());
    // Searched from the sheet, since the page has a button of the same name.
    EXPECT_FALSE(exportSheet->findChild<QPushButton*>("settings.data.export.button")->isEnabled());
    exportSheet->close();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/during.tavloarchive")});
    EXPECT_TRUE(dragAndDrop(*childNamed<ArchiveDropZone>(*page, "settings.data.import"), files).second);
    ASSERT_EQ(importSheets(*page).size(), 1u);
    importSheets(*page).front()->close();
    app->dataTransfer->progress.set(std::nullopt);
    EXPECT_TRUE(choose->isEnabled());
}

TEST_F(DataPaneTest, BackUpNowShowsTheOutcomeOfTheBackup)
{
    for (const bool made : {true, false}) {
        SettingsActions actions;
        // A coroutine lambda reads `made` from its closure, so the closure must live until
        // runUntilIdle() has finished the task.
        actions.backUpNow = [made]() -> Task<bool> { co_return made; };
        std::unique_ptr<QWidget> page = dataPage(actions);
        auto* outcome = page->findChild<QLabel*>("backupOutcome");
        // The page is never shown, so isVisible() would be false for its children whatever their
        // state; isHidden() tells about the label itself.
        EXPECT_TRUE(outcome->isHidden());
        page->findChild<QPushButton*>("settings.data.backUpNow")->click();
        main.runUntilIdle();
        EXPECT_FALSE(outcome->isHidden());
        EXPECT_EQ(outcome->text(), made ? "Backup made" : "The backup failed");
    }
}

TEST_F(DataPaneTest, AFoundHistoryGetsARowAndAnUnreadablePreviewLeavesItWithoutCounts)
{
    // Set before the page is built, so that a lookup the page starts finds this path.
    app->dataTransfer->detectMaccy = [] { return std::optional<std::filesystem::path>("/nonexistent/Storage.sqlite"); };
    std::unique_ptr<QWidget> page = dataPage();
    auto* sources = page->findChild<QWidget*>("importSources");
    EXPECT_TRUE(sources->isHidden());
    ASSERT_TRUE(testing::runUntil(main, [&] { return !sources->isHidden(); }));
    // Lets the preview attempt end, so that the missing counts are a result and not merely late.
    main.runUntilIdle();
    auto* name = sources->findChild<QLabel*>("settings.data.import.source");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Maccy") << "a store that cannot be counted shows only its name";
    EXPECT_TRUE(sources->findChild<QLabel*>("settings.data.import.preview")->isHidden());
}

} // namespace
} // namespace tavlo::settingsui
