// The onboarding window on Qt's offscreen platform over the design-time model: its size, the
// keyboard alone taking a first run from welcome to the end, the clean-up of an early close, and
// the steps' controls under real pointer and key events, and every step in Turkish.
#include "OnboardingTesting.h"

#include "Catalogues/Catalogues.h"
#include "TavloDesign/DesignTesting.h"
#include "TestSupport/CurrentLocale.h"

#include "TavloOnboardingUI/OnboardingView.h"
#include "TavloOnboardingUI/OnboardingWindowController.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloSettings/Preferences.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/FocusManager.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"

#include "Platform/UI/Windows/ViewWidget.h"
#include "UITestSupport/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class OnboardingWindowTest : public testing::OnboardingTest {
protected:
    OnboardingWindowTest() { testing::ensureQtApplication(); }

    std::unique_ptr<OnboardingWindowController> open(OnboardingEntry entry)
    {
        OnboardingContext context;
        context.progress = progressStore;
        auto controller = std::make_unique<OnboardingWindowController>(
            app, std::move(entry), std::move(context), [this] { ++closings; }, main, clock, iconsOnMain());
        controller->show();
        pump();
        return controller;
    }

    void pump()
    {
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            QApplication::processEvents();
        }
    }

    void press(OnboardingWindowController& controller, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(controller.content(), key, modifiers);
        pump();
    }

    // Moves the keyboard focus with Tab until the view with the tag has it.
    void tabTo(OnboardingWindowController& controller, std::string_view tag)
    {
        for (int presses = 0; presses < 30; ++presses) {
            if (dump(controller).find(tag).focused)
                return;
            press(controller, Qt::Key_Tab);
        }
        FAIL() << "Tab never reached " << tag << "\n" << dump(controller).text();
    }

    static ui::LayoutDump dump(OnboardingWindowController& controller) { return controller.content()->tree().dump(); }

    void click(OnboardingWindowController& controller, ui::Point point)
    {
        QTest::mouseClick(controller.content(), Qt::LeftButton, {}, QPoint(int(point.x), int(point.y)));
        pump();
    }

    // The hosted check box with that title; none when the step shows none.
    static QCheckBox* checkBox(OnboardingWindowController& controller, const QString& title)
    {
        for (QCheckBox* box : controller.content()->findChildren<QCheckBox*>())
            if (box->text() == title)
                return box;
        return nullptr;
    }

    // The practice field's line edit, focused.
    QLineEdit* practiceField(OnboardingWindowController& controller)
    {
        QLineEdit* field = nullptr;
        for (QLineEdit* each : controller.content()->findChildren<QLineEdit*>())
            if (each->isVisible())
                field = each;
        if (field == nullptr)
            return nullptr;
        field->setFocus();
        // Emptied as a user would: a programmatic clear() passes no edit to the field's binding,
        // and whether the next evaluation put the old text back depended on its timing.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        pump();
        return field;
    }

    int closings = 0;
};

TEST_F(OnboardingWindowTest, TheWindowIsFixedAt640PointsWideAndTitled)
{
    const auto controller = open(runAgain());
    QWidget& window = *controller->window();
    EXPECT_EQ(window.width(), 640);
    EXPECT_GE(window.height(), 540);
    EXPECT_LE(window.height(), 600);
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_EQ(window.windowTitle(), "Welcome to Tavlo");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(OnboardingWindowTest, TheKeyboardAloneTakesAFirstRunFromWelcomeToTheEnd)
{
    setPasteboard(PasteboardAccessState::allowed);
    const auto controller = open(firstRun());
    ASSERT_EQ(app->onboarding->step.get(), Step::welcome);
    const std::vector<Step> walked{Step::shortcut, Step::layout, Step::accessibility, Step::privacy, Step::practice};
    for (const Step expected : walked) {
        press(*controller, Qt::Key_Return);
        ASSERT_EQ(app->onboarding->step.get(), expected);
    }
    // Ctrl+[ goes back a step, Return comes forward again.
    press(*controller, Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(app->onboarding->step.get(), Step::privacy);
    press(*controller, Qt::Key_Return);
    ASSERT_EQ(app->onboarding->step.get(), Step::practice);

    press(*controller, Qt::Key_Return);
    EXPECT_TRUE(app->onboarding->isFinished.get());
    EXPECT_TRUE(app->preferences->hasFinishedOnboarding.get());
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(OnboardingProgressStore(progressStore).savedStepName(), std::nullopt);
}

// Enter and Space press the focused button: Enter on a focused Back goes back, not forward (Enter
// elsewhere still presses the primary button, as the keyboard-alone run shows).
TEST_F(OnboardingWindowTest, EnterAndSpacePressTheFocusedButton)
{
    setPasteboard(PasteboardAccessState::allowed);
    const auto controller = open(firstRun());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Space");
        app->onboarding->step.set(Step::layout);
        pump();
        tabTo(*controller, "onboarding.back");
        press(*controller, key);
        EXPECT_EQ(app->onboarding->step.get(), Step::shortcut) << "the focused Back goes back";
    }
}

// Enter presses the primary button while nothing has the focus yet (a Return typed as the window
// comes up, before the heading took the focus) and while the focused view has no use for Enter
// (a layout choice after the arrows picked the palette: Space picks, Enter is the window's).
TEST_F(OnboardingWindowTest, EnterPressesThePrimaryButtonWhereNoFocusedViewTakesIt)
{
    setPasteboard(PasteboardAccessState::allowed);
    const auto controller = open(firstRun());
    ui::ViewTree& tree = controller->content()->tree();
    tree.focus().clear(tree.rootElement());
    ASSERT_EQ(tree.focus().focused(), nullptr);
    press(*controller, Qt::Key_Return);
    ASSERT_EQ(app->onboarding->step.get(), Step::shortcut);

    app->onboarding->step.set(Step::layout);
    pump();
    tabTo(*controller, "onboarding.layout.shelf");
    press(*controller, Qt::Key_Right);
    ASSERT_TRUE(dump(*controller).find("onboarding.layout.palette").focused);
    press(*controller, Qt::Key_Return);
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::palette);
    EXPECT_EQ(app->onboarding->step.get(), Step::accessibility);
}

