// The hosted platform controls: each shows its bound value and writes only what the user changes,
// once; they take the layer's font and colour and follow View::disabled; Tab reaches them in
// reading order; the choice menu toggles by index and cuts its label in the middle.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Controls/CheckBox.h"
#include "Platform/UI/Controls/ChoiceMenu.h"
#include "Platform/UI/Controls/DatePicker.h"
#include "Platform/UI/Controls/PopUpButton.h"
#include "Platform/UI/Windows/QtConversions.h"
#include "Platform/UI/Controls/SegmentedControl.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Controls/Stepper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// Drives real Qt controls hosted in a view widget and compares what they show with a bound value
// and what they write with a recorded list. The function below fetches the first control of a type
// and throws if there is none, since it must return a reference and so cannot use a fatal gtest
// check. User input goes through the control and its binding into Bound::writes, while a test that
// changes Bound::value directly leaves no trace there. Such a change reaches the control only
// after the root is set again and laid out. The control references are kept across that step, so
// the tests also rely on the same Qt widget being used again.
template <typename Widget> Widget& only(WidgetHarness& harness)
{
    auto* widget = harness.widget().findChild<Widget*>();
    if (widget == nullptr)
        throw std::runtime_error("the view widget hosts no such control");
    return *widget;
}

// Every value a control writes, and the value it is bound to.
template <typename T> struct Bound {
    T value;
    std::vector<T> writes;
    // Both closures capture this, so a Bound must stay in place and outlive the harness whose view
    // uses it. Each write is recorded even if it repeats the current value, which is how a
    // needless write would be noticed.
    Binding<T> binding()
    {
        return {[this] { return value; },
                [this](T written) {
                    writes.push_back(written);
                    value = written;
                }};
    }
};

TEST(HostedControlTest, APopUpShowsTheBoundItemAndWritesEachNewPickOnce)
{
    Bound<int> selection{1, {}};
    // Builds the view afresh on each call, so that the same description can be set as root again
    // after the bound value has changed.
    auto view = [&] {
        return PopUpButton({.items = {"minutes", "hours", "days"}, .selection = selection.binding(), .accessibilityLabel = "Unit"})
            .focused(Binding<bool>::constant(true));
    };
    WidgetHarness harness(view(), {200, 40});
    auto& box = only<QComboBox>(harness);
    EXPECT_EQ(box.currentText().toStdString(), "hours");
    EXPECT_EQ(box.accessibleName().toStdString(), "Unit");
    // Shows that the constant true passed to focused has put the keyboard focus on the hosted box
    // itself.
    ASSERT_EQ(QApplication::focusWidget(), &box);

    // Down moves from "hours" at index 1 to "days" at index 2. The second press finds no further
    // item and must not write 2 again.
    QTest::keyClick(&box, Qt::Key_Down);
    harness.settle();
    EXPECT_EQ(selection.writes, std::vector<int>{2});
    QTest::keyClick(&box, Qt::Key_Down);
    harness.settle();
    EXPECT_EQ(selection.writes, std::vector<int>{2}) << "the last item stays; no write for what is shown";

    // Changes the value behind the control's back. There are three items, so 7 matches none, and
    // -1 is how a QComboBox says that nothing is selected.
    selection.value = 7;
    harness.widget().tree().setRoot(view());
    harness.widget().layoutIfNeeded();
    EXPECT_EQ(box.currentIndex(), -1) << "an index out of range shows nothing";
    EXPECT_EQ(selection.writes.size(), 1U) << "setting the bound value writes nothing back";
}

// A box offered less than its entries' width shows its choice cut, but its open list shows every
// entry whole.
TEST(HostedControlTest, APopUpsOpenListFitsItsWidestEntryWhateverTheBoxsWidth)
{
    Bound<int> selection{0, {}};
    WidgetHarness harness(
        PopUpButton({.items = {"Forever", "For three months"}, .selection = selection.binding(), .accessibilityLabel = "Keep history"})
            .frame(FixedFrame{.width = 60}),
        {200, 40});
    auto& box = only<QComboBox>(harness);
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(list->isVisible());
    // Measures the viewport and not the list, because the list's own width also includes its frame
    // and any scroll bar, which hide part of an entry.
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << "the widest entry fits";
    EXPECT_GT(list->width(), box.width());
    box.hidePopup();
}

