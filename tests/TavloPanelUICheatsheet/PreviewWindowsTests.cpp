// Detached preview windows offscreen over a working panel model: one window per clip, a fresh one
// after a close, titles, the well or the detail preview inside, closing them all (the controller's
// way and the shell's), the Preview Lift's button for one, and the image zoom well's steps, level
// text, panel keys and Live Text.
#include "TavloPanelUI/Preview/PreviewWindows.h"

#include "MediaFixtures/MediaFixtures.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/ViewWindow.h"
#include "Platform/UI/Windows/ZoomableImageWidget.h"
#include "TavloAppCore/AppShell.h"
#include "TavloDomain/ImageAnalyzing.h"
#include "TavloPanelUI/PanelLiftLayer.h"
#include "TavloPanelUI/Preview/ImageZoomWell.h"
#include "TavloPanelUI/PanelCommandTesting.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::summary;

// Opens preview windows through a panel controller and checks them from both sides: what
// PreviewWindows has on record and which widgets Qt shows. A test first fills the panel with
// openWindows(), then opens clips by number, since only a clip among the results gets a window.
// Later fixtures build on this one and host an ImageZoomWell in a widget of their own, to drive
// its zoom requests and its text analysis. Views run on the main executor and analysis on the
// background one, so which of the two a test runs decides how far an analysis has come.
class PreviewWindowsTest : public testing::PanelCommandTest {
protected:
    PreviewWindowsTest() { testing::ensureQtApplication(); }
    ~PreviewWindowsTest() override
    {
        // The windows are closed while the controller is still there, and the settle then runs
        // what the closing queued.
        if (controller)
            controller->closePreviewWindows();
        settle();
    }