TEST_F(OnboardingWindowTest, ClosingEarlyDropsTheUntouchedSamplesAndKeepsTheStep)
{
    const ClipID sample = testing::sample(1);
    // The design-time panel stores nothing: the model forgets its samples without deleting them.
    app->onboarding->panel = {};
    struct Case {
        const char* name;
        bool finished;
        std::vector<ClipID> left;
    };
    for (const Case& test : {Case{"before the end", false, {}}, Case{"after the end", true, {sample}}}) {
        SCOPED_TRACE(test.name);
        closings = 0;
        const auto controller = open(runAgain());
        app->onboarding->step.set(Step::layout);
        pump();
        app->onboarding->isFinished.set(test.finished);
        app->onboarding->sampleClips.set({sample});
        controller->window()->close();
        pump();
        EXPECT_EQ(app->onboarding->sampleClips.get(), test.left);
        EXPECT_EQ(closings, 1);
        // Finishing forgets the step; an early close keeps it for the next first run.
        EXPECT_EQ(OnboardingProgressStore(progressStore).savedStepName(),
                  test.finished ? std::nullopt : std::optional<std::string>("layout"));
        app->onboarding->isFinished.set(false);
    }
}

TEST_F(OnboardingWindowTest, TheLayoutChoicesTakeClicksAnywhereOnThemAndTheArrows)
{
    const auto controller = open(runAgain());
    app->onboarding->step.set(Step::layout);
    pump();
    const ui::Rect palette = dump(*controller).find("onboarding.layout.palette").frame;
    // The miniature, the title beside the radio mark, the detail below.
    for (const ui::Point point :
         {ui::Point{palette.minX() + palette.width() / 2, palette.minY() + 90}, ui::Point{palette.minX() + 30, palette.minY() + 196},
          ui::Point{palette.minX() + 10, palette.maxY() - 4}}) {
        SCOPED_TRACE(point.y - palette.minY());
        app->preferences->panelLayout.set(PanelLayout::shelf);
        pump();
        click(*controller, point);
        EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::palette);
    }

    struct Case {
        const char* name;
        ui::LayoutDirection direction;
        Qt::Key key;
        PanelLayout layout;
    };
    const std::vector<Case> cases{
        {"right", ui::LayoutDirection::leftToRight, Qt::Key_Right, PanelLayout::palette},
        {"left", ui::LayoutDirection::leftToRight, Qt::Key_Left, PanelLayout::shelf},
        {"left, mirrored", ui::LayoutDirection::rightToLeft, Qt::Key_Left, PanelLayout::palette},
        {"right, mirrored", ui::LayoutDirection::rightToLeft, Qt::Key_Right, PanelLayout::shelf},
    };
    // The arrows act as soon as the step shows, before Tab has found a choice.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        controller->content()->tree().setEnvironment(ui::env::layoutDirection, test.direction);
        pump();
        app->preferences->panelLayout.set(test.layout == PanelLayout::shelf ? PanelLayout::palette : PanelLayout::shelf);
        press(*controller, test.key);
        EXPECT_EQ(app->preferences->panelLayout.get(), test.layout);
    }

    // Up at the first clip and down at the last change nothing.
    press(*controller, Qt::Key_Up);
    EXPECT_EQ(controller->flow()->miniatureSelection.get(), 0);
    for (const int expected : {1, 2, 2}) {
        press(*controller, Qt::Key_Down);
        EXPECT_EQ(controller->flow()->miniatureSelection.get(), expected);
    }
    EXPECT_EQ(app->onboarding->step.get(), Step::layout);
}

