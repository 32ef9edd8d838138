#include "Platform/Concurrency/Spawn.h"
#include "TavloSystem/AccessibilityWindowContextProvider.h"
#include "TavloSystem/AppActivator.h"
#include "TavloSystem/DesktopApplications.h"
#include "Platform/Desktop/X11Connection.h"
#include "TavloSystem/FrontmostAppTracker.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/MiniWindowManager.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/StreamCollector.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace tavlo {
namespace {

// Two applications (xmessage windows with the instance names "editor" and "viewer") on a private
// X server, known to the desktop by two .desktop files of a private applications folder.
class FrontApplicationTest : public ::testing::Test {
protected:
    FrontApplicationTest()
    {
        writeEntry("org.example.Editor", "Editor", "editor");
        writeEntry("org.example.Viewer", "Viewer", "viewer");
        writeEntry("com.pemtar.Tavlo", "Tavlo", "panel");
        entries = std::make_shared<DesktopEntryIndex>(std::vector<std::filesystem::path>{applicationsFolder});
        editorPID = startApplication("editor", "Notes - Editor");
        viewerPID = startApplication("viewer", "Holiday photos");
        editorWindow = windowManager.waitForWindow("editor");
        viewerWindow = windowManager.waitForWindow("viewer");
        windowManager.namePID(editorWindow, editorPID);
        windowManager.namePID(viewerWindow, viewerPID);
    }