    void settle()
    {
        // The two executors and Qt's loop can each give the others work, so they take turns for a
        // fixed number of rounds.
        for (int round = 0; round < 6; ++round) {
            main.runUntilIdle();
            background.runUntilIdle();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    void openWindows(std::vector<ClipSummary> clips) { openOver(std::move(clips)); }

    void open(std::uint32_t number)
    {
        controller->openPreviewWindow(testing::clip(number));
        settle();
    }

    PreviewWindows& windows() { return *controller->previewWindows; }

    static std::vector<QWidget*> shownWindows()
    {
        std::vector<QWidget*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == AppShell::previewWindowIdentifier && widget->isVisible())
                shown.push_back(widget);
        return shown;
    }

    // Only for a clip whose window is open: the looked-up pointer is used unchecked, and a clip
    // without a window gives null.
    ui::LayoutDump dump(std::uint32_t number)
    {
        ui::ViewWindow* window = windows().window(testing::clip(number));
        window->widget().layoutIfNeeded();
        return window->tree().dump();
    }

    // Searches the dump's text for the well's tag, so it tells whether a well was laid out, not
    // what it shows.
    bool hasWell(std::uint32_t number) { return dump(number).text().find("[zoomWell]") != std::string::npos; }

    static ClipSummary imageClip(std::uint32_t number, Sensitivity sensitivity)
    {
        ClipSummary clip = summary(number, "picture");
        clip.kind = ContentKind::image;
        clip.sensitivity = sensitivity;
        return clip;
    }
};

TEST_F(PreviewWindowsTest, OneWindowPerClipAndAClosedOneOpensAgainFresh)
{
    openWindows({summary(1, "first"), summary(2, "second")});
    open(1);
    ui::ViewWindow* first = windows().window(testing::clip(1));
    ASSERT_NE(first, nullptr);
    // Opening the same clip again must give back the very same window, so the pointers are
    // compared and not just the count.
    open(1);
    EXPECT_EQ(windows().window(testing::clip(1)), first);
    EXPECT_EQ(shownWindows().size(), 1U);

    open(2);
    EXPECT_EQ(windows().count(), 2U);
    ASSERT_EQ(shownWindows().size(), 2U);
    EXPECT_EQ(shownWindows()[0]->pos(), shownWindows()[1]->pos()) << "both centred alike";

    first->close();
    settle();
    EXPECT_EQ(windows().window(testing::clip(1)), nullptr);
    open(1);
    EXPECT_NE(windows().window(testing::clip(1)), nullptr);
    // Back to two: the closed window has left the record, and its successor is counted once.
    EXPECT_EQ(windows().count(), 2U);

    controller->openPreviewWindow(testing::clip(9));
    EXPECT_EQ(windows().count(), 2U) << "a clip not among the results opens nothing";
}

// The Preview Lift's button asks the Lift, which opens the window of the Lift's clip.
TEST_F(PreviewWindowsTest, ThePreviewLiftsOpenInWindowButtonOpensItsClipsWindow)
{
    openWindows({summary(1, "first"), summary(2, "second")});
    ui::QtTextMeasurer measurer;
    // The Lift is hosted without a panel window, for the second clip, so opening the first or the
    // selected clip by mistake would be noticed.
    ui::ViewWidget lift(ui::View(panelLiftLayer(controller, PanelLift{PanelLift::Case::preview, testing::clip(2)}, false)), main, measurer,
                        ui::EnvironmentValues{});
    lift.resize(720, 420);
    settle();
    lift.layoutIfNeeded();
    // Held in a local because the button found next is a pointer into this tree.
    const ui::AccessibilityElement spoken = lift.tree().accessibility();
    const ui::AccessibilityElement* button = spoken.find("Open in Window");
    ASSERT_NE(button, nullptr);
    // Pressed through its accessibility action, which needs no position on screen.
    ASSERT_TRUE(button->perform("press"));
    settle();
    EXPECT_NE(windows().window(testing::clip(2)), nullptr);
    EXPECT_EQ(windows().count(), 1U);
}

TEST_F(PreviewWindowsTest, TheTitleIsTheClipsTitleThenItsSourceAndAgeAndClipWhenEmpty)
{
    // Both clips carry a time that reads as "now", which fixes the end of the title; the second
    // has no title text, so "Clip" takes its place.
    openWindows({summary(1, "Quarterly notes", 1'700'000'000'000), summary(2, "", 1'700'000'000'000)});
    open(1);
    open(2);
    const QWidget* titled = windows().window(testing::clip(1))->widget().window();
    EXPECT_TRUE(titled->windowTitle().startsWith(QStringLiteral("Quarterly notes — "))) << titled->windowTitle().toStdString();
    EXPECT_TRUE(titled->windowTitle().endsWith(QStringLiteral(" · now"))) << titled->windowTitle().toStdString();
    EXPECT_TRUE(windows().window(testing::clip(2))->widget().window()->windowTitle().startsWith(QStringLiteral("Clip — ")));
    EXPECT_EQ(titled->objectName(), AppShell::previewWindowIdentifier);
    // Qt lists children in the order they were added, so the indexes below also pin Copy before
    // Paste.
    const auto buttons = titled->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "Copy");
    EXPECT_EQ(buttons[1]->text(), "Paste");
    EXPECT_TRUE(buttons[1]->isDefault());
}

TEST_F(PreviewWindowsTest, AnImageShowsTheZoomWellAndASensitiveImageItsDetailPreview)
{
    // The first two clips differ only in sensitivity and the third only lacks the image kind, so
    // each condition for the well is tested by itself.
    openWindows({imageClip(1, Sensitivity::none), imageClip(2, Sensitivity::sensitive), summary(3, "text")});
    for (std::uint32_t number : {1U, 2U, 3U})
        open(number);
    EXPECT_TRUE(hasWell(1));
    EXPECT_FALSE(hasWell(2));
    EXPECT_FALSE(hasWell(3));
}

TEST_F(PreviewWindowsTest, ClosingAllLeavesNoWindowAndTheShellsCloseIsForgottenToo)
{
    openWindows({summary(1, "a"), summary(2, "b"), summary(3, "c")});
    open(1);
    open(2);
    controller->closePreviewWindows();
    settle();
    EXPECT_EQ(windows().count(), 0U);
    EXPECT_TRUE(shownWindows().empty());

    // A window opened after closing all also shows that the controller can still open new ones.
    open(3);
    // As the shell closes them: every top-level window with the identifier.
    for (QWidget* window : shownWindows())
        window->close();
    // These windows were closed through Qt, without telling the controller, so the count of zero
    // below means that it noticed by itself.
    settle();
    EXPECT_EQ(windows().count(), 0U);
}

