// The pinboard editor card on an offscreen view widget over the real organization model on the
// fake store: titles, buttons and the name hint per mode, the name field focused on showing, one
// ringed and selected swatch, the colour row's arrows (reversed right to left), the emoji flow
// through the icon menu and the palette grid in its own window, the recorder keeping the focus it
// takes from the name field, every control named and reached by Tab with Space and Enter pressing
// the focused one, and Esc closing without storing.
#include "TavloPanelUI/Organization/PinboardEditor.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/FakeOrganizationStore.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyRecording.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "UITestSupport/KeyboardReach.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::namedBoard;

// Drives the pinboard editor with real clicks and key presses and judges it by its dump, its
// accessibility tree and the editing state on the controller. Setup stores one red board and
// builds the model and controller over it; show then hosts the card in a widget harness. Menus are
// recorded instead of opened, so a test picks an item by calling its action. Helpers that send
// input settle afterwards, because focus and state changes arrive through queued work. Show must
// run before any helper that uses the harness.
class PinboardEditorTest : public testing::PanelControllerTest {
protected:
    void SetUp() override
    {
        // The board goes both into the store and into the model's starting list, so the two agree
        // before the editor opens.
        Pinboard work = namedBoard(1, "Work");
        work.colorToken = "red";
        boards = {work};
        spawnDetached(main, store->savePinboard(work));
        main.runUntilIdle();
        // The shared pointer to the clock has an empty owner, so it frees nothing; the fixture's
        // time member must outlive the model.
        app->organization =
            OrganizationModel::make(store, std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time), boards, {}, main);
        // Made after the organization model is replaced, so the controller is built over an app
        // that already holds the new one.
        controller = make();
    }

    void show(OrganizationUIState::PinboardEditing editing, ui::LayoutDirection direction = ui::LayoutDirection::leftToRight)
    {
        // The state gets the same value as the view, so a test can tell an open editor from a
        // closed one: closing resets it to nullopt.
        controller->organization->pinboardEditor.set(editing);
        // Keeps the items that would have been presented; no menu appears on screen.
        const ui::MenuPresenter presenter([this](const std::vector<ui::MenuItem>& items) { menu = items; });
        // Emplacing destroys the previous harness first, so one test can call show repeatedly and
        // start from a fresh card.
        harness.emplace(ui::View(PinboardEditor{controller, std::move(editing)}), ui::Size{320, 420},
                        ui::EnvironmentValues()
                            .with(ui::env::locale, Locale("en_US"))
                            .with(ui::env::layoutDirection, direction)
                            .with(ui::env::menuPresenter, presenter));
        settle();
    }

    void settle()
    {
        // One pass is not enough when queued work changes the view and the view queues more work,
        // so the two alternate a fixed three times.
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            harness->settle();
        }
    }

    // The reference points into the snapshot member. The next call to this method or to tabTo
    // overwrites it, so use the result before then. A missing label throws with the whole tree as
    // text, which lets callers chain on the result without a null check.
    const ui::AccessibilityElement& element(std::string_view label)
    {
        snapshot = harness->widget().tree().accessibility();
        const ui::AccessibilityElement* found = snapshot.find(label);
        if (found == nullptr)
            throw std::runtime_error("no element " + std::string(label) + "\n" + snapshot.text());
        return *found;
    }

    void clickTag(const std::string& tag)
    {
        const ui::Rect frame = harness->dump().find(tag).frame;
        harness->click({frame.minX() + frame.width() / 2, frame.minY() + frame.height() / 2});
        settle();
    }

    // Types into whichever line edit has the focus and replaces its contents, since everything is
    // selected first. The assertion leaves this helper alone: the calling test carries on after a
    // failure.
    void type(const QString& text)
    {
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr) << "no field has the focus";
        field->selectAll();
        QTest::keyClicks(field, text);
        settle();
    }

    bool shows(const std::string& text) { return harness->dump().text().find(text) != std::string::npos; }

    // Presses Tab until the element named `label` has the focus.
    void tabTo(const std::string& label)
    {
        // The focus is checked before each press, so an element that already has it costs no Tab,
        // and one up to eleven presses away is found.
        for (int press = 0; press < 12; ++press) {
            snapshot = harness->widget().tree().accessibility();
            const ui::AccessibilityElement* focused = testing::keyboardreach::focusedIn(snapshot);
            if (focused != nullptr && focused->label == label)
                return;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
        }
        FAIL() << "Tab never reached " << label << "\n" << harness->widget().tree().accessibility().text();
    }

    // The content of the open palette's window, if one is open.
    static ui::ViewWidget* palette()
    {
        // The palette is a top-level window outside the harness, so it is looked up among the
        // application's windows by object name. Hidden popovers are skipped, which makes null mean
        // that none is open.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "popover" && window->isVisible())
                return dynamic_cast<ui::ViewWidget*>(window->findChild<QWidget*>("popover.content"));
        }
        return nullptr;
    }

    std::vector<Pinboard> boards;
    std::shared_ptr<testing::FakeOrganizationStore> store = std::make_shared<testing::FakeOrganizationStore>();
    std::optional<testing::WidgetHarness> harness;
    std::vector<ui::MenuItem> menu;
    ui::AccessibilityElement snapshot;
};