// Tab stops on each choice and Space picks the one it stands on; an arrow takes the keyboard along
// to the choice it picks, and Enter still goes on to the next step.
TEST_F(OnboardingWindowTest, TabAndSpaceChooseALayoutAndTheFocusFollowsTheArrows)
{
    setPasteboard(PasteboardAccessState::allowed);
    const auto controller = open(firstRun());
    app->onboarding->step.set(Step::layout);
    pump();
    ASSERT_EQ(app->preferences->panelLayout.get(), PanelLayout::shelf);
    tabTo(*controller, "onboarding.layout.palette");
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::shelf) << "Tab only moves the focus";
    press(*controller, Qt::Key_Space);
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::palette);

    press(*controller, Qt::Key_Left);
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::shelf);
    EXPECT_TRUE(dump(*controller).find("onboarding.layout.shelf").focused);
    press(*controller, Qt::Key_Right);
    EXPECT_TRUE(dump(*controller).find("onboarding.layout.palette").focused);

    press(*controller, Qt::Key_Return);
    EXPECT_EQ(app->onboarding->step.get(), Step::accessibility);
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::palette);
}

TEST_F(OnboardingWindowTest, PastingIntoEitherPracticeFieldMarksThePasteAndTypingDoesNot)
{
    const auto controller = open(runAgain());
    for (const Step step : {Step::accessibility, Step::practice}) {
        SCOPED_TRACE(OnboardingFlow::nameOf(step));
        app->onboarding->step.set(step);
        pump();
        struct Case {
            const char* name;
            std::string clipboard;
            bool pasted;
        };
        for (const Case& test :
             {Case{"typed", "", false}, Case{"one character pasted", "x", false}, Case{"five letters pasted", "hello", true}}) {
            SCOPED_TRACE(test.name);
            app->onboarding->practice.set({});
            QLineEdit* field = practiceField(*controller);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->placeholderText().toStdString(),
                      step == Step::practice ? "Paste here" : "Press Ctrl+Alt+V, pick a clip and press Enter, then Ctrl+V here");
            if (test.clipboard.empty()) {
                QTest::keyClicks(field, "hello");
            } else {
                QGuiApplication::clipboard()->setText(QString::fromStdString(test.clipboard));
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
            pump();
            EXPECT_EQ(app->onboarding->practice.get().pasted, test.pasted);
        }
    }
}

TEST_F(OnboardingWindowTest, FinishingWithTheLoginBoxUncheckedStoresFalse)
{
    app->preferences->launchAtLogin.set(true);
    const auto controller = open(runAgain());
    app->onboarding->step.set(Step::practice);
    pump();
    QCheckBox* openAtLogin = checkBox(*controller, "Open Tavlo when you log in");
    ASSERT_NE(openAtLogin, nullptr);
    EXPECT_TRUE(openAtLogin->isChecked());
    openAtLogin->setFocus();
    QTest::keyClick(openAtLogin, Qt::Key_Space);
    pump();
    EXPECT_FALSE(controller->flow()->openAtLogin.get());
    // Return presses the default button wherever the focus is.
    QTest::keyClick(openAtLogin, Qt::Key_Return);
    pump();
    EXPECT_TRUE(app->onboarding->isFinished.get());
    EXPECT_FALSE(app->preferences->launchAtLogin.get());
    EXPECT_FALSE(controller->window()->isVisible());
}

