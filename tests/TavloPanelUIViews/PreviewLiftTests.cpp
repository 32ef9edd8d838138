// The Preview Lift's content over the real panel controller: the clip content well's two faces
// (shape text, always left to right; the clip's own preview), revealing only when all three
// conditions hold, and a revealed text cut to 4,096 characters.
#include "TavloPanelUI/Clips/ClipContentWell.h"
#include "TavloPanelUI/Preview/FilePreviewContent.h"
#include "TavloPanelUI/Preview/FilePreviewWell.h"

#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloPanelUIViews/DrawnText.h"

#include "DomainFakes/SampleSummaries.h"
#include "MediaFixtures/InProcessMediaWork.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Text/FileURL.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace tavlo {
namespace {

// Covers the content well, the reading of a file into a picture, and the well that shows it. The
// fixture sets the focused clip, the shape and the loaded texts on the controller, builds a fresh
// tree per show and returns its dump. The file tests write real files to the temporary folder and
// read them back, either blocking on the result or stepping a manual executor so that the reads
// can be counted. The choice of URL and the reveal rule are checked through static functions,
// without a tree.
class PreviewLiftTest : public testing::PanelControllerTest {
protected:
    PreviewLiftTest() { controller = make(); }

    ui::LayoutDump show(ui::View view, ui::EnvironmentValues environment = {})
    {
        tree.emplace(std::move(view), main, measurer, environment.with(ui::env::locale, Locale("en_US")));
        // Content may arrive through queued work and need another layout, so running and laying
        // out alternate four times before the dump is taken.
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            tree->layout({600, 400});
        }
        return tree->dump();
    }