TEST_F(PinboardEditorTest, EachModeHasItsTitleItsButtonAndItsNameRule)
{
    show(OrganizationUIState::NewPinboard{});
    EXPECT_TRUE(shows("\"New Pinboard\""));
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the name field is not focused";
    EXPECT_TRUE(element("Create").press) << "an empty name can be created";
    // Three spaces bring up the hint but leave Create pressable, unlike a rule that would disable
    // the button.
    type("   ");
    EXPECT_TRUE(element("Create").press);
    EXPECT_TRUE(shows("\"Enter a name.\""));

    show(boards[0]);
    EXPECT_TRUE(shows("\"Edit Pinboard\""));
    EXPECT_TRUE(element("Save").press);
    type("   ");
    EXPECT_TRUE(shows("\"Enter a name.\""));
    // Save can still be pressed with a blank name; the refusal shows in the editing state, which
    // keeps its value.
    clickTag("pinboardEditor.save");
    EXPECT_TRUE(controller->organization->pinboardEditor.get()) << "a blank name was saved";
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);
    // The first Backspace removes one of the three spaces; selecting the rest and pressing it
    // again leaves the field truly empty, which counts differently from blank.
    QTest::keyClick(field, Qt::Key_Backspace);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    settle();
    EXPECT_FALSE(shows("\"Enter a name.\"")) << "an empty name shows the prompt, not the hint";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(controller->organization->pinboardEditor.get(), std::nullopt);
    // Comparing the whole list catches a changed name or colour as well as an added board.
    EXPECT_EQ(app->organization->pinboards.get(), boards) << "Esc stored something";
}

TEST_F(PinboardEditorTest, TheRecorderKeepsListeningWhileTheNameFieldHadTheFocus)
{
    show(OrganizationUIState::NewPinboard{});
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    // The click settles for several rounds before the check, which gives the name field time to
    // reclaim the focus if it were going to.
    clickTag("recorder.button");
    EXPECT_TRUE(ui::KeyRecording::isRecordingIn(QApplication::focusWidget())) << "the name field took the focus back from the recorder";
    EXPECT_TRUE(shows("\"Type a shortcut…\""));
}