TEST(ImageZoomWellTest, StepsMoveToTheNeighbouringStepAndStopAtTheEnds)
{
    struct Case {
        bool zoomIn;
        double from;
        double to;
    };
    // From between two steps a press goes to the nearest one in its direction: 0.42 goes in to 0.5
    // and out to 0.25. A value very near a step counts as being on it, so 0.0995 is taken as 0.1
    // and goes in to 0.25, not to 0.1. At 8 and 0.05 a further press changes nothing.
    const Case cases[] = {
        {true, 1, 1.5},    {false, 1, 0.75},     {true, 8, 8},      {false, 0.05, 0.05}, {false, 0.1, 0.05},
        {true, 0.05, 0.1}, {true, 0.0995, 0.25}, {true, 0.42, 0.5}, {false, 0.42, 0.25}, {true, 7.5, 8},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.from) + (testCase.zoomIn ? " in" : " out"));
        EXPECT_DOUBLE_EQ(ImageZoomWell::steppedMagnification(testCase.zoomIn, testCase.from), testCase.to);
    }
    // 123.5 percent is shown as the whole number 124.
    EXPECT_EQ(ImageZoomWell::zoomLevelText(1.235, Locale("en_US")), "124%");
    EXPECT_EQ(ImageZoomWell::zoomLevelText(0.05, Locale("en_US")), "5%");
}

TEST(ImageZoomWellTest, OnlyAnImageClipThatIsNotSensitiveGetsAWell)
{
    ClipSummary image = summary(1);
    image.kind = ContentKind::image;
    EXPECT_TRUE(ImageZoomWell::canShow(image));
    // Concealed is another level than the sensitive one used with the windows above, and it rules
    // the well out as well.
    image.sensitivity = Sensitivity::concealed;
    EXPECT_FALSE(ImageZoomWell::canShow(image));
    EXPECT_FALSE(ImageZoomWell::canShow(summary(2, "text")));
}

// Gives the first text found depth first. A child whose text is empty is passed over for the next
// one, and a subtree without text gives an empty string.
std::string drawnText(const ui::LayoutDump::Node& node)
{
    if (node.text)
        return node.text->text;
    for (const ui::LayoutDump::Node& child : node.children)
        if (std::string text = drawnText(child); !text.empty())
            return text;
    return "";
}

// Hosts a single well in a bare widget, with the picture passed in ready-made, so nothing has to
// be loaded before the level can be read.
class ImageZoomWellKeysTest : public PreviewWindowsTest {
protected:
    void showWell(bool followsPanelKeys, testing::Colour colour = {200, 40, 40})
    {
        openWindows({summary(1, "picture")});
        SharedBitmap picture{std::make_shared<const RGBABitmap>(testing::solidBitmap(40, 30, colour))};
        widget = std::make_unique<ui::ViewWidget>(
            ui::View(ImageZoomWell{
                .controller = controller.get(), .clip = summary(1), .preloaded = picture, .followsPanelKeys = followsPanelKeys}),
            main, measurer, ui::EnvironmentValues{});
        // Ten times the 40 by 30 picture each way; as a fit never enlarges, the well still starts
        // at 100%.
        widget->resize(400, 300);
        settle();
    }

    std::string level()
    {
        // A zoom request takes effect only when the queues run, so the level is read after a
        // settle and a fresh layout.
        settle();
        widget->layoutIfNeeded();
        const ui::LayoutDump layout = widget->tree().dump();
        return drawnText(layout.find("zoomWell.level"));
    }

    // Declared before the widget that uses it, so it is destroyed after it.
    ui::QtTextMeasurer measurer;
    std::unique_ptr<ui::ViewWidget> widget;
};

TEST_F(ImageZoomWellKeysTest, EachPanelZoomRequestIsConsumedAndStepsTheMagnification)
{
    showWell(true);
    EXPECT_EQ(level(), "100%") << "a small image fits at 1";
    controller->zoomRequest.set(PanelController::ImageZoomRequest::zoomIn);
    EXPECT_EQ(level(), "150%");
    // The request is emptied once served, so the same one can be made again: the second zoomIn
    // below leads from 1.5 to 2.
    EXPECT_EQ(controller->zoomRequest.get(), std::nullopt);
    controller->zoomRequest.set(PanelController::ImageZoomRequest::zoomIn);
    EXPECT_EQ(level(), "200%");
    controller->zoomRequest.set(PanelController::ImageZoomRequest::zoomOut);
    EXPECT_EQ(level(), "150%");
}