TEST_F(OnboardingWindowTest, TheStepsCheckBoxesAndHistoryChoiceWriteAtOnceAndTheImportsFreeze)
{
    app->preferences->hidePanelFromScreenCapture.set(true);
    OnboardingContext context;
    context.progress = progressStore;
    context.importSource = DataTransferModel::DetectedSource{"Maccy", "/home/u/.local/share/maccy/Storage.sqlite", 12};
    OnboardingWindowController controller(
        app, runAgain(), std::move(context), [] {}, main, clock, iconsOnMain());
    controller.show();
    pump();
    app->onboarding->step.set(Step::privacy);
    pump();

    // Screen sharing cannot be hidden on X11: shown off and disabled, the stored value left alone.
    QCheckBox* screenSharing = checkBox(controller, "Hide the panel from screen sharing");
    ASSERT_NE(screenSharing, nullptr);
    EXPECT_FALSE(screenSharing->isChecked());
    EXPECT_FALSE(screenSharing->isEnabled());
    EXPECT_TRUE(app->preferences->hidePanelFromScreenCapture.get());
    QCheckBox* secrets = checkBox(controller, "Hide passwords and other secrets in the history");
    ASSERT_NE(secrets, nullptr);
    QTest::mouseClick(secrets, Qt::LeftButton, {}, QPoint(8, secrets->height() / 2));
    pump();
    EXPECT_FALSE(app->preferences->hideSecrets.get());

    auto* keepHistory = controller.content()->findChild<QComboBox*>();
    ASSERT_NE(keepHistory, nullptr);
    EXPECT_EQ(keepHistory->currentText(), "Forever");
    keepHistory->setFocus();
    QTest::keyClick(keepHistory, Qt::Key_Down);
    pump();
    EXPECT_EQ(app->preferences->retention.get().maxAge, Duration::days(365));

    app->onboarding->step.set(Step::importHistory);
    pump();
    QCheckBox* keepDates = checkBox(controller, "Keep the original dates");
    ASSERT_NE(keepDates, nullptr);
    QTest::mouseClick(keepDates, Qt::LeftButton, {}, QPoint(8, keepDates->height() / 2));
    pump();
    EXPECT_FALSE(controller.flow()->keepOriginalDates.get());
    controller.flow()->importStarted.set(true);
    pump();
    EXPECT_FALSE(checkBox(controller, "Keep the original dates")->isEnabled());
    EXPECT_FALSE(checkBox(controller, "Collect them on a pinboard named “Imported from Maccy”")->isEnabled())
        << "either option, once started";
}

void collectNames(const ui::AccessibilityElement& element, std::vector<std::string>& names)
{
    for (const std::string* text : {&element.label, &element.hint, &element.value})
        if (!text->empty())
            names.push_back(*text);
    for (const ui::AccessibilityElement& child : element.children)
        collectNames(child, names);
}

// Every step in Turkish, the import offered too: nothing a screen reader reads and no text of a
// hosted control is the English of a catalogue. With TAVLO_ONBOARDING_SCREENSHOTS set, each step
// is saved there to look at.
TEST_F(OnboardingWindowTest, EveryStepSpeaksTurkish)
{
    const testing::CurrentLocale turkish("tr_TR.UTF-8");
    const std::set<std::string> english = testing::englishOnlyTexts("tr");
    const QString screenshots = qEnvironmentVariable("TAVLO_ONBOARDING_SCREENSHOTS");
    for (const Step step : OnboardingModel::allSteps) {
        const auto index = static_cast<int>(step);
        SCOPED_TRACE(index);
        // Moved on to the step to its end, so that the picture shows that step alone.
        testing::SteppedFrameClock frames;
        OnboardingContext context;
        context.progress = progressStore;
        context.importSource = DataTransferModel::DetectedSource{"Maccy", "/home/u/.local/share/maccy/Storage.sqlite", 12};
        OnboardingWindowController controller(
            app, runAgain(), std::move(context), [] {}, main, clock, iconsOnMain().with(ui::env::locale, Locale("tr_TR")));
        controller.content()->tree().setFrameClock(&frames);
        controller.show();
        pump();
        app->onboarding->step.set(step);
        pump();
        frames.moveTo(60);
        pump();
        std::vector<std::string> shown;
        collectNames(controller.content()->tree().accessibility(), shown);
        for (const QAbstractButton* button : controller.content()->findChildren<QAbstractButton*>())
            shown.push_back(button->text().toStdString());
        for (const QLabel* label : controller.content()->findChildren<QLabel*>())
            shown.push_back(label->text().toStdString());
        for (const QComboBox* menu : controller.content()->findChildren<QComboBox*>())
            for (int item = 0; item < menu->count(); ++item)
                shown.push_back(menu->itemText(item).toStdString());
        for (const QLineEdit* field : controller.content()->findChildren<QLineEdit*>())
            shown.push_back(field->placeholderText().toStdString());
        EXPECT_GT(shown.size(), 1U) << "the step shows no texts";
        for (const std::string& text : shown)
            EXPECT_FALSE(english.contains(text)) << text;
        if (!screenshots.isEmpty())
            controller.window()->grab().save(screenshots + "/tr-onboarding-" + QString::number(index) + ".png");
    }
}

} // namespace
} // namespace tavlo
