#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/WakeSignal.h"
#include "Platform/Desktop/X11Connection.h"
#include "TavloSystem/AXWindowContextProvider.h"
#include "TavloSystem/AppActivator.h"
#include "TavloSystem/DesktopApplications.h"
#include "TavloSystem/FrontmostAppTracker.h"
#include "TavloSystemServices/StreamCollector.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace tavlo {
namespace {

// What a window manager does for the code under test, on a thread of its own: maps new windows,
// remembers them by WM_CLASS instance, and makes a window active (_NET_ACTIVE_WINDOW on the
// root) when a client asks for it.
class MiniWindowManager {
public:
    explicit MiniWindowManager(const std::string& display) : connection_(display)
    {
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.raw(), connection_.root(), XCB_CW_EVENT_MASK, &mask);
        activeWindow_ = connection_.atom("_NET_ACTIVE_WINDOW");
        connection_.flush();
        thread_ = std::thread([this] { run(); });
    }

    ~MiniWindowManager()
    {
        wake_.wake();
        thread_.join();
    }

    // The window of the client whose WM_CLASS instance is `instance`, once it was mapped.
    xcb_window_t waitForWindow(const std::string& instance)
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(20), [&] { return windows_.count(instance) > 0; });
        const auto found = windows_.find(instance);
        return found == windows_.end() ? xcb_window_t{XCB_WINDOW_NONE} : found->second;
    }

    void activate(xcb_window_t window) { post([this, window] { setActive(window); }); }

private:
    void post(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.wake();
    }

    void setActive(xcb_window_t window)
    {
        xcb_change_property(connection_.raw(), XCB_PROP_MODE_REPLACE, connection_.root(), activeWindow_,
                            XCB_ATOM_WINDOW, 32, 1, &window);
        connection_.flush();
    }

    void run()
    {
        for (;;) {
            X11Event event = connection_.nextEvent(wake_.descriptor());
            if (!event) {
                wake_.drain();
                std::vector<std::function<void()>> jobs;
                {
                    std::lock_guard lock(mutex_);
                    jobs.swap(jobs_);
                }
                if (jobs.empty())
                    return;  // woken without work: the manager goes away
                for (auto& job : jobs)
                    job();
                continue;
            }
            handle(*event);
        }
    }

    void handle(const xcb_generic_event_t& event)
    {
        switch (event.response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const auto& request = reinterpret_cast<const xcb_map_request_event_t&>(event);
            xcb_map_window(connection_.raw(), request.window);
            connection_.flush();
            remember(request.window);
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto& request = reinterpret_cast<const xcb_configure_request_event_t&>(event);
            const std::uint32_t values[] = {static_cast<std::uint32_t>(request.x), static_cast<std::uint32_t>(request.y),
                                            request.width, request.height};
            xcb_configure_window(connection_.raw(), request.window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                     XCB_CONFIG_WINDOW_HEIGHT,
                                 values);
            connection_.flush();
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            if (message.type == activeWindow_)
                setActive(message.window);
            break;
        }
        default:
            break;
        }
    }

    void remember(xcb_window_t window)
    {
        const auto cookie = xcb_get_property(connection_.raw(), 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64);
        X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_.raw(), cookie, nullptr));
        if (!reply)
            return;
        const std::string text(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
        std::lock_guard lock(mutex_);
        windows_[text.substr(0, text.find('\0'))] = window;
        changed_.notify_all();
    }

    X11Connection connection_;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    WakeSignal wake_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, xcb_window_t> windows_;
    std::vector<std::function<void()>> jobs_;
    std::thread thread_;
};

// Two applications (xmessage windows with the instance names "editor" and "viewer") on a private
// X server, known to the desktop by two .desktop files of a private applications folder.
class FrontApplicationTest : public ::testing::Test {
protected:
    FrontApplicationTest()
    {
        writeEntry("org.example.Editor", "Editor", "editor");
        writeEntry("org.example.Viewer", "Viewer", "viewer");
        entries = std::make_shared<DesktopEntryIndex>(std::vector<std::filesystem::path>{applicationsFolder});
        editorPID = startApplication("editor", "Notes - Editor");
        viewerPID = startApplication("viewer", "Holiday photos");
        editorWindow = windowManager.waitForWindow("editor");
        viewerWindow = windowManager.waitForWindow("viewer");
        // Toolkits name their process on their windows; xmessage does not, so the test does.
        namePID(editorWindow, editorPID);
        namePID(viewerWindow, viewerPID);
    }

    void writeEntry(const std::string& id, const std::string& name, const std::string& windowClass)
    {
        std::filesystem::create_directories(applicationsFolder);
        std::ofstream(applicationsFolder / (id + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=true\nStartupWMClass=" << windowClass
            << "\n";
    }

    pid_t startApplication(const std::string& instance, const std::string& title)
    {
        return processes.startService({"xmessage", "-name", instance, "-title", title, "Hello"},
                                      {{"DISPLAY", xvfb.displayName()}});
    }

    void namePID(xcb_window_t window, pid_t pid)
    {
        const auto value = static_cast<std::uint32_t>(pid);
        xcb_change_property(client.raw(), XCB_PROP_MODE_REPLACE, window, client.atom("_NET_WM_PID"),
                            XCB_ATOM_CARDINAL, 32, 1, &value);
        client.flush();
    }

    testing::XvfbServer xvfb;
    MiniWindowManager windowManager{xvfb.displayName()};
    X11Connection client{xvfb.displayName()};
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

    // Tavlo asks for the viewer; the window manager obliges and the activator sees it arrive.
    auto applications = std::make_shared<DesktopApplications>(xvfb.displayName(), entries);
    AppActivator activator(applications);
    RunningAppHandle viewerHandle{static_cast<std::int32_t>(viewerPID), viewer};
    EXPECT_TRUE(syncWait(activator.activate(viewerHandle, Duration::seconds(10))));
    EXPECT_EQ(changes.waitFor(2), (std::vector<std::optional<AppIdentity>>{editor, viewer}));
    EXPECT_EQ(syncWait(tracker.previousNonTavlo()), viewerHandle);

    // The window context names the front window's title and screen.
    AXWindowContextProvider provider(applications);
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

} // namespace
} // namespace tavlo
