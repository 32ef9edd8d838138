// Popovers on Qt's offscreen platform: where the window opens for each arrow edge and direction,
// the keyboard inside it, the three ways it closes (Esc and an outside click tell the presenter;
// clearing the presentation tells nothing), and a popover opened from inside another.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Controls/Popover.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// A presenting view is shown in a 240-point window, and its popover is looked up among Qt's
// top-level widgets by object name and driven with QTest events. The presenter's state flows one
// way: a test sets the flag and rebuilds the root view, while the popover answers through
// onDismiss, which only counts. After Esc or an outside click the flag therefore still says
// presented, and it must be laid out as false once before the popover opens again. Events are
// settled before the open windows are looked at.
constexpr double anchorSide = 40;

// What the test's presenter holds: whether it presents, and what the popover told it.
struct Presenter {
    // Closing the popover does not change this flag; only the tests do, and a change takes effect
    // when the view is built again.
    bool isPresented = true;
    int dismissals = 0;
    std::vector<std::string> keys;
};

// The key handler keeps a reference to the presenter, so the presenter must outlive the view.
View content(Presenter& presenter)
{
    return Text("Pinboard")
        .padding(12)
        .focusable()
        .onKeyPress([&presenter](const KeyPress& press) {
            // Keys that are not characters are left unhandled, so that Esc can still close the
            // popover.
            if (press.key != KeyPress::Key::character)
                return false;
            presenter.keys.push_back(press.character);
            return true;
        })
        .testTag("popover.text");
}

// A square anchor 100 points into a 240-point window, presenting a popover on `edge`.
View scene(Presenter& presenter, Edge edge)
{
    const View anchor = Rectangle().fill(Color{0.4, 0.4, 0.4}).frame(FixedFrame{anchorSide, anchorSide});
    // The side blocks are equally wide, so the anchor starts at x = 100 in either layout
    // direction; anchorOnScreen relies on this.
    return HStack({.spacing = 0},
                  {Rectangle().fill(Color{0.9, 0.9, 0.9}).frame(FixedFrame{100, anchorSide}),
                   presentingPopover(anchor,
                                     Popover{.isPresented = presenter.isPresented,
                                             .arrowEdge = edge,
                                             .content = content(presenter),
                                             .onDismiss = [&presenter] { ++presenter.dismissals; }}),
                   Rectangle().fill(Color{0.9, 0.9, 0.9}).frame(FixedFrame{100, anchorSide})});
}

// Hidden windows are passed over, so a popover that is closed but not yet destroyed counts as
// gone. With none open the result is null.
QWidget* openPopover()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "popover" && window->isVisible())
            return window;
    }
    return nullptr;
}

ViewWidget& contentOf(QWidget& popover)
{
    // A missing child and a child of another type both give null here and end in the exception.
    auto* widget = dynamic_cast<ViewWidget*>(popover.findChild<QWidget*>("popover.content"));
    if (widget == nullptr)
        throw std::logic_error("the popover has no content widget");
    return *widget;
}

struct Harness {
    // Declared before the widget, so it is destroyed after it: the views the widget shows hold
    // references to the presenter.
    Presenter presenter;
    WidgetHarness widget;

    Harness(Edge edge, LayoutDirection direction = LayoutDirection::leftToRight)
        : widget(View(), {240, anchorSide}, EnvironmentValues{}.with(env::layoutDirection, direction))
    {
        present(edge);
    }

    // Builds the scene from the presenter's current flag, lays it out and lets pending events run.
    // Setting the flag alone does nothing until this is called.
    void present(Edge edge)
    {
        widget.widget().tree().setRoot(scene(presenter, edge));
        widget.widget().layoutIfNeeded();
        widget.settle();
    }

    // In screen coordinates, as the geometry of a top-level window is.
    QRectF anchorOnScreen() { return QRectF(widget.widget().mapToGlobal(QPointF(100, 0)), QSizeF(anchorSide, anchorSide)); }
};

struct PlacementCase {
    Edge edge;
    LayoutDirection direction;
    const char* expected;
};

// Where the popover lies against the anchor: touching one of its sides and centred on it (within
// the pixel a window's position is rounded to).
std::string placementOf(const QRectF& popover, const QRectF& anchor)
{
    // With the anchor at (100, 0) and 40 points wide, a popover whose top is 41 and whose centre
    // is at x = 120.5 still counts as below: both differences are within 1. One that touches a
    // side without being centred on it is elsewhere.
    auto near = [](double left, double right) { return std::abs(left - right) <= 1; };
    const bool centredAcross = near(popover.center().x(), anchor.center().x());
    const bool centredAlong = near(popover.center().y(), anchor.center().y());
    if (near(popover.top(), anchor.bottom()) && centredAcross)
        return "below";
    if (near(popover.bottom(), anchor.top()) && centredAcross)
        return "above";
    if (near(popover.left(), anchor.right()) && centredAlong)
        return "right";
    if (near(popover.right(), anchor.left()) && centredAlong)
        return "left";
    return "elsewhere";
}

