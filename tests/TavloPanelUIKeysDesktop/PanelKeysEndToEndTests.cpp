// Keys that xdotool types into a window under a private X server, with a text field focused, read
// as the panel reads them: decoded from Qt's events with the server's key codes, control chords
// read from Ctrl or Super, then the key map. Keys the map has no use for reach the field.
#include "Platform/UI/Input/EventModifiers.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Controls/TextField.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloPanelUI/Keys/PanelKeyChords.h"
#include "TestSupport/XvfbServer.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using C = PanelCommand::Case;

// A query field and the panel's key path around it; every resolved command is kept.
class KeyProbe {
public:
    std::string text;
    std::vector<PanelCommand> commands;
    std::vector<ui::EventModifiers> held;
    // The key monitor reads this member on each press, so assigning a new map takes effect without
    // rebuilding the view.
    PanelKeyMap map;

    ui::View view()
    {
        // The field has no storage of its own here: edits land in `text`, which the key monitor
        // also checks for its empty-query context. The closures hold `this`, so the probe has to
        // outlive any window showing this view.
        ui::View field = ui::TextField({.text = {[this] { return text; }, [this](std::string edited) { text = std::move(edited); }}})
                             .focused(ui::Binding<bool>::constant(true))
                             .frame(ui::FixedFrame{300, 24});
        return ui::VStack({field})
            .onKeyMonitor([this](const ui::KeyPress& press) {
                const PanelKeyPress read = PanelKeyChords(map).read(PanelKeyPress::decoded(press));
                std::optional<PanelCommand> command = map.command(read, PanelKeyMap::Context{.isQueryEmpty = text.empty()});
                if (command)
                    commands.push_back(*command);
                // True claims the press, so the field does not insert it; false lets it go on to
                // the field. That is how a plain "a" ends up in `text` while Return does not.
                return command.has_value();
            })
            .onModifierKeysChange([this](ui::EventModifiers, ui::EventModifiers modifiers) { held.push_back(modifiers); });
    }
};

TEST(PanelKeysEndToEnd, KeysFromXdotoolResolveAsThePanelReadsThem)
{
    testing::XvfbServer server;
    // Both variables must be set before the application object exists, because Qt picks its
    // platform plugin and opens the display during construction.
    qputenv("DISPLAY", QByteArray::fromStdString(server.displayName()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    testing::ensureQtApplication();

    KeyProbe probe;
    ui::QtMainExecutor executor;
    ui::ViewWidget window(probe.view(), executor, testing::testMeasurer());
    window.resize(300, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Synthetic keys go to whichever window has the X input focus, so focus is given explicitly.
    // The tool waits for the server's side; the event loop below must then run until Qt also
    // counts the window as active.
    auto focused = server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(window.winId())});
    ASSERT_EQ(focused.exitCode, 0) << focused.errorOutput;
    ASSERT_TRUE(testing::processEventsUntil([&] { return QApplication::activeWindow() == &window; }));

    // A failed ASSERT in here leaves only this lambda, not the test, so a caller goes on to its
    // own wait.
    auto typeKeys = [&](const std::vector<std::string>& keys) {
        std::vector<std::string> arguments{"xdotool", "key", "--clearmodifiers"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        auto typed = server.runClient(arguments);
        ASSERT_EQ(typed.exitCode, 0) << typed.errorOutput;
    };
    auto expectCommand = [&](const std::string& key, const PanelCommand& expected) {
        SCOPED_TRACE(key);
        // Cleared before typing, so that the wait cannot be satisfied by the command of an earlier
        // key.
        probe.commands.clear();
        typeKeys({key});
        ASSERT_TRUE(testing::processEventsUntil([&] { return !probe.commands.empty(); }));
        EXPECT_EQ(probe.commands.front(), expected);
    };

    expectCommand("Return", C::paste);
    expectCommand("KP_Enter", C::paste);
    expectCommand("ctrl+k", C::actions);
    expectCommand("super+ctrl+2", PanelCommand::selectScope(2));
    expectCommand("ctrl+n", PanelCommand::move(FocusMove::next()));
    expectCommand("super+p", PanelCommand::move(FocusMove::previous()));

    // With Control as the quick-paste modifier, Super+1 pastes the first clip and Ctrl+0 pastes
    // the code. Earlier, under the default map, a digit with both Super and Ctrl chose a scope.
    probe.map = PanelKeyMap(defaultCommandBindings(), QuickPasteModifier::control);
    expectCommand("super+1", PanelCommand::pasteAt(1));
    expectCommand("ctrl+0", C::pasteCode);

    // The chords typed above also pressed and released modifiers, so their records are dropped
    // first.
    probe.held.clear();
    auto pressedSuper = server.runClient({"xdotool", "keydown", "super"});
    ASSERT_EQ(pressedSuper.exitCode, 0) << pressedSuper.errorOutput;
    auto releasedSuper = server.runClient({"xdotool", "keyup", "super"});
    ASSERT_EQ(releasedSuper.exitCode, 0) << releasedSuper.errorOutput;
    // Press and release are both sent before this wait. Two records are expected: Super alone,
    // then the empty set once it is up.
    ASSERT_TRUE(testing::processEventsUntil([&] { return probe.held.size() >= 2; }));
    EXPECT_EQ(probe.held, (std::vector<ui::EventModifiers>{ui::EventModifiers::super, ui::EventModifiers()}));

    probe.commands.clear();
    typeKeys({"a", "b"});
    // The exact match also shows that none of the earlier command keys left a character in the
    // field.
    EXPECT_TRUE(testing::processEventsUntil([&] { return probe.text == "ab"; })) << probe.text;
    EXPECT_TRUE(probe.commands.empty());

    auto turkish = server.runClient({"setxkbmap", "tr"});
    ASSERT_EQ(turkish.exitCode, 0) << turkish.errorOutput;
    // The dotless ı is a different character from i, yet the chord still resolves to the info
    // command. The field holds "ab" by now, so this also runs with a query that is not empty.
    expectCommand("ctrl+idotless", C::info);
}

} // namespace
} // namespace tavlo
