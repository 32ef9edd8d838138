// A window of the view layer read by a screen reader's library: under a private X server and a
// private D-Bus session with its own accessibility bus, pyatspi finds the window's push button by
// name and its heading, and pressing the button through AT-SPI runs the button's action; a list's
// selection moving is heard as the new item being selected and focused, while the item says it is
// both, in a list that follows the keyboard (another list's item is only selected); an announcement is heard as a notification that shows;
// a focused title replaced by another is heard as the focus moving to it; and a drawn button that Tab reaches from a text field is heard,
// not the window around it; Tab into a text field is heard as its focus before any caret the field takes with it; another view in a
// replaced one's place is another object; a pop-up's chosen entry is read as its text and heard as the arrow keys change it, and it says
// whether its list is open; and F6 is heard as the next region's name while typing still lands in the field.
#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Input/Focus.h"
#include "Platform/UI/Accessibility/QtAccessibleViewWidget.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewID.h"
#include "Platform/UI/Controls/TextField.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/XvfbServer.h"
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace tavlo::ui {
namespace {

bool processEventsUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(90'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return done();
}

std::string contentsOf(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One X server, session bus and accessibility bus for the whole program: Qt picks its display and
// bus once.
class AtSpiEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new testing::XvfbServer;
        session = new testing::DBusSession;
        session->startService({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {{"DISPLAY", server->displayName()}});
        session->waitForName("org.a11y.Bus");
        qputenv("DISPLAY", QByteArray::fromStdString(server->displayName()));
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(session->address()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        testing::ensureQtApplication();
        QCoreApplication::setApplicationName("TavloAccessibilityProbe");
    }

    static void TearDownTestSuite()
    {
        delete session;
        delete server;
    }

    // Records what a screen reader hears of this program into `heard` (atspi_events.py); true once
    // it listens.
    static bool startListening(const std::filesystem::path& heard)
    {
        session->startService({"/usr/bin/python3", (testing::sourceTree() / "tests/Platform/UIAccessibility/atspi_events.py").string(),
                               "TavloAccessibilityProbe", heard.string()},
                              {{"DISPLAY", server->displayName()}});
        return processEventsUntil([&] { return std::filesystem::exists(heard.string() + ".ready"); });
    }

    // The focus claims a screen reader followed, in order, of those `heard` recorded.
    static std::vector<std::string> focusesHeard(const std::filesystem::path& heard)
    {
        std::istringstream lines(contentsOf(heard));
        std::vector<std::string> focuses;
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("object:state-changed:focused|"))
                focuses.push_back(line);
        return focuses;
    }

    // Shows the window and gives it the keyboard, as a window manager would on a click (the
    // server runs none).
    static bool activate(QWidget& window)
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        return processEventsUntil([&] { return window.isActiveWindow(); });
    }

    static testing::XvfbServer* server;
    static testing::DBusSession* session;
};

testing::XvfbServer* AtSpiEndToEnd::server = nullptr;
testing::DBusSession* AtSpiEndToEnd::session = nullptr;

TEST_F(AtSpiEndToEnd, AScreenReaderFindsTheButtonAndTheHeadingAndPressesTheButton)
{
    int copies = 0;
    View root = VStack({Text("Recent").accessibilityAddTraits(AccessibilityTraits::header), Button("Copy", [&] { ++copies; })})
                    .frame(FixedFrame{200, 100});
    QtMainExecutor executor;
    ViewWidget window(root, executor, testing::testMeasurer());
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const std::filesystem::path result = session->folder() / "result.txt";
    session->startService({"/usr/bin/python3", (testing::sourceTree() / "tests/Platform/UIAccessibility/atspi_press.py").string(),
                           "TavloAccessibilityProbe", "Copy", "Recent", result.string()},
                          {{"DISPLAY", server->displayName()}});
    ASSERT_TRUE(processEventsUntil([&] { return std::filesystem::exists(result) && copies > 0; }))
        << "pyatspi reported: " << (std::filesystem::exists(result) ? contentsOf(result) : "nothing") << "\n"
        << contentsOf(session->folder() / "services.log");
    EXPECT_EQ(contentsOf(result).rfind("pressed", 0), 0u) << contentsOf(result);
    EXPECT_EQ(copies, 1);
}

// A list of three items whose selection the model moves, as the panel's arrows do, above a list
// of two tabs with the current one selected, as the scope bar's: only the first follows the
// keyboard.
struct SelectableLists {
    Observable<int>* selected;
    Observable<int>* tab;

    static View items(const std::string& name, int count, int selected)
    {
        std::vector<View> items;
        for (int index = 0; index < count; ++index) {
            const AccessibilityTraits traits = index == selected ? AccessibilityTraits::listItem | AccessibilityTraits::selected
                                                                 : AccessibilityTraits(AccessibilityTraits::listItem);
            items.push_back(Text(name + " " + std::to_string(index + 1)).accessibilityAddTraits(traits));
        }
        return VStack(std::move(items));
    }

    View body(Context& context) const
    {
        context.observe(*selected);
        context.observe(*tab);
        const View list = VStack({Text("Today").accessibilityAddTraits(AccessibilityTraits::header), items("Item", 3, selected->get())})
                              .accessibilityElement(AccessibilityChildBehavior::contain)
                              .accessibilityAddTraits(AccessibilityTraits::list | AccessibilityTraits::followsKeyboard)
                              .accessibilityLabel("Items");
        const View tabs = items("Tab", 2, tab->get())
                              .accessibilityElement(AccessibilityChildBehavior::contain)
                              .accessibilityAddTraits(AccessibilityTraits::list)
                              .accessibilityLabel("Tabs");
        return VStack({list, tabs}).frame(FixedFrame{200, 160});
    }
    bool operator==(const SelectableLists&) const = default;
};

TEST_F(AtSpiEndToEnd, AMovedSelectionIsHeardAsTheItemSelectedAndFocusedAndAnnouncementsAsNotifications)
{
    Observable<int> selected(0);
    Observable<int> tab(0);
    QtMainExecutor executor;
    ViewWidget window(View(SelectableLists{&selected, &tab}), executor, testing::testMeasurer());
    window.resize(200, 160);
    ASSERT_TRUE(activate(window));

    const std::filesystem::path heard = session->folder() / "heard.txt";
    ASSERT_TRUE(startListening(heard)) << contentsOf(session->folder() / "services.log");
    // The tree is read once before the move, as a screen reader does on meeting the window.
    window.accessibilityTree();

    tab.set(1);
    selected.set(2);
    const auto heardLine = [&](const std::string& line) { return contentsOf(heard).find(line) != std::string::npos; };
    ASSERT_TRUE(processEventsUntil([&] { return heardLine("focus:|list item|Item 3|"); })) << contentsOf(heard);
    EXPECT_TRUE(heardLine("object:state-changed:selected|list item|Item 3|1")) << contentsOf(heard);
    // The divider is no item: a screen reader counts three items, the third selected and focused.
    EXPECT_TRUE(heardLine("states|separator Today:;list item Item 1:;list item Item 2:;list item Item 3:selected,focused\n"))
        << contentsOf(heard);
    // The current tab is selected, and no second focus: the keyboard moves the items, not the tabs.
    EXPECT_TRUE(processEventsUntil([&] { return heardLine("states|list item Tab 1:;list item Tab 2:selected\n"); })) << contentsOf(heard);
    EXPECT_TRUE(heardLine("object:state-changed:selected|list item|Tab 2|1")) << contentsOf(heard);
    EXPECT_FALSE(heardLine("focus:|list item|Tab 2|")) << contentsOf(heard);

    ScreenReaderAnnouncer announcer;
    announcer.announce("Deleted 1 clip");
    EXPECT_TRUE(processEventsUntil([&] { return heardLine("object:state-changed:showing|notification|Deleted 1 clip|1"); }))
        << contentsOf(heard);
}

// A focused title that the next one replaces where it stood, as a step that moves on by itself
// does: the new title is heard as the focus, not only as a rename of the old one.
struct ReplacedTitle {
    Observable<int>* step;

    View body(Context& context) const
    {
        context.observe(*step);
        const State<bool> isFocused = context.state(false);
        return VStack({Text("Step " + std::to_string(step->get()))
                           .accessibilityAddTraits(AccessibilityTraits::header)
                           .focusable(true, FocusInteractions::click)
                           .focused(isFocused.binding())
                           .onAppear([isFocused] { isFocused.set(true); })})
            .frame(FixedFrame{200, 60});
    }
    bool operator==(const ReplacedTitle&) const = default;
};

TEST_F(AtSpiEndToEnd, AFocusedTitleReplacedByAnotherIsHeardAsTheFocus)
{
    Observable<int> step(1);
    QtMainExecutor executor;
    ViewWidget window(View(ReplacedTitle{&step}), executor, testing::testMeasurer());
    window.resize(200, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const std::filesystem::path heard = session->folder() / "replaced.txt";
    ASSERT_TRUE(startListening(heard)) << contentsOf(session->folder() / "services.log");
    ASSERT_TRUE(window.accessibilityTree().find("Step 1")->isFocused) << window.accessibilityTree().text();

    step.set(2);
    EXPECT_TRUE(processEventsUntil([&] { return contentsOf(heard).find("focus:|heading|Step 2|") != std::string::npos; }))
        << contentsOf(heard);
}

// The title of one step, then of the next: another view at the same place, as a step's content
// replaced by the next step's is. A title renamed in place stays the one object.
struct SwappedTitle {
    Observable<int>* step;
    Observable<std::string>* name;

    View body(Context& context) const
    {
        context.observe(*step);
        context.observe(*name);
        return VStack({View(FocusedOnAppear{name->get()}).id(ViewID(step->get()))}).frame(FixedFrame{200, 60});
    }
    bool operator==(const SwappedTitle&) const = default;

    struct FocusedOnAppear {
        std::string title;

        View body(Context& context) const
        {
            const State<bool> isFocused = context.state(false);
            return Text(title)
                .accessibilityAddTraits(AccessibilityTraits::header)
                .focusable(true, FocusInteractions::click)
                .focused(isFocused.binding())
                .onAppear([isFocused] { isFocused.set(true); });
        }
        bool operator==(const FocusedOnAppear&) const = default;
    };
};

// A screen reader runs behind the events under load, and reads an object's name and states as it
// comes to its event, not as they were sent: had the next step's title the last one's object, the
// last title's late focus event would make the next one the screen reader's focus unspoken, and
// the next title's own focus event would then be a focus it already has, never heard.
TEST_F(AtSpiEndToEnd, ANewViewInAReplacedOnesPlaceIsANewObjectAndARenamedOneStaysTheSame)
{
    Observable<int> step(1);
    Observable<std::string> name("Shortcut");
    QtMainExecutor executor;
    ViewWidget window(View(SwappedTitle{&step, &name}), executor, testing::testMeasurer());
    window.resize(200, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::filesystem::path heard = session->folder() / "swapped.txt";
    ASSERT_TRUE(startListening(heard)) << contentsOf(session->folder() / "services.log");
    ASSERT_TRUE(processEventsUntil([&] { return window.accessibilityTree().find("Shortcut")->isFocused; }))
        << window.accessibilityTree().text();

    QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(&window);
    const auto titleId = [&] {
        EXPECT_EQ(widget->childCount(), 1) << window.accessibilityTree().text();
        return widget->childCount() == 1 ? QAccessible::uniqueId(widget->child(0)) : QAccessible::Id();
    };
    const auto titleFocusesHeard = [&] {
        std::istringstream lines(contentsOf(heard));
        int focuses = 0;
        for (std::string line; std::getline(lines, line);)
            focuses += line.starts_with("focus:|heading|Open with a Shortcut|") ? 1 : 0;
        return focuses;
    };
    const QAccessible::Id first = titleId();
    name.set("Open with a Shortcut");
    ASSERT_TRUE(processEventsUntil([&] { return titleFocusesHeard() == 1; })) << contentsOf(heard);
    EXPECT_EQ(titleId(), first) << "a title renamed in place is the same object";

    // The same name again, on the next step's own title.
    step.set(2);
    ASSERT_TRUE(processEventsUntil([&] { return titleFocusesHeard() == 2; })) << contentsOf(heard);
    EXPECT_NE(titleId(), first) << "the next step's title is an object of its own";
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr) << "the last step's title is gone, not renamed";
}

// Tab from a hosted text field to a drawn button: Qt would name the widget focused as it takes
// the keyboard from the field, before or after the button was named, and Orca's script for Qt
// follows such a claim whatever state the widget reports. The button is the only focus claimed,
// and the widget around it does not say it is focused.
TEST_F(AtSpiEndToEnd, ADrawnButtonReachedByTabFromATextFieldIsHeardAndNotTheWindow)
{
    std::string text;
    QtMainExecutor executor;
    ViewWidget window(View(VStack({TextField({.text = {[&] { return text; }, [&](std::string edited) { text = std::move(edited); }},
                                              .accessibilityLabel = "Name"})
                                       .focused(Binding<bool>::constant(true)),
                                   Button("Continue", [] {})})
                               .frame(FixedFrame{200, 80})),
                      executor, testing::testMeasurer());
    window.setWindowTitle("Welcome");
    window.resize(200, 80);
    ASSERT_TRUE(activate(window));
    ASSERT_TRUE(processEventsUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));

    const std::filesystem::path heard = session->folder() / "tabbed.txt";
    ASSERT_TRUE(startListening(heard)) << contentsOf(session->folder() / "services.log");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(processEventsUntil([&] { return window.hasFocus(); }));
    QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(&window);
    EXPECT_FALSE(widget->state().focused) << "the button has the focus, not the widget around it";

    // The bridge's focus events, one a claim, whatever the source says of itself as it is read.
    const std::string button = "focus:|push button|Continue|0";
    const auto claimsHeard = [&] {
        std::istringstream lines(contentsOf(heard));
        std::vector<std::string> claims;
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("focus:|"))
                claims.push_back(line);
        return claims;
    };
    ASSERT_TRUE(processEventsUntil([&] { return !claimsHeard().empty() && claimsHeard().back() == button; })) << contentsOf(heard);
    // The bus keeps the application's events in order: once an announcement made after the Tab
    // is heard, a claim of the widget coming late would be in too.
    ScreenReaderAnnouncer announcer;
    announcer.announce("Tabbed");
    ASSERT_TRUE(processEventsUntil([&] { return contentsOf(heard).find("|notification|Tabbed|1") != std::string::npos; }))
        << contentsOf(heard);
    for (const std::string& claim : claimsHeard())
        EXPECT_EQ(claim, button) << "every focus a screen reader follows after Tab is the button's";
}