    void writeEntry(const std::string& id, const std::string& name, const std::string& windowClass)
    {
        std::filesystem::create_directories(applicationsFolder);
        std::ofstream(applicationsFolder / (id + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=true\nStartupWMClass=" << windowClass << "\n";
    }

    pid_t startApplication(const std::string& instance, const std::string& title)
    {
        return processes.startService({"xmessage", "-name", instance, "-title", title, "Hello"}, {{"DISPLAY", xvfb.displayName()}});
    }

    testing::XvfbServer xvfb;
    testing::MiniWindowManager windowManager{xvfb.displayName()};
    testing::DBusSession processes;
    testing::TemporaryDirectory folder;
    std::filesystem::path applicationsFolder = folder / "applications";
    std::shared_ptr<DesktopEntryIndex> entries;
    pid_t editorPID = -1;
    pid_t viewerPID = -1;
    xcb_window_t editorWindow = XCB_WINDOW_NONE;
    xcb_window_t viewerWindow = XCB_WINDOW_NONE;
};

TEST_F(FrontApplicationTest, FollowsActivationsWindowContextAndTermination)
{
    ASSERT_NE(editorWindow, XCB_WINDOW_NONE);
    ASSERT_NE(viewerWindow, XCB_WINDOW_NONE);
    FrontmostAppTracker tracker(FrontmostAppTracker::Options{xvfb.displayName(), entries});
    testing::StreamCollector<std::optional<AppIdentity>> changes(tracker.changes());
    testing::StreamCollector<AppIdentity> terminations(tracker.terminations());
    const AppIdentity editor{"org.example.Editor", "Editor"};
    const AppIdentity viewer{"org.example.Viewer", "Viewer"};

    // The window manager brings the editor forward.
    windowManager.activate(editorWindow);
    EXPECT_EQ(changes.waitFor(1), std::vector<std::optional<AppIdentity>>{editor});
    EXPECT_EQ(syncWait(tracker.current()), editor);
    // The paste keystroke follows the front window's own class, whatever desktop file names it.
    EXPECT_EQ(syncWait(tracker.currentWindowClass()), (WindowClass{"editor", "Xmessage"}));

    // Tavlo asks for the viewer; the window manager obliges and the activator sees it arrive.
    auto applications = std::make_shared<DesktopApplications>(xvfb.displayName(), entries);
    AppActivator activator(applications);
    RunningAppHandle viewerHandle{static_cast<std::int32_t>(viewerPID), viewer};
    EXPECT_TRUE(syncWait(activator.activate(viewerHandle, Duration::seconds(10))));
    EXPECT_EQ(changes.waitFor(2), (std::vector<std::optional<AppIdentity>>{editor, viewer}));
    EXPECT_EQ(syncWait(tracker.previousNonTavlo()), viewerHandle);

    // The window context names the front window's title and screen.
    AccessibilityWindowContextProvider provider(applications);
    const WindowContext context = syncWait(provider.context(static_cast<std::int32_t>(viewerPID), Duration::seconds(2)));
    EXPECT_EQ(context.windowTitle, "Holiday photos");
    const auto monitors = applications->desktop().monitors();
    ASSERT_FALSE(monitors.empty());
    EXPECT_EQ(context.display, monitors.front().name);

    // The server answers the idle-time and input-synthesis questions of the activity monitor
    // and the permissions.
    EXPECT_TRUE(applications->desktop().idleMilliseconds().has_value());
    EXPECT_TRUE(applications->desktop().hasInputSynthesis());

    // The viewer quits.
    processes.stopService(viewerPID);
    EXPECT_EQ(terminations.waitFor(1), std::vector<AppIdentity>{viewer});
    EXPECT_EQ(syncWait(tracker.previousNonTavlo()), std::nullopt);
}

// Our own window is in front only while it is shown: a hidden panel that the window manager still
// names as active is no application at all, or a copy made then would be put down to us.
TEST_F(FrontApplicationTest, OurOwnHiddenWindowIsNeverTheFrontApplication)
{
    ASSERT_NE(editorWindow, XCB_WINDOW_NONE);
    const pid_t ownPID = startApplication("panel", "Tavlo");
    const xcb_window_t ownWindow = windowManager.waitForWindow("panel");
    ASSERT_NE(ownWindow, XCB_WINDOW_NONE);
    windowManager.namePID(ownWindow, ownPID);
    FrontmostAppTracker tracker(FrontmostAppTracker::Options{.displayName = xvfb.displayName(), .entries = entries, .ownPID = ownPID});
    testing::StreamCollector<std::optional<AppIdentity>> changes(tracker.changes());
    const AppIdentity editor{"org.example.Editor", "Editor"};
    const AppIdentity own{"com.pemtar.Tavlo", "Tavlo"};

    struct Case {
        const char* name;
        const char* ownWindowCommand; // what xdotool does to our window first, if anything
        xcb_window_t activated; // the window the window manager then activates, if any
        std::optional<AppIdentity> front;
    };
    const Case cases[] = {
        {"another application's window", nullptr, editorWindow, editor},
        {"our window, shown", nullptr, ownWindow, own},
        {"our window, hidden while still named active", "windowunmap", XCB_WINDOW_NONE, std::nullopt},
        {"our window, shown again", "windowmap", XCB_WINDOW_NONE, own},
        {"our window hidden, another application's activated", "windowunmap", editorWindow, editor},
    };
    std::size_t activations = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.ownWindowCommand) {
            ASSERT_EQ(xvfb.runClient({"xdotool", row.ownWindowCommand, "--sync", std::to_string(ownWindow)}).exitCode, 0);
        }
        if (row.activated != XCB_WINDOW_NONE) {
            windowManager.activate(row.activated);
            ASSERT_EQ(changes.waitFor(++activations).size(), activations);
        }
        EXPECT_EQ(syncWait(tracker.current()), row.front);
        EXPECT_NE(syncWait(tracker.previousNonTavlo()).value_or(RunningAppHandle{}).pid, ownPID);
    }
}

// A window class that spells no desktop-file id ("notes" for "org.example.Notes") still leads to
// the application's id when the toolkit names it, as GTK and KDE applications do; the id Settings
// stores for an application chosen from its .desktop file is then the one its copies carry.
TEST_F(FrontApplicationTest, TheToolkitsApplicationIdNamesTheDesktopFile)
{
    std::ofstream(applicationsFolder / "org.example.Notes.desktop") << "[Desktop Entry]\nType=Application\nName=Notes\nExec=true\n";
    std::ofstream(applicationsFolder / "org.example.Board.desktop") << "[Desktop Entry]\nType=Application\nName=Board\nExec=true\n";
    const auto index = std::make_shared<DesktopEntryIndex>(std::vector<std::filesystem::path>{applicationsFolder});
    DesktopApplications applications(xvfb.displayName(), index);
    struct Case {
        const char* instance;
        const char* property; // the toolkit's property, if any
        const char* value;
        AppIdentity identity;
    };
    const Case cases[] = {
        {"notes", "_GTK_APPLICATION_ID", "org.example.Notes", {"org.example.Notes", "Notes"}},
        {"board", "_KDE_NET_WM_DESKTOP_FILE", "org.example.Board", {"org.example.Board", "Board"}},
        {"sketch", "_GTK_APPLICATION_ID", "org.example.NotInstalled", {"Xmessage", "Xmessage"}},
        {"plain", nullptr, nullptr, {"Xmessage", "Xmessage"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.instance);
        const pid_t pid = startApplication(row.instance, row.instance);
        const xcb_window_t window = windowManager.waitForWindow(row.instance);
        ASSERT_NE(window, XCB_WINDOW_NONE);
        windowManager.namePID(window, pid);
        if (row.property) {
            ASSERT_EQ(xvfb.runClient({"xprop", "-id", std::to_string(window), "-f", row.property, "8u", "-set", row.property, row.value})
                          .exitCode,
                      0);
        }
        // The window manager names the process on its own thread.
        std::optional<RunningAppHandle> handle;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!(handle = applications.applicationOf(window)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(handle);
        EXPECT_EQ(handle->identity, row.identity);
    }
}

// A copy's owner is a window that is often never mapped: GTK's names its process and client
// leader without a class, xclip's names nothing. Only what the window (or its leader) says, or
// belonging to the front application's process, credits the copy; whatever is in front does not.
TEST_F(FrontApplicationTest, ACopysOwnerWindowIsCreditedOnlyWhenItSaysWhoMadeIt)
{
    ASSERT_NE(editorWindow, XCB_WINDOW_NONE);
    ASSERT_NE(viewerWindow, XCB_WINDOW_NONE);
    FrontmostAppTracker tracker(FrontmostAppTracker::Options{xvfb.displayName(), entries});
    testing::StreamCollector<std::optional<AppIdentity>> changes(tracker.changes());
    windowManager.activate(editorWindow);
    ASSERT_EQ(changes.waitFor(1).size(), 1u);
    const AppIdentity editor{"org.example.Editor", "Editor"};
    const AppIdentity viewer{"org.example.Viewer", "Viewer"};

    X11Connection connection(xvfb.displayName());
    const auto helperWindow = [&](std::optional<pid_t> pid, std::optional<xcb_window_t> leader) {
        const xcb_window_t window = connection.createWindow(0);
        if (pid) {
            const auto value = static_cast<std::uint32_t>(*pid);
            xcb_change_property(connection.raw(), XCB_PROP_MODE_REPLACE, window, connection.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                                &value);
        }
        if (leader)
            xcb_change_property(connection.raw(), XCB_PROP_MODE_REPLACE, window, connection.atom("WM_CLIENT_LEADER"), XCB_ATOM_WINDOW, 32,
                                1, &*leader);
        connection.roundTrip();
        return window;
    };
    ASSERT_EQ(xvfb.runClient({"xclip", "-selection", "secondary", "-i"}, "copied by a script").exitCode, 0);
    // xclip returns once it has forked the process that serves the selection, which may take
    // the selection only a moment later.
    X11Reply<xcb_get_selection_owner_reply_t> owner;
    ASSERT_TRUE(testing::pollUntil(
        [&] {
            owner = X11Reply<xcb_get_selection_owner_reply_t>(xcb_get_selection_owner_reply(
                connection.raw(), xcb_get_selection_owner(connection.raw(), connection.atom("SECONDARY")), nullptr));
            return owner && owner->owner != XCB_WINDOW_NONE;
        },
        std::chrono::seconds(10)));

    struct Case {
        const char* name;
        xcb_window_t window;
        std::optional<AppIdentity> credited;
    };
    const Case cases[] = {
        {"the front application's own window", editorWindow, editor},
        {"a window of an application behind it", viewerWindow, viewer},
        {"a helper naming the front application's process", helperWindow(editorPID, std::nullopt), editor},
        {"a helper naming another application's process", helperWindow(viewerPID, std::nullopt), viewer},
        {"a helper led by another application's window", helperWindow(std::nullopt, viewerWindow), viewer},
        {"a window that names nothing", helperWindow(std::nullopt, std::nullopt), std::nullopt},
        {"xclip's selection window", owner->owner, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(syncWait(tracker.applicationOwning(row.window)), row.credited);
    }

    // The windows change between two copies of a burst: each copy goes by the windows there are at
    // its own lookup, not by those an earlier copy found.
    const pid_t sketchPID = startApplication("sketch", "Sketch");
    ASSERT_NE(windowManager.waitForWindow("sketch"), XCB_WINDOW_NONE);
    EXPECT_EQ(syncWait(tracker.applicationOwning(helperWindow(sketchPID, std::nullopt))), (AppIdentity{"Xmessage", "Xmessage"}))
        << "a helper of an application that appeared since the last copy";
    processes.stopService(viewerPID);
    ASSERT_TRUE(testing::pollUntil(
        [&] {
            return !X11Reply<xcb_get_window_attributes_reply_t>(
                xcb_get_window_attributes_reply(connection.raw(), xcb_get_window_attributes(connection.raw(), viewerWindow), nullptr));
        },
        std::chrono::seconds(10)));
    EXPECT_EQ(syncWait(tracker.applicationOwning(helperWindow(viewerPID, std::nullopt))), std::nullopt)
        << "a helper naming the process of an application that quit since the last copy";
}

// The sequence Openbox writes to _NET_ACTIVE_WINDOW while the panel opens over the editor, closes,
// and the user then clicks into the viewer: the manager names no window between any two. Such a
// moment answers "nothing in front" but is never published as a new front application, so the
// panel keeps its paste target; the keystroke class meanwhile is the last other window's, where
// the focus returns, and our shown window is published as Tavlo whatever its class.
TEST_F(FrontApplicationTest, AMomentWithNoActiveWindowIsNoNewFrontApplication)
{
    ASSERT_NE(editorWindow, XCB_WINDOW_NONE);
    const pid_t ownPID = startApplication("panel", "Tavlo");
    const xcb_window_t ownWindow = windowManager.waitForWindow("panel");
    ASSERT_NE(ownWindow, XCB_WINDOW_NONE);
    windowManager.namePID(ownWindow, ownPID);
    FrontmostAppTracker tracker(FrontmostAppTracker::Options{.displayName = xvfb.displayName(), .entries = entries, .ownPID = ownPID});
    testing::StreamCollector<std::optional<AppIdentity>> changes(tracker.changes());
    const AppIdentity editor{"org.example.Editor", "Editor"};
    const AppIdentity viewer{"org.example.Viewer", "Viewer"};
    const AppIdentity own{"com.pemtar.Tavlo", "Tavlo"};
    const WindowClass editorClass{"editor", "Xmessage"};

    struct Step {
        const char* name;
        const char* ownWindowCommand; // what xdotool does to our window first, if anything
        xcb_window_t active;
        std::optional<AppIdentity> front;
        std::optional<WindowClass> keystrokeClass;
    };
    const Step recorded[] = {
        {"the editor in front", nullptr, editorWindow, editor, editorClass},
        {"the editor unfocused as the panel maps", nullptr, XCB_WINDOW_NONE, std::nullopt, editorClass},
        {"the panel focused", nullptr, ownWindow, own, WindowClass{"panel", "Xmessage"}},
        {"the panel unmapped and unfocused", "windowunmap", XCB_WINDOW_NONE, std::nullopt, editorClass},
        {"the editor focused again", nullptr, editorWindow, editor, editorClass},
        {"the editor unfocused by a click on the viewer", nullptr, XCB_WINDOW_NONE, std::nullopt, editorClass},
        {"the viewer focused", nullptr, viewerWindow, viewer, WindowClass{"viewer", "Xmessage"}},
    };
    for (const Step& step : recorded) {
        SCOPED_TRACE(step.name);
        if (step.ownWindowCommand) {
            ASSERT_EQ(xvfb.runClient({"xdotool", step.ownWindowCommand, "--sync", std::to_string(ownWindow)}).exitCode, 0);
        }
        windowManager.activate(step.active);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (syncWait(tracker.current()) != step.front && std::chrono::steady_clock::now() < deadline) { }
        EXPECT_EQ(syncWait(tracker.current()), step.front);
        EXPECT_EQ(syncWait(tracker.currentWindowClass()), step.keystrokeClass);
    }
    EXPECT_EQ(changes.waitFor(4), (std::vector<std::optional<AppIdentity>>{editor, own, editor, viewer}));
    EXPECT_EQ(syncWait(tracker.previousNonTavlo()).value_or(RunningAppHandle{}).identity, viewer);
}

// On a Wayland session XWayland's active window is None while a Wayland window holds the keyboard:
// the front is then out of the keystroke's reach, named as the compositor names it; an X window
// in front is reached. On X11 a moment without an active window is no such thing.
TEST_F(FrontApplicationTest, NoActiveWindowBesideWaylandIsAFrontOutOfTheKeystrokesReach)
{
    const AppIdentity foot{"foot", "Foot"};
    FrontmostAppTracker beside(
        FrontmostAppTracker::Options{.displayName = xvfb.displayName(), .entries = entries, .onWaylandSession = true, .waylandFront = [&] {
                                         return FrontmostAppTracking::OutOfReach{foot};
                                     }});
    FrontmostAppTracker alone(FrontmostAppTracker::Options{xvfb.displayName(), entries});
    const auto settlesAt = [](const FrontmostAppTracker& tracker, const std::optional<FrontmostAppTracking::OutOfReach>& expected) {
        return testing::pollUntil([&] { return tracker.frontOutOfReach() == expected; }, std::chrono::seconds(10));
    };
    windowManager.activate(editorWindow);
    EXPECT_TRUE(settlesAt(beside, std::nullopt));
    windowManager.activate(XCB_WINDOW_NONE);
    EXPECT_TRUE(settlesAt(beside, FrontmostAppTracking::OutOfReach{foot}));
    EXPECT_TRUE(settlesAt(alone, std::nullopt));
    windowManager.activate(viewerWindow);
    EXPECT_TRUE(settlesAt(beside, std::nullopt));
}

} // namespace
} // namespace tavlo