TEST_F(ImageZoomWellKeysTest, TheBarDimsAWhitePictureUnderItSoItsWhiteGlyphsRead)
{
    showWell(false, {255, 255, 255});
    widget->layoutIfNeeded();
    const ui::Rect bar = widget->tree().dump().find("zoomWell.bar").frame;
    // Three pixels in from the bar's left edge at mid-height lies beside the glyphs, so the sample
    // is the bar's own colour over the picture.
    const QColor behindGlyphs =
        widget->grab().toImage().pixelColor(static_cast<int>(bar.minX() + 3), static_cast<int>(bar.minY() + bar.height() / 2));
    // Lightness runs from 0 to 255 and the bare picture would give 255; below 128 is the darker
    // half.
    EXPECT_LT(behindGlyphs.lightness(), 128) << "the bar over a white picture is " << behindGlyphs.name().toStdString();
}

TEST_F(ImageZoomWellKeysTest, AWindowsWellLeavesThePanelsRequestsAlone)
{
    showWell(false);
    controller->zoomRequest.set(PanelController::ImageZoomRequest::zoomIn);
    EXPECT_EQ(level(), "100%");
    // Still set, not just without effect: a window's well that emptied it would take the request
    // away from the panel's own well.
    EXPECT_EQ(controller->zoomRequest.get(), PanelController::ImageZoomRequest::zoomIn);
}

// Finds one word, named after the image's width, on the test's worker: an analysis lasts until
// the test runs the worker.
class WorkerImageAnalyzer final : public ImageAnalyzing {
public:
    explicit WorkerImageAnalyzer(Executor& worker) : worker_(worker) { }

    bool isSupported() const override { return true; }
    Task<ImageAnalysis> analyze(SharedBitmap image) override
    {
        // Counted at the call, before any waiting, so a test can see that an analysis was started
        // though it has not run.
        ++analyses;
        // Only the width is handed on, so the suspended task holds neither the bitmap nor this
        // object.
        return run(worker_, image.image->width);
    }

    int analyses = 0;

private:
    static Task<ImageAnalysis> run(Executor& worker, int width)
    {
        // The task stops here until the worker executor runs. The fixture passes its background
        // executor, which settle() runs and settleMainOnly() does not.
        co_await worker.schedule();
        ImageAnalysis found;
        found.lines.push_back({"line", {0, 0, 40, 14}});
        // The width names the word, so "w40" and "w60" tell which image a result belongs to.
        found.words.push_back({"w" + std::to_string(width), {2, 2, 20, 10}});
        co_return found;
    }

    Executor& worker_;
};

// A well whose image the test swaps.
struct SwappedImageWell {
    PanelController* controller = nullptr;
    Observable<std::shared_ptr<const RGBABitmap>>* image = nullptr;

    ui::View body(ui::Context& context) const
    {
        // This is what rebuilds the well on a swap: the struct holds only pointers, so it compares
        // equal before and after.
        context.observe(*image);
        return ui::View(ImageZoomWell{
            .controller = controller, .clip = summary(1), .preloaded = SharedBitmap{image->get()}, .followsPanelKeys = false});
    }
    bool operator==(const SwappedImageWell&) const = default;
};

// Puts the worker's analyzer into the controller and swaps images under one well. show() leaves
// the analysis pending and settle() completes it, which lets a test act in between.
class ImageZoomWellLiveTextTest : public PreviewWindowsTest {
protected:
    ImageZoomWellLiveTextTest()
    {
        // The controller is made anew from a copy of the platform that has the analyzer, before
        // any clips are opened over it.
        PanelPlatform withAnalyzer = platform();
        withAnalyzer.imageAnalyzer = analyzer;
        controller = PanelController::make(app, PanelTiming::standard(clock), withAnalyzer);
        openWindows({summary(1, "picture")});
    }