    // Puts the controller in the state where the well shows shape text: the clip focused, the
    // shape active, and a text stored under the clip's id together with that shape. The map is
    // read, changed and set back as a whole, so other clips' entries survive.
    void chooseShapeText(const ClipSummary& clip, PasteShape shape, std::string text)
    {
        panel().focused.set(clip.id);
        panel().activeShape.set(shape);
        auto previews = controller->shapePreviews.get();
        previews[clip.id] = {shape, std::move(text)};
        controller->shapePreviews.set(std::move(previews));
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(PreviewLiftTest, TheWellShowsTheChosenShapeTextLeftToRightElseTheClipsOwnPreview)
{
    ClipSummary clip = testing::summary(1, "# Title");
    panel().results.set({clip});
    ui::LayoutDump dump = show(ClipContentWell{controller, clip});
    EXPECT_NO_THROW(dump.find("well.preview"));
    EXPECT_THROW(dump.find("well.shapeText"), std::out_of_range);

    chooseShapeText(clip, PasteShape::codeBlock, "```\n# Title\n```");
    dump =
        show(ClipContentWell{controller, clip}, ui::EnvironmentValues().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft));
    // A reference into the dump, so the dump must not be reassigned while it is in use.
    const ui::LayoutDump::Node& text = dump.find("well.shapeText");
    EXPECT_EQ(testing::drawnText(text), "```\n# Title\n```");
    EXPECT_THROW(dump.find("well.preview"), std::out_of_range);
    // Three levels of first children lead down to the drawn text. Mirroring would move it towards
    // the right edge of the 600-wide well, so an origin of 12 shows that the direction is
    // overridden.
    const ui::Point origin = text.children.at(0).children.at(0).children.at(0).frame.origin;
    EXPECT_EQ(origin, (ui::Point{12, 12})) << "top left, 12 in, even right to left\n" << dump.text();

    // The code block text is still stored for this clip; the active shape alone decides that it is
    // not shown.
    panel().activeShape.set(PasteShape::original);
    EXPECT_NO_THROW(show(ClipContentWell{controller, clip}).find("well.preview")) << "Original shows the clip itself again";
}

TEST_F(PreviewLiftTest, RevealingNeedsAllThreeConditionsAndCutsTheTextTo4096Characters)
{
    ClipSummary secret = testing::summary(1, "••••");
    secret.sensitivity = Sensitivity::sensitive;
    ClipSummary code = testing::summary(2, "123456");
    code.sensitivity = Sensitivity::oneTimeCode;
    // "é" takes two bytes in UTF-8, so this is 10,000 characters in 20,000 bytes. The cut keeps
    // 4,096 of them, 8,192 bytes, whereas a cut by bytes would leave 4,096.
    std::string longText;
    for (int index = 0; index < 10'000; ++index)
        longText += "é";

    struct Case {
        const char* name;
        ClipSummary clip;
        bool controllerReveals;
        bool textLoaded;
        bool revealed;
    };
    // The first case meets all conditions and the next two drop one each. The last has the reveal
    // switched on and its text loaded, and fails on its sensitivity alone.
    for (const Case& check :
         {Case{"all three", secret, true, true, true}, Case{"not revealed by the controller", secret, false, true, false},
          Case{"no revealed text", secret, true, false, false}, Case{"a one-time code never needs it", code, true, true, false}}) {
        panel().focused.set(check.clip.id);
        controller->revealsSensitive.set(check.controllerReveals);
        // Texts are keyed by clip id; an empty map stands for a text that has not been loaded.
        controller->revealedTexts.set(check.textLoaded ? std::unordered_map<ClipID, std::string>{{check.clip.id, longText}}
                                                       : std::unordered_map<ClipID, std::string>{});
        const ClipContentWell::Shown shown = ClipContentWell::shown(*controller, check.clip);
        EXPECT_EQ(shown.revealed, check.revealed) << check.name;
        if (check.revealed)
            EXPECT_EQ(shown.summary.previewText.size(), 4096U * 2) << "4,096 characters, not bytes";
        else
            EXPECT_EQ(shown.summary, check.clip) << check.name << ": the summary stays as it is";
    }
}

TEST(FilePreviewContentTest, PicturesOfAPNGAndAPDFAndTheGenericPreviewForAFIFOAndText)
{
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quicklook-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((folder / "red.png").string())));
    {
        // The inner scope matters: the painter is destroyed before the writer, which ends the
        // painting, and the PDF is complete on disk before it is read below.
        QPdfWriter writer(QString::fromStdString((folder / "page.pdf").string()));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height()), Qt::blue);
    }
    // The temporary stream closes at the end of this statement, so all 11 bytes are on disk for
    // the size check.
    std::ofstream(folder / "notes.txt") << "plain words";
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a plain open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    const std::shared_ptr<MediaDecoding> decoding = MediaDecoding::shared();
    const FilePreviewContent png = syncWait(FilePreviewContent::read(folder / "red.png", 150, decoding));
    ASSERT_TRUE(png.picture);
    // The limit of 150 applies to the longer side: 300 by 200 is halved to 150 by 100.
    EXPECT_EQ(png.picture->pixelSize(), (ui::Size{150, 100}));
    EXPECT_EQ(png.picture->bitmap()->pixels[0], 255) << "red";

    const FilePreviewContent pdf = syncWait(FilePreviewContent::read(folder / "page.pdf", 400, decoding));
    ASSERT_TRUE(pdf.picture);
    const RGBABitmap& page = *pdf.picture->bitmap();
    EXPECT_EQ(page.height, 400);
    // Byte offset of the row halfway down, row 200 of 400. It uses the bitmap's own stride because
    // rows may be longer than width * 4.
    const std::size_t middleRow = page.bytesPerRow * static_cast<std::size_t>(page.height / 2);
    EXPECT_EQ(page.pixels[middleRow + 10 * 4 + 2], 255) << "the blue left half";
    // Ten pixels in from the right edge, first byte of the pixel, which is red. White has 255
    // there and pure blue has 0, so the fill must have stopped before this point.
    EXPECT_EQ(page.pixels[middleRow + static_cast<std::size_t>(page.width - 10) * 4], 255) << "the white right half";

    const FilePreviewContent pipe = syncWait(FilePreviewContent::read(folder / "pipe", 400, decoding));
    EXPECT_FALSE(pipe.picture) << "a FIFO is never read, and opening it does not wait for a writer";
    EXPECT_EQ(pipe.name, "pipe");
    const FilePreviewContent text = syncWait(FilePreviewContent::read(folder / "notes.txt", 400, decoding));
    EXPECT_FALSE(text.picture);
    EXPECT_EQ(text.byteSize, 11);
    EXPECT_EQ(text.extension, "txt");
    std::filesystem::remove_all(folder);
}