// Tab into a text field whose caret is not where taking the keyboard puts it: a view's field moves
// its caret to the end of its text, and Qt's own line edit (Settings' fields) selects all of it, as
// the field takes the keyboard and before Qt names it focused. A screen reader told of that caret
// first takes the field as its focus unspoken, and then hears no focus move: the field's focus is
// the first thing heard of it, and the caret the user then moves is heard as before.
TEST_F(AtSpiEndToEnd, TabIntoATextFieldIsHeardAsItsFocusBeforeAnyCaretItTakes)
{
    installQtAccessibilityFactory();
    QtMainExecutor executor;
    std::string text = "Draft";
    const auto viewWindow = [&]() -> std::unique_ptr<QWidget> {
        TextFieldConfiguration field{.text = {[&] { return text; }, [&](std::string edited) { text = std::move(edited); }},
                                     .accessibilityLabel = "Name"};
        return std::make_unique<ViewWidget>(
            View(VStack({Button("Back", [] {}).focused(Binding<bool>::constant(true)), TextField(std::move(field))})
                     .frame(FixedFrame{200, 80})),
            executor, testing::testMeasurer());
    };
    const auto qtWindow = []() -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(window.get());
        auto* back = new QPushButton("Back", window.get());
        auto* field = new QLineEdit("Draft", window.get());
        field->setAccessibleName("Name");
        row->addWidget(back);
        row->addWidget(field);
        back->setFocus();
        return window;
    };
    const auto fieldEventsIn = [](const std::filesystem::path& heard) {
        std::istringstream lines(contentsOf(heard));
        std::vector<std::string> events;
        for (std::string line; std::getline(lines, line);)
            if (line.find("|text|Name|") != std::string::npos)
                events.push_back(line);
        return events;
    };
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<QWidget>()>>> windows{{"view", viewWindow}, {"qt", qtWindow}};
    for (const auto& [kind, make] : windows) {
        SCOPED_TRACE(kind + " field");
        std::unique_ptr<QWidget> window = make();
        window->setWindowTitle("Fields");
        window->resize(200, 80);
        ASSERT_TRUE(activate(*window));
        auto* field = window->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() != nullptr && !field->hasFocus(); }));
        field->setCursorPosition(0);

        const std::filesystem::path heard = session->folder() / (kind + "-field.txt");
        ASSERT_TRUE(startListening(heard)) << contentsOf(session->folder() / "services.log");
        // Heard once the bridge sends this listener's events.
        ScreenReaderAnnouncer announcer;
        announcer.announce("Listening to " + kind);
        ASSERT_TRUE(processEventsUntil([&] { return contentsOf(heard).find("|Listening to " + kind + "|1") != std::string::npos; }))
            << contentsOf(heard);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(processEventsUntil([&] { return field->hasFocus(); }));
        QTest::keyClick(field, Qt::Key_Home);
        ASSERT_TRUE(processEventsUntil([&] { return std::ranges::count(fieldEventsIn(heard), "object:text-caret-moved|text|Name|0") > 0; }))
            << "the caret moved by Home is heard\n"
            << contentsOf(heard);
        const std::vector<std::string> events = fieldEventsIn(heard);
        EXPECT_TRUE(events.front().starts_with("object:state-changed:focused|") || events.front().starts_with("focus:|"))
            << "the field is first heard as the focus\n"
            << contentsOf(heard);
    }
}