TEST(PopoverTest, OpensBesideItsAnchorOnTheArrowsEdgeReadInTheLayoutDirection)
{
    // Left and right in the expected names are sides of the screen, so the trailing edge gives
    // right in one direction and left in the other.
    const std::vector<PlacementCase> cases{
        {Edge::bottom, LayoutDirection::leftToRight, "below"},   {Edge::top, LayoutDirection::leftToRight, "above"},
        {Edge::trailing, LayoutDirection::leftToRight, "right"}, {Edge::trailing, LayoutDirection::rightToLeft, "left"},
        {Edge::leading, LayoutDirection::rightToLeft, "right"},
    };
    for (const PlacementCase& test : cases) {
        SCOPED_TRACE(test.expected);
        Harness harness(test.edge, test.direction);
        QWidget* popover = openPopover();
        ASSERT_NE(popover, nullptr);
        EXPECT_EQ(placementOf(QRectF(popover->geometry()), harness.anchorOnScreen()), test.expected);
        EXPECT_EQ(popover->parentWidget(), &harness.widget.widget()) << "the presenting window owns it";
        // Closed before the next case, whose lookup takes the first open popover it finds.
        harness.presenter.isPresented = false;
        harness.present(test.edge);
    }
}

TEST(PopoverTest, ItsContentTakesTheKeyboardAndEscClosesItTellingThePresenterOnce)
{
    Harness harness(Edge::bottom);
    QWidget* popover = openPopover();
    ASSERT_NE(popover, nullptr);
    ViewWidget& inside = contentOf(*popover);
    // The popover's content has a widget and view tree of its own, so it is laid out and dumped
    // through that widget, not the harness.
    inside.layoutIfNeeded();
    EXPECT_TRUE(inside.tree().dump().find("popover.text").focused);

    QTest::keyClick(&inside, Qt::Key_A);
    EXPECT_EQ(harness.presenter.keys, std::vector<std::string>{"a"});
    QTest::keyClick(&inside, Qt::Key_Escape);
    harness.widget.settle();
    EXPECT_EQ(openPopover(), nullptr);
    EXPECT_EQ(harness.presenter.dismissals, 1);

    // A layout while the presenter still presents does not bring it back; presenting anew does.
    harness.present(Edge::bottom);
    EXPECT_EQ(openPopover(), nullptr);
    // The two calls to present matter: turning the flag off and on with no layout between would
    // show the popover an unchanged value.
    harness.presenter.isPresented = false;
    harness.present(Edge::bottom);
    harness.presenter.isPresented = true;
    harness.present(Edge::bottom);
    EXPECT_NE(openPopover(), nullptr);
    EXPECT_EQ(harness.presenter.dismissals, 1);
}

TEST(PopoverTest, AClickOutsideClosesItAndClearingThePresentationClosesItSilently)
{
    Harness harness(Edge::bottom);
    ASSERT_NE(openPopover(), nullptr);
    QWindow* window = harness.widget.widget().windowHandle();
    // The press goes to the native window rather than a widget, so it passes through Qt's
    // window-level delivery. The point (10, 10) lies on the left block, clear of the anchor.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10));
    harness.widget.settle();
    EXPECT_EQ(openPopover(), nullptr);
    EXPECT_EQ(harness.presenter.dismissals, 1);

    // The flag is still true after the outside click, so it goes through false to open a second
    // popover, which is then closed by the flag alone.
    harness.presenter.isPresented = false;
    harness.present(Edge::bottom);
    harness.presenter.isPresented = true;
    harness.present(Edge::bottom);
    ASSERT_NE(openPopover(), nullptr);
    harness.presenter.isPresented = false;
    harness.present(Edge::bottom);
    EXPECT_EQ(openPopover(), nullptr);
    EXPECT_EQ(harness.presenter.dismissals, 1) << "the presenter closed it; nobody is told";
}

// Where the keyboard was when the popover took it, and who closes it.
struct ReturnCase {
    // When false, the control that opens the popover had the keyboard instead.
    bool fieldHadKeyboard;
    bool presenterCloses;
};