TEST_F(PinboardEditorTest, TabReachesEveryControlAndSpaceOrEnterPressesTheFocusedButtonAlone)
{
    show(boards[0]);
    // This walk moves the focus, so the steps below find their controls with tabTo instead of
    // counting presses from the name field.
    testing::expectEveryControlNamedAndReachedByTab(
        harness->widget(), [this] { settle(); }, "pinboard editor");

    tabTo("Icon");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(menu.size(), 20U) << "Enter opened no icon menu";
    // The editor must still be open here: Enter belongs to the focused button and must not also
    // trigger the card's default action.
    EXPECT_TRUE(controller->organization->pinboardEditor.get()) << "Enter on a button also saved the editor";
    tabTo("Shortcut");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    settle();
    EXPECT_TRUE(shows("\"Type a shortcut…\"")) << "Space did not start recording";
}

TEST_F(PinboardEditorTest, OneSwatchIsSelectedAndTheArrowsStepIt)
{
    struct Case {
        ui::LayoutDirection direction;
        Qt::Key key;
        const char* selected;
    };
    // Red is the first swatch and Graphite the last, so a step back from Red wraps round. Back is
    // Left in a left-to-right layout and Right in a right-to-left one; Right in left-to-right
    // steps forward to Orange.
    for (const Case& testCase : std::vector<Case>{{ui::LayoutDirection::leftToRight, Qt::Key_Left, "Graphite color"},
                                                  {ui::LayoutDirection::rightToLeft, Qt::Key_Right, "Graphite color"},
                                                  {ui::LayoutDirection::leftToRight, Qt::Key_Right, "Orange color"}}) {
        SCOPED_TRACE(testCase.selected);
        show(boards[0], testCase.direction);
        // Counting over all eight names catches a second selected swatch, which checking Red alone
        // would miss.
        int selected = 0;
        for (const char* name :
             {"Red color", "Orange color", "Yellow color", "Green color", "Teal color", "Blue color", "Purple color", "Graphite color"})
            selected += element(name).traits.contains(ui::AccessibilityTraits::selected) ? 1 : 0;
        EXPECT_EQ(selected, 1);
        EXPECT_TRUE(element("Red color").traits.contains(ui::AccessibilityTraits::selected));
        // The card opens with the name field focused, and a single Tab from there must land on the
        // colour row for the arrow to reach it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QTest::keyClick(QApplication::focusWidget(), testCase.key);
        settle();
        EXPECT_TRUE(element(testCase.selected).traits.contains(ui::AccessibilityTraits::selected))
            << harness->widget().tree().accessibility().text();
    }
}

TEST_F(PinboardEditorTest, EmojiEntryShowsTheFieldAndPaletteAndAChoiceBecomesTheIcon)
{
    show(OrganizationUIState::NewPinboard{});
    clickTag("pinboardEditor.icon");
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().title, "No Icon");
    EXPECT_EQ(menu.back().title, "Emoji…");
    EXPECT_EQ(menu.size(), 20U) << "No Icon, sixteen symbols, Emoji… and two separators";
    // Stands in for the user choosing "Emoji…", the last recorded item.
    menu.back().action();
    settle();
    EXPECT_EQ(harness->dump().find("pinboardEditor.emoji").frame.width(), 64);
    ASSERT_NE(palette(), nullptr) << "the palette opens in a window of its own";
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the palette took the keyboard from the field";

    type("a");
    EXPECT_NO_THROW(harness->dump().find("pinboardEditor.emoji")) << "a letter keeps the field";
    // The palette has its own tree, so it is laid out here before that tree is read.
    palette()->layoutIfNeeded();
    // The pointer found below points into this copy, which therefore has to live until the press.
    const ui::AccessibilityElement grid = palette()->tree().accessibility();
    const ui::AccessibilityElement* watch = grid.find("\u231A");
    ASSERT_NE(watch, nullptr) << grid.text();
    watch->press();
    settle();
    // Finding a tag that is absent throws, so the exception shows that the emoji field is gone.
    EXPECT_THROW(harness->dump().find("pinboardEditor.emoji"), std::exception);
    EXPECT_EQ(palette(), nullptr) << "the palette stays open after a choice";
    EXPECT_TRUE(shows("\u231A")) << "the menu's label shows the chosen emoji";
}

} // namespace
} // namespace tavlo