TEST(HostedControlTest, ASegmentedControlTurnsOnTheBoundSegmentAndWritesEachNewChoiceOnce)
{
    Bound<int> selection{0, {}};
    auto view = [&] {
        return SegmentedControl(
            {.segments = {"Plain Text", "Rich Text"}, .selection = selection.binding(), .accessibilityLabel = "Format"});
    };
    WidgetHarness harness(view(), {300, 40});
    // Each segment is a tool button of its own, and the list of children follows the order of the
    // segments.
    const QList<QToolButton*> segments = harness.widget().findChildren<QToolButton*>();
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0]->accessibleName().toStdString(), "Plain Text");
    // The control's name sits on the container around the buttons, so a screen reader can tell the
    // group "Format" from the choice "Plain Text".
    EXPECT_EQ(segments[0]->parentWidget()->accessibleName().toStdString(), "Format");
    EXPECT_TRUE(segments[0]->isChecked());
    EXPECT_FALSE(segments[1]->isChecked());

    QTest::mouseClick(segments[1], Qt::LeftButton);
    harness.settle();
    EXPECT_EQ(selection.writes, std::vector<int>{1});
    // A click on a checkable button would normally switch it off; here the segment has to stay on
    // and the binding has to stay quiet.
    QTest::mouseClick(segments[1], Qt::LeftButton);
    harness.settle();
    EXPECT_EQ(selection.writes, std::vector<int>{1}) << "the segment that is on writes nothing";
    EXPECT_TRUE(segments[1]->isChecked()) << "a second click does not turn it off";

    selection.value = 5;
    harness.widget().tree().setRoot(view());
    harness.widget().layoutIfNeeded();
    EXPECT_FALSE(segments[0]->isChecked());
    EXPECT_FALSE(segments[1]->isChecked()) << "an index out of range turns every segment off";
    // Going back to a valid index after none was on shows that the empty state is not a dead end.
    selection.value = 0;
    harness.widget().tree().setRoot(view());
    harness.widget().layoutIfNeeded();
    EXPECT_TRUE(segments[0]->isChecked());
    EXPECT_EQ(selection.writes.size(), 1U) << "setting the bound value writes nothing back";
}

TEST(HostedControlTest, AStepperShowsTheBoundNumberWithinItsRangeAndWritesEachStep)
{
    Bound<std::int64_t> number{1, {}};
    auto view = [&] {
        return Stepper({.value = number.binding(), .minimum = 1, .maximum = 10, .accessibilityLabel = "Clip 1"})
            .focused(Binding<bool>::constant(true));
    };
    WidgetHarness harness(view(), {200, 40});
    auto& box = only<QSpinBox>(harness);
    EXPECT_EQ(box.value(), 1);
    EXPECT_EQ(box.accessibleName().toStdString(), "Clip 1");
    // The box already stands at its minimum of 1, so the key changes nothing and nothing may be
    // written.
    QTest::keyClick(&box, Qt::Key_Down);
    harness.settle();
    EXPECT_TRUE(number.writes.empty()) << "no step below the minimum";
    QTest::keyClick(&box, Qt::Key_Up);
    harness.settle();
    EXPECT_EQ(number.writes, std::vector<std::int64_t>{2});

    // 42 is shown as 10, but that correction is not written back: the bound value stays 42 until
    // the user acts.
    number.value = 42;
    harness.widget().tree().setRoot(view());
    harness.widget().layoutIfNeeded();
    EXPECT_EQ(box.value(), 10) << "a bound value beyond the range shows the nearest end";
    QTest::keyClick(&box, Qt::Key_Down);
    harness.settle();
    // The step starts from the number shown, 10 - 1 = 9, and not from the bound 42. A missing 10
    // in the list confirms that clamping wrote nothing.
    EXPECT_EQ(number.writes, (std::vector<std::int64_t>{2, 9}));
}

TEST(HostedControlTest, AChoiceMenuChecksItsEntriesTogglesByIndexAndCutsItsLabelInTheMiddle)
{
    std::vector<int> toggled;
    auto view = [&](double width) {
        // The label is given separately from the entries and lists them in another order, so the
        // button must show it as it is and not build one from the checked entries.
        return ChoiceMenu({.label = "a file path, a link, an email address",
                           .entries = {{"a link", true}, {"an email address", false}, {"a file path", true}},
                           .toggle = [&](int index) { toggled.push_back(index); },
                           .accessibilityLabel = "Contains"})
            .frame(FixedFrame{width, 24});
    };
    WidgetHarness harness(view(400), {420, 40});
    auto& button = only<QToolButton>(harness);
    ASSERT_NE(button.menu(), nullptr);
    QList<QAction*> actions = button.menu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text().toStdString(), "a link");
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isChecked());
    EXPECT_EQ(button.text().toStdString(), "a file path, a link, an email address");

    // One entry was off and the other on, yet both report just their index. Whether an entry is
    // checked is for the owner of the list to change and pass in again.
    actions[1]->trigger();
    actions[2]->trigger();
    EXPECT_EQ(toggled, (std::vector<int>{1, 2}));

    // The same label in 120 points instead of 400, which is too narrow for it.
    harness.widget().tree().setRoot(view(120));
    harness.widget().layoutIfNeeded();
    std::string shown = button.text().toStdString();
    EXPECT_NE(shown.find("…"), std::string::npos) << shown;
    // rfind with position 0 matches only at the very start, so this is a test for a prefix. The
    // last three bytes are plain ASCII, which lets substr cut there without splitting the
    // ellipsis.
    EXPECT_EQ(shown.rfind("a file", 0), 0U) << "cut in the middle keeps the start: " << shown;
    EXPECT_EQ(shown.substr(shown.size() - 3), "ess") << "and the end: " << shown;
}