TEST_F(PreviewLiftTest, FilePreviewReadsItsFileOnceAtTheWellsSizeAndKeepsThePictureThroughAResize)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("quicklook-well-" + std::to_string(::getpid()) + ".png");
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    // Runs nothing until told to, so background work happens at known points and can be counted.
    ManualExecutor background;
    const auto cache = ClipPreviewCache::make(ClipPreviewCache::Options{.background = &background});
    tree.emplace(ui::View(FilePreviewWell{FileURL::fromPath(file, false), testing::inProcessDecoding(background)}), main, measurer,
                 ui::EnvironmentValues().with(previews::env::clipPreviewCache, cache));
    std::size_t reads = 0;
    const auto settle = [&](ui::Size size) {
        // A round delivers results, runs background jobs and then lays out. A read requested
        // during layout thus runs in the next round and its picture arrives in the one after, well
        // within six.
        for (int round = 0; round < 6; ++round) {
            main.runUntilIdle();
            // The return value is the number of jobs run; the total carries over from one settle
            // to the next.
            reads += background.runUntilIdle();
            tree->layout(ui::Proposal::exactly(size));
        }
        return tree->dump();
    };

    EXPECT_NO_THROW(settle({300, 200}).find("quickLook.picture"));
    EXPECT_EQ(reads, 1U);
    // The new size reaches the same tree, so the picture must come from what the well already
    // holds.
    EXPECT_NO_THROW(settle({500, 300}).find("quickLook.picture"));
    EXPECT_EQ(reads, 1U) << "a resize reads nothing again";
    std::filesystem::remove(file);
}

TEST(FilePreviewWellTest, PreviewsTheFirstReachableFileReferenceOfAPlainFileOrPDFClip)
{
    ClipSummary pdf = testing::summary(1, "a.pdf");
    pdf.kind = ContentKind::pdf;
    // The parsed URL is dereferenced unchecked, so pass only text that parses.
    auto reference = [](const char* url, bool reachable) {
        return FileReference{.url = *URL::parse(url),
                             .bookmark = std::nullopt,
                             .contentType = std::nullopt,
                             .byteSize = std::nullopt,
                             .snapshotAvailable = false,
                             .isReachable = reachable};
    };
    // The detail carries the PDF summary whatever clip is asked about, so in the cases below the
    // clip passed separately and the references are what vary.
    auto detailWith = [&](std::vector<FileReference> references) {
        ClipDetail detail{.summary = pdf,
                          .note = std::nullopt,
                          .facets = {},
                          .provenance = Provenance{},
                          .history = {},
                          .representations = {},
                          .fileReferences = {},
                          .recognizedText = std::nullopt,
                          .tags = {},
                          .pinboards = {},
                          .formattedText = std::nullopt,
                          .pasteCount = 0,
                          .parts = {}};
        detail.fileReferences = std::move(references);
        return detail;
    };
    // The unreachable first reference is skipped and the walk goes on to the second.
    EXPECT_EQ(
        FilePreviewWell::previewURL(pdf, detailWith({reference("file:///gone.pdf", false), reference("file:///here.pdf", true)}))->text(),
        "file:///here.pdf");
    EXPECT_FALSE(
        FilePreviewWell::previewURL(pdf, detailWith({reference("https://example.org/a.pdf", true), reference("file:///here.pdf", true)})))
        << "a reachable reference that is no file URL ends the walk";
    EXPECT_FALSE(FilePreviewWell::previewURL(pdf, std::nullopt)) << "detail not loaded";
    // Same kind and a reachable file, as in the accepted case; the sensitivity alone rules the
    // preview out.
    ClipSummary secret = pdf;
    secret.sensitivity = Sensitivity::sensitive;
    EXPECT_FALSE(FilePreviewWell::previewURL(secret, detailWith({reference("file:///here.pdf", true)})));
    // The reference would do for a PDF clip, but this summary keeps its default kind, so it yields
    // no URL.
    ClipSummary text = testing::summary(2, "x");
    EXPECT_FALSE(FilePreviewWell::previewURL(text, detailWith({reference("file:///here.pdf", true)})));
}

} // namespace
} // namespace tavlo