TEST(PopoverTest, ClosingItGivesTheKeyboardBackToTheFieldOrControlThatHadIt)
{
    for (ReturnCase test : {ReturnCase{true, false}, ReturnCase{true, true}, ReturnCase{false, false}, ReturnCase{false, true}}) {
        SCOPED_TRACE(std::string(test.fieldHadKeyboard ? "the field" : "the opening control") + " had the keyboard; closed by "
                     + (test.presenterCloses ? "the presenter" : "Esc"));
        Presenter presenter;
        WidgetHarness harness(View(), {240, anchorSide});
        const auto present = [&] {
            // The two focus bindings are opposites, so exactly one of the field and the opener
            // asks for the keyboard.
            const View field = TextField({.text = Binding<std::string>::constant("query")})
                                   .focused(Binding<bool>::constant(test.fieldHadKeyboard))
                                   .frame(FixedFrame{100, anchorSide});
            const View opener = Rectangle()
                                    .fill(Color{0.4, 0.4, 0.4})
                                    .frame(FixedFrame{anchorSide, anchorSide})
                                    .focusable()
                                    .focused(Binding<bool>::constant(!test.fieldHadKeyboard))
                                    .testTag("opener");
            harness.widget().tree().setRoot(
                HStack({.spacing = 0},
                       {field,
                        presentingPopover(
                            opener, Popover{.isPresented = presenter.isPresented, .content = content(presenter), .onDismiss = [&presenter] {
                                                ++presenter.dismissals;
                                            }})}));
            harness.widget().layoutIfNeeded();
            harness.settle();
        };
        present();
        QWidget* popover = openPopover();
        ASSERT_NE(popover, nullptr);
        // The popover must really have taken the keyboard, or the checks on giving it back would
        // prove nothing.
        ASSERT_EQ(QApplication::activeWindow(), popover);

        if (test.presenterCloses) {
            presenter.isPresented = false;
            present();
        } else {
            QTest::keyClick(&contentOf(*popover), Qt::Key_Escape);
            harness.settle();
        }
        ASSERT_EQ(openPopover(), nullptr);
        EXPECT_EQ(QApplication::activeWindow(), &harness.widget()) << "the presenting window has the keyboard again";
        if (test.fieldHadKeyboard) {
            // The field's caret lives in a real QLineEdit, which Qt itself reports as focused. The
            // opener has no widget of its own: Qt's focus is then on the whole view widget, and
            // the dump tells which view inside holds it.
            EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the field has the caret again";
        } else {
            EXPECT_EQ(QApplication::focusWidget(), &harness.widget());
            EXPECT_TRUE(harness.dump().find("opener").focused) << "the control that opened it has the focus again";
        }
    }
}

std::vector<QWidget*> openPopovers()
{
    std::vector<QWidget*> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "popover" && window->isVisible())
            open.push_back(window);
    }
    return open;
}

TEST(PopoverTest, APopoverOrMenuOpenedFromInsideAnotherLeavesItOpenUntilAPressOutsideBoth)
{
    // Both popovers are presented by a constant true and the root is set once, so these two only
    // count dismissals.
    Presenter inner;
    Presenter outer;
    WidgetHarness harness(View(), {240, anchorSide});
    const View innerAnchor = Text("Emoji").padding(8);
    const View outerContent = presentingPopover(
        innerAnchor, Popover{.isPresented = true, .content = content(inner), .onDismiss = [&inner] { ++inner.dismissals; }});
    harness.widget().tree().setRoot(
        presentingPopover(Rectangle().fill(Color{0.4, 0.4, 0.4}).frame(FixedFrame{anchorSide, anchorSide}),
                          Popover{.isPresented = true, .content = outerContent, .onDismiss = [&outer] { ++outer.dismissals; }})
            .frame(FixedFrame{240, anchorSide}));
    harness.widget().layoutIfNeeded();
    // The inner popover belongs to the outer one's content and can open only after that is shown,
    // so one round may not be enough.
    for (int round = 0; round < 3; ++round)
        harness.settle();
    ASSERT_EQ(openPopovers().size(), 2U) << "the inner popover closed the outer one as it opened";

    QWidget* innerWindow = nullptr;
    for (QWidget* window : openPopovers())
        if (window->parentWidget()->window() != &harness.widget())
            innerWindow = window;
    ASSERT_NE(innerWindow, nullptr);
    EXPECT_EQ(QApplication::activeWindow(), innerWindow) << "the inner popover holds the keyboard";
    QTest::mouseClick(innerWindow->windowHandle(), Qt::LeftButton, {}, innerWindow->rect().center());
    harness.settle();
    EXPECT_EQ(openPopovers().size(), 2U) << "a press in the inner popover closed one";

    // A menu opened over both takes its presses for itself, as one choosing an entry.
    QWidget menu(nullptr, Qt::Popup);
    // The menu starts at the inner popover's bottom-right corner, so the press at (40, 40) falls
    // well outside that popover and still must not close it.
    menu.setGeometry(QRect(innerWindow->geometry().bottomRight(), QSize(80, 80)));
    menu.show();
    QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
    // An open Qt popup takes mouse presses for itself, so the menu is closed before the press that
    // is meant for the presenting window.
    menu.close();
    harness.settle();
    EXPECT_EQ(openPopovers().size(), 2U) << "a press in a menu over the popovers closed one";

    // The anchor is centred and spans 100 to 140, so x = 200 misses it. This one press closes both
    // popovers, and each presenter is told once.
    QTest::mouseClick(harness.widget().windowHandle(), Qt::LeftButton, {}, QPoint(200, 10));
    harness.settle();
    EXPECT_TRUE(openPopovers().empty());
    EXPECT_EQ(outer.dismissals, 1);
    EXPECT_EQ(inner.dismissals, 1);
}

} // namespace
} // namespace tavlo::ui