    void show(int width)
    {
        image.set(std::make_shared<const RGBABitmap>(testing::solidBitmap(width, 30, {200, 40, 40})));
        // Only the first call builds the widget; later ones just set the observable, so the same
        // well receives the new image.
        if (!widget) {
            widget = std::make_unique<ui::ViewWidget>(ui::View(SwappedImageWell{controller.get(), &image}), main, measurer,
                                                      ui::EnvironmentValues{});
            widget->resize(400, 300);
            widget->show();
        }
        settleMainOnly();
    }

    // Runs the views but not the analysis.
    void settleMainOnly()
    {
        for (int round = 0; round < 6; ++round) {
            main.runUntilIdle();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    ui::ZoomableImageWidget& zoomable() { return *widget->findChild<ui::ZoomableImageWidget*>(); }

    std::vector<std::string> overlaidWords()
    {
        std::vector<std::string> words;
        for (const ui::ImageText::Word& word : zoomable().textOverlay().text().words)
            words.push_back(word.text);
        return words;
    }

    // A press and release on the found word, which selects it when the text is interactive.
    bool pressSelectsTheWord()
    {
        // The point (5, 5) in the image lies inside the word's box, which covers 2 to 22 across
        // and 2 to 12 down. Scale and origin turn it into a point of the widget, wherever the
        // image was placed.
        const QPoint on = (zoomable().origin() + QPointF(5, 5) * zoomable().scale()).toPoint();
        QTest::mouseClick(&zoomable(), Qt::LeftButton, {}, on);
        return zoomable().textOverlay().selection().has_value();
    }

    void toggleLiveText()
    {
        // The click goes to the middle of the button's frame, so the layout has to be current or
        // it could miss.
        widget->layoutIfNeeded();
        const ui::Rect button = widget->tree().dump().find("zoomWell.liveText").frame;
        QTest::mouseClick(widget.get(), Qt::LeftButton, {},
                          QPointF(button.minX() + button.width() / 2, button.minY() + button.height() / 2).toPoint());
        settle();
    }

    std::shared_ptr<WorkerImageAnalyzer> analyzer = std::make_shared<WorkerImageAnalyzer>(background);
    // The well reads this through a pointer, so it is declared before the widget and outlives it.
    Observable<std::shared_ptr<const RGBABitmap>> image;
    ui::QtTextMeasurer measurer;
    std::unique_ptr<ui::ViewWidget> widget;
};

TEST_F(ImageZoomWellLiveTextTest, ASecondImageCancelsTheFirstsAnalysisWhoseResultNeverShows)
{
    show(40);
    // Started but still waiting on the worker, so the second image arrives while the first
    // analysis is under way.
    EXPECT_EQ(analyzer->analyses, 1);
    show(60);
    EXPECT_EQ(analyzer->analyses, 2);
    // Now the worker runs with whatever both images left on it, and only the second one's word may
    // appear.
    settle();
    EXPECT_EQ(overlaidWords(), std::vector<std::string>{"w60"});
    EXPECT_TRUE(pressSelectsTheWord());
}

TEST_F(ImageZoomWellLiveTextTest, SwitchedOffTheFoundTextIsInertAndSwitchedOnItServesWithoutANewAnalysis)
{
    show(40);
    settle();
    toggleLiveText();
    // Switching off takes away the selecting, not the words, which is why switching on again needs
    // no second analysis.
    EXPECT_EQ(overlaidWords(), std::vector<std::string>{"w40"}) << "the text stays over the image";
    EXPECT_FALSE(pressSelectsTheWord());
    toggleLiveText();
    EXPECT_TRUE(pressSelectsTheWord());
    EXPECT_EQ(analyzer->analyses, 1);
}

TEST_F(ImageZoomWellLiveTextTest, WhetherImagesAreAnalysedIsReadAsAnImageShows)
{
    // Set before the first image shows, since that is when the setting is read.
    controller->analyzesImages.set(false);
    show(40);
    settle();
    EXPECT_EQ(analyzer->analyses, 0);
    EXPECT_TRUE(overlaidWords().empty());
    controller->analyzesImages.set(true);
    settle();
    EXPECT_EQ(analyzer->analyses, 0) << "a change of the setting alone starts nothing";
    // The next image reads the setting afresh and is analysed; the image shown before is not made
    // up for, so the count is 1.
    show(60);
    settle();
    EXPECT_EQ(analyzer->analyses, 1);
}

} // namespace
} // namespace tavlo