TEST(HostedControlTest, ACheckBoxWritesTheUsersTogglesOnlyAndADisabledOneTakesNone)
{
    Bound<bool> isOn{false, {}};
    // The focus follows the enabled state, as a disabled control cannot hold the keyboard focus.
    auto view = [&](bool disabled) {
        return CheckBox({.title = "Also erase pinned clips", .isOn = isOn.binding()})
            .disabled(disabled)
            .focused(Binding<bool>::constant(!disabled));
    };
    WidgetHarness harness(view(false), {300, 40});
    auto& box = only<QCheckBox>(harness);
    EXPECT_EQ(box.accessibleName().toStdString(), "Also erase pinned clips");
    QTest::keyClick(&box, Qt::Key_Space);
    harness.settle();
    EXPECT_EQ(isOn.writes, std::vector<bool>{true});
    EXPECT_TRUE(box.isChecked());

    // Resets the value and disables the box in one update: the box must take the new value
    // although it no longer accepts input.
    isOn.value = false;
    harness.widget().tree().setRoot(view(true));
    harness.widget().layoutIfNeeded();
    EXPECT_FALSE(box.isChecked());
    EXPECT_FALSE(box.isEnabled());
    QTest::mouseClick(&box, Qt::LeftButton);
    // Still the one write from the space key; neither the reset nor the click on the disabled box
    // added another.
    EXPECT_EQ(isOn.writes.size(), 1U);
}

TEST(HostedControlTest, ADatePickerShowsTheBoundMomentInTheLocalZoneAndWritesWholeMinutes)
{
    // A QDateTime made from just a date and a time is in the local zone, so the test expects the
    // same clock time on any machine.
    const QDateTime noon(QDate(2026, 3, 14), QTime(12, 0));
    Bound<std::int64_t> moment{noon.toMSecsSinceEpoch(), {}};
    WidgetHarness harness(DatePicker({.millisecondsSince1970 = moment.binding(), .accessibilityLabel = "Date"}), {260, 40});
    auto& picker = only<QDateTimeEdit>(harness);
    EXPECT_EQ(picker.dateTime(), noon);
    EXPECT_TRUE(picker.calendarPopup());
    // Filling the picker with the bound moment must not count as an edit.
    EXPECT_TRUE(moment.writes.empty());

    // What the calendar pop-up does when the user picks a day.
    picker.setDateTime(QDateTime(QDate(2026, 3, 15), QTime(9, 30, 42)));
    harness.settle();
    // Day and time changed together, yet one write is expected and not one for each part.
    ASSERT_EQ(moment.writes.size(), 1U);
    // 9:30:42 was set and 9:30:00 is written: the seconds are dropped, not rounded.
    EXPECT_EQ(moment.writes[0], QDateTime(QDate(2026, 3, 15), QTime(9, 30)).toMSecsSinceEpoch());
}

TEST(HostedControlTest, ControlsTakeTheLayersFontAndColourAndTabReachesThemInReadingOrder)
{
    Bound<int> unit{0, {}};
    Bound<bool> isOn{false, {}};
    Bound<std::int64_t> moment{0, {}};
    const Color ink{0.8, 0.1, 0.1, 1};
    View root = VStack({PopUpButton({.items = {"KB", "MB"}, .selection = unit.binding()}).focused(Binding<bool>::constant(true)),
                        CheckBox({.title = "Pinned", .isOn = isOn.binding()}), ChoiceMenu({.label = "Choose…", .toggle = [](int) {}}),
                        DatePicker({.millisecondsSince1970 = moment.binding()})})
                    .font(Font::system(17))
                    .foregroundColor(ink);
    WidgetHarness harness(root, {300, 200});
    // Listed from top to bottom as they stand in the stack, which is the order Tab has to follow
    // below.
    std::vector<QWidget*> controls{&only<QComboBox>(harness), &only<QCheckBox>(harness), &only<QToolButton>(harness),
                                   &only<QDateTimeEdit>(harness)};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        // QFontInfo tells which font is really in use, which may differ slightly from the one
        // asked for, hence the tolerance of one pixel.
        EXPECT_NEAR(QFontInfo(control->font()).pixelSize(), 17, 1);
        EXPECT_EQ(control->palette().color(QPalette::ButtonText), qtColor(ink));
    }
    // Each round checks the focus before pressing Tab, so the first one relies on the pop-up's
    // focused binding. Four rounds press Tab four times, the last time from the date picker.
    for (std::size_t step = 0; step < controls.size(); ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(QApplication::focusWidget(), controls[step]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        harness.settle();
    }
    EXPECT_EQ(QApplication::focusWidget(), controls.front()) << "Tab wraps round";
}

} // namespace
} // namespace tavlo::ui