// F6 as a screen-reader user presses it in a window of regions around a search field: each region
// reached is heard as the focus by its name while the keyboard stays in the field, so a letter
// typed meanwhile lands there; stepping on to the field's own region is heard as the field again.
TEST_F(AtSpiEndToEnd, F6IsHeardAsTheNextRegionsNameWhileTypingStillLandsInTheField)
{
    std::string text;
    QtMainExecutor executor;
    const auto region = [](const std::string& name, int order) {
        return Text(name + " inside")
            .accessibilityElement(AccessibilityChildBehavior::contain)
            .focusSection(FocusRegion{.name = name, .order = order});
    };
    ViewWidget window(View(VStack({TextField({.text = {[&] { return text; }, [&](std::string edited) { text = std::move(edited); }},
                                              .accessibilityLabel = "Search"})
                                       .focused(Binding<bool>::constant(true))
                                       .focusSection(FocusRegion{.order = 0}),
                                   region("Scopes", 1), region("Clips", 2)})
                               .frame(FixedFrame{200, 100})),
                      executor, testing::testMeasurer());
    window.setWindowTitle("Regions");
    window.resize(200, 100);
    ASSERT_TRUE(activate(window));
    ASSERT_TRUE(processEventsUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    QWidget* field = QApplication::focusWidget();

    const std::filesystem::path heard = session->folder() / "regions.txt";
    ASSERT_TRUE(startListening(heard)) << contentsOf(session->folder() / "services.log");
    window.accessibilityTree();
    const auto lastHeard = [&](const std::string& focus) {
        return processEventsUntil([&] { return !focusesHeard(heard).empty() && focusesHeard(heard).back() == focus; });
    };

    QTest::keyClick(field, Qt::Key_F6);
    ASSERT_TRUE(lastHeard("object:state-changed:focused|panel|Scopes|1")) << contentsOf(heard);
    QTest::keyClick(field, Qt::Key_W);
    EXPECT_TRUE(processEventsUntil([&] { return text == "w"; })) << "the field holds \"" << text << "\"";
    EXPECT_EQ(QApplication::focusWidget(), field) << "the keyboard stays in the field";
    QTest::keyClick(field, Qt::Key_F6);
    ASSERT_TRUE(lastHeard("object:state-changed:focused|panel|Clips|1")) << contentsOf(heard);
    QTest::keyClick(field, Qt::Key_F6);
    ASSERT_TRUE(lastHeard("object:state-changed:focused|text|Search|1")) << contentsOf(heard);
    // A focus may be claimed twice over (its state and the focus event): what counts is each claim
    // after another.
    std::vector<std::string> moves = focusesHeard(heard);
    moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
    EXPECT_EQ(moves,
              (std::vector<std::string>{"object:state-changed:focused|panel|Scopes|1", "object:state-changed:focused|panel|Clips|1",
                                        "object:state-changed:focused|text|Search|1"}))
        << "each step is heard as the region it reached, and nothing else";
}

// A pop-up as Orca reads one: its chosen entry is its text, an arrow key changing the entry while
// the list is closed moves the screen reader's focus to the entry now chosen, and it says it is
// expanded while its list is open.
TEST_F(AtSpiEndToEnd, APopUpsChosenEntryIsItsTextAndAChangedEntryTakesTheFocus)
{
    installQtAccessibilityFactory();
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* label = new QLabel("Return key", &window);
    auto* box = new QComboBox(&window);
    box->addItems({"Pastes", "Copies", "Types"});
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    ASSERT_TRUE(activate(window));
    box->setFocus();
    ASSERT_TRUE(processEventsUntil([&] { return box->hasFocus(); }));

    QAccessibleInterface* popUp = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->role(), QAccessible::ComboBox);
    ASSERT_NE(popUp->textInterface(), nullptr);
    EXPECT_EQ(popUp->textInterface()->text(0, popUp->textInterface()->characterCount()), "Pastes");
    EXPECT_TRUE(popUp->state().expandable);
    EXPECT_FALSE(popUp->state().expanded);
    ASSERT_EQ(popUp->childCount(), 3);
    EXPECT_TRUE(popUp->child(0)->state().selected && popUp->child(0)->state().focused);
    EXPECT_FALSE(popUp->child(1)->state().selected || popUp->child(1)->state().focused);

    const std::filesystem::path heard = session->folder() / "popup.txt";
    ASSERT_TRUE(startListening(heard)) << contentsOf(session->folder() / "services.log");
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_TRUE(processEventsUntil([&] {
        return contentsOf(heard).find("object:state-changed:focused|list item|Copies|1") != std::string::npos;
    })) << contentsOf(heard);
    EXPECT_EQ(popUp->textInterface()->text(0, popUp->textInterface()->characterCount()), "Copies");

    box->showPopup();
    EXPECT_TRUE(processEventsUntil([&] { return popUp->state().expanded; }));
    box->hidePopup();
    EXPECT_TRUE(processEventsUntil([&] { return !popUp->state().expanded; }));
}

} // namespace
} // namespace tavlo::ui
