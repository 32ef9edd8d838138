// The real tavlo-app on a Wayland session: capture through data control, the application in front
// through foreign toplevels, paste through the virtual keyboard, the panel on XWayland opened by
// the compositor's binding of "tavlo open".
//
// Every program of the session (sway, the application, its tool, wl-copy, foot, the GTK field,
// the session's keyboard) runs as the session's user, as on a user's desktop: sway runs its
// bindings as its own user, and the application answers only its own user's tool (SwayServer.h
// says who that is when the test is root). The test reads the library with sqlite3 and the
// targets' files directly.
#include "AppSession/AppProcess.h"
#include "AppSession/JourneyRounds.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/SwayServer.h"
#include "TestSupport/TemporaryDirectory.h"
#include "Tavlo/OnWayland/WaylandSessionHelpers.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <cstring>
#include <vector>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class WaylandSession : public ::testing::Test {
protected:
    WaylandSession()
        : home_(folder_ / "home"), data_(folder_ / "data"),
          sway_("bindsym Ctrl+Alt+V exec " + programs::tool().string() + " --data-dir " + data_.string() + " open\n")
    {
        fs::create_directories(home_ / ".local/share/applications");
        fs::create_directories(folder_ / "runtime");
        fs::permissions(folder_ / "runtime", fs::perms::owner_all);
        fs::create_directories(data_);
        // The GTK field's desktop entry: its app id is the entry's StartupWMClass, not its id.
        std::ofstream(home_ / ".local/share/applications/org.example.TavloTestField.desktop")
            << "[Desktop Entry]\nType=Application\nName=Tavlo Test Field\nExec=true\nStartupWMClass=tavlo-test-field\n";
        fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        sway_.giveToSessionUser(home_);
        sway_.giveToSessionUser(folder_ / "runtime");
        sway_.giveToSessionUser(data_);
    }

    // One keyboard for the whole session, made before anything types, as a user's is there before
    // they type: its keymap reaches XWayland once (wtype's, new at every call, lose keys there).
    void SetUp() override
    {
        const fs::path socketPath = folder_ / "runtime" / "keyboard.socket";
        keyboard_ = startInSession({"python3", (sourceTree() / "tests/TestSupport/wayland_keyboard.py").string(), socketPath.string()});
        ASSERT_TRUE(waitUntil([&] { return fs::exists(socketPath); })) << keyboard_->errorOutput();
    }

    // Types `strokes` on the session's keyboard, each a key with the modifiers held for it
    // ("ctrl+alt+v", "Home Return", "logo+ctrl+v"); returns once the compositor has handled them.
    void type(const std::string& strokes) const
    {
        const std::string answer = askKeyboard(folder_ / "runtime" / "keyboard.socket", strokes);
        ASSERT_EQ(answer, "ok") << strokes << "\n" << keyboard_->errorOutput();
    }

    // The variables of a program of the session; `waylandDisplay` replaces the compositor's socket
    // (the application's own socket where the test hides protocols from it).
    std::vector<std::string> variables(const std::string& waylandDisplay = {}) const
    {
        std::vector<std::string> set{
            "PATH=/usr/local/bin:/usr/bin:/bin",
            "HOME=" + home_.string(),
            "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(),
            "XDG_DATA_HOME=" + (home_ / ".local/share").string(),
            "XDG_CONFIG_HOME=" + (home_ / ".config").string(),
            "XDG_CACHE_HOME=" + (home_ / ".cache").string(),
            "LANG=C.UTF-8",
            "WAYLAND_DISPLAY=" + (waylandDisplay.empty() ? sway_.waylandDisplay() : waylandDisplay),
            "DISPLAY=" + sway_.xDisplay(),
            "SWAYSOCK=" + sway_.ipcSocket(),
        };
        for (const char* passed : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TAVLO_LOG_LEVEL"})
            if (const char* value = std::getenv(passed))
                set.push_back(std::string(passed) + "=" + value);
        return set;
    }

    ProcessResult run(const std::vector<std::string>& arguments, const std::string& input = {}) const
    {
        return runProcess(sway_.asSessionUser(variables(), arguments), ProcessOptions{.input = input, .limit = 60s});
    }

    std::unique_ptr<AppProcess> startInSession(const std::vector<std::string>& arguments, const std::string& waylandDisplay = {}) const
    {
        const std::vector<std::string> command = sway_.asSessionUser(variables(waylandDisplay), arguments);
        const std::string program = command.front() == "env" ? "/usr/bin/env" : "/usr/sbin/runuser";
        return std::make_unique<AppProcess>(program, std::vector<std::string>(command.begin() + 1, command.end()),
                                            AppProcess::Environment{}, folder_.path());
    }

    // tavlo-app on its own session bus, isolated and past onboarding, running once it wrote its
    // launch report. `hidden` names the compositor's protocols the application is not to see: it
    // then talks to the compositor through a socket that hides them, as on a compositor without
    // them (other programs of the session see all).
    void startApplication(const std::vector<std::string>& hidden = {}) { startApplicationWith(hidden, {"--skip-onboarding"}); }

    // As a user starts it the first time: onboarding opens.
    void startFirstRun() { startApplicationWith({}, {}); }

    void startApplicationWith(const std::vector<std::string>& hidden, const std::vector<std::string>& options)
    {
        std::string display;
        if (!hidden.empty()) {
            display = (folder_ / "runtime" / "hiding-proxy").string();
            std::vector<std::string> proxy{"python3", (sourceTree() / "tests/TestSupport/wayland_hiding_proxy.py").string(), display,
                                           sway_.waylandDisplay()};
            proxy.insert(proxy.end(), hidden.begin(), hidden.end());
            proxy_ = startInSession(proxy);
            ASSERT_TRUE(waitUntil([&] { return fs::exists(display); })) << proxy_->errorOutput();
        }
        std::vector<std::string> command{"dbus-run-session", "--", programs::app().string(), "--data-dir", data_.string()};
        command.insert(command.end(), options.begin(), options.end());
        app_ = startInSession(command, display);
        ASSERT_TRUE(waitUntil([&] { return fs::exists(data_ / "launch.txt"); }, 60s)) << app_->errorOutput();
    }

    std::string doctor() const { return run({programs::tool().string(), "--data-dir", data_.string(), "doctor"}).output; }

    // The compositor's output as a PNG in the test's folder, kept in $TAVLO_WAYLAND_SCREENSHOTS
    // (a folder) when set.
    void screenshot(const std::string& name) const
    {
        const fs::path picture = folder_ / "runtime" / (name + ".png");
        ASSERT_EQ(run({"grim", picture.string()}).exitCode, 0);
        ASSERT_GT(fs::file_size(picture), 1000u);
        if (const char* keep = std::getenv("TAVLO_WAYLAND_SCREENSHOTS"))
            fs::copy_file(picture, fs::path(keep) / picture.filename(), fs::copy_options::overwrite_existing);
    }

    // Presses the panel shortcut, which sway runs as "tavlo open", and waits until the panel holds
    // the keyboard: the keys typed next go there.
    void pressThePanelShortcut() const
    {
        ASSERT_NO_FATAL_FAILURE(type("ctrl+alt+v"));
        ASSERT_TRUE(waitUntil([&] { return panelShown() && isFocused("com.pemtar.Tavlo") && panelHasXKeyboard(); }))
            << focusedApp() << app_->errorOutput();
    }

    // Sway gives the keyboard to the panel's surface before XWayland gives the X focus to its
    // window; keys typed in between reach no window, as they would for a user typing ahead of a
    // window that has not appeared.
    bool panelHasXKeyboard() const
    {
        const ProcessOptions onXWayland{.environment = sway_.environment(), .limit = 10s};
        const std::string panels =
            runProcess({"xdotool", "search", "--onlyvisible", "--class", "^com\\.pemtar\\.Tavlo$"}, onXWayland).output;
        const std::string focused = runProcess({"xdotool", "getwindowfocus"}, onXWayland).output;
        return !focused.empty() && ("\n" + panels).find("\n" + focused) != std::string::npos;
    }

    // Copies `text` in wl-copy and, once it is stored and `appID` holds the keyboard, opens the
    // panel over it.
    void copyAndOpenThePanelOver(const std::string& appID, const std::string& text) const
    {
        copyWithWlCopy(text);
        ASSERT_TRUE(waitUntil([&] { return history().find(text) != std::string::npos; }));
        ASSERT_TRUE(waitUntil([&] { return isFocused(appID); })) << focusedApp();
        pressThePanelShortcut();
    }

    void focus(const std::string& criteria) const
    {
        const ProcessResult focused = sway_.swaymsg({criteria + " focus"});
        ASSERT_EQ(focused.exitCode, 0) << focused.output << focused.errorOutput;
    }

    std::string history() const { return run({programs::tool().string(), "--data-dir", data_.string(), "history"}).output; }

    std::string query(const std::string& sql) const
    {
        return runProcess({"sqlite3", (data_ / "Support" / "Tavlo.sqlite").string(), sql}).output;
    }

    void copyWithWlCopy(const std::string& text) const { ASSERT_EQ(run({"wl-copy", "--", text}).exitCode, 0); }

    // The app id of the window sway gives the keyboard to (an X11 window's class), from its tree.
    std::string focusedApp() const
    {
        static const std::string findFocused =
            "import json, sys\n"
            "def walk(node):\n"
            "    if node.get('focused'):\n"
            "        print(node.get('app_id') or (node.get('window_properties') or {}).get('class') or '', end='')\n"
            "    for child in node.get('nodes', []) + node.get('floating_nodes', []):\n"
            "        walk(child)\n"
            "walk(json.load(sys.stdin))\n";
        return runProcess({"python3", "-c", findFocused}, ProcessOptions{.input = sway_.swaymsg({"-t", "get_tree"}).output}).output;
    }

    bool isFocused(const std::string& appID) const { return focusedApp() == appID; }

    bool panelShown() const
    {
        return runProcess({"xdotool", "search", "--onlyvisible", "--class", "^com\\.pemtar\\.Tavlo$"},
                          ProcessOptions{.environment = sway_.environment(), .limit = 10s})
                   .exitCode
            == 0;
    }

    TemporaryDirectory folder_;
    fs::path home_;
    fs::path data_;
    SwayServer sway_;
    std::unique_ptr<AppProcess> keyboard_;
    std::unique_ptr<AppProcess> proxy_;
    std::unique_ptr<AppProcess> app_;
};

// A copy in a Wayland application shows in `tavlo history`; how long after the copy it was stored
// is printed (the figure is measured, not asserted). The GTK field's copy is credited to it by its
// desktop-file id, matched from its app id through its entry's StartupWMClass, with its window's
// title.
TEST_F(WaylandSession, CopiesOfWaylandApplicationsReachTheHistory)
{
    startApplication();
    std::vector<std::int64_t> latencies;
    for (int sample = 0; sample < 20; ++sample) {
        SCOPED_TRACE(sample);
        const std::string text = "wayland-sample-" + std::to_string(sample) + "-" + std::to_string(nowMilliseconds());
        const std::int64_t copied = nowMilliseconds();
        copyWithWlCopy(text);
        ASSERT_TRUE(waitUntil([&] { return history().find(text) != std::string::npos; })) << history();
        const std::string stored = query("SELECT created_at FROM clip WHERE preview_text = '" + text + "'");
        latencies.push_back(std::stoll(stored) - copied);
    }
    std::sort(latencies.begin(), latencies.end());
    std::cout << "copy to stored clip, 20 samples (ms): min " << latencies.front() << ", median " << latencies[10] << ", max "
              << latencies.back() << "\n";

    const std::string gtkText = "gtk-field-copy-" + std::to_string(nowMilliseconds());
    const auto field = startInSession({"env", "GDK_BACKEND=wayland", "/usr/bin/python3",
                                       (sourceTree() / "tests/Tavlo/OnWayland/gtk_field.py").string(), "copy", gtkText});
    ASSERT_TRUE(waitUntil([&] { return isFocused("tavlo-test-field"); })) << focusedApp();
    ASSERT_TRUE(waitUntil([&] { return history().find(gtkText) != std::string::npos; })) << history();
    EXPECT_EQ(query("SELECT a.bundle_id, c.source_window_title FROM clip c JOIN app a ON a.id = c.source_app_id WHERE c.preview_text = '"
                    + gtkText + "'"),
              "org.example.TavloTestField|Tavlo test field\n");
}

// While capture is paused nothing of a copy is asked for over data control, copy after copy:
// wl-copy, whose every protocol message WAYLAND_DEBUG writes out, is sent no request for its
// content (its types come with the offer). After the resume the next copy is read and kept.
TEST_F(WaylandSession, WhilePausedNoCopyIsAskedForItsContent)
{
    startApplication();
    const std::string tool = programs::tool().string();
    ASSERT_EQ(run({tool, "--data-dir", data_.string(), "pause"}).exitCode, 0);
    const auto ownerLogging = [&](const std::string& text) {
        return startInSession({"env", "WAYLAND_DEBUG=1", "wl-copy", "--foreground", "--", text});
    };
    const auto asked = [](const AppProcess& owner) { return owner.errorOutput().find(".send(\"") != std::string::npos; };
    const auto skipped = [&] { return query("SELECT count(*) FROM ledger_event WHERE kind = 'skippedPaused';"); };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::unique_ptr<AppProcess> owner = ownerLogging("paused-copy-" + std::to_string(round));
        ASSERT_TRUE(waitUntil([&] { return skipped() == std::to_string(round + 1) + "\n"; })) << skipped() << app_->errorOutput();
        EXPECT_FALSE(asked(*owner)) << owner->errorOutput();
    }
    EXPECT_EQ(query("SELECT count(*) FROM clip WHERE preview_text LIKE 'paused-copy-%';"), "0\n");

    ASSERT_EQ(run({tool, "--data-dir", data_.string(), "resume"}).exitCode, 0);
    const std::string resumed = "after-the-resume-" + std::to_string(nowMilliseconds());
    const std::unique_ptr<AppProcess> owner = ownerLogging(resumed);
    ASSERT_TRUE(waitUntil([&] { return history().find(resumed) != std::string::npos; })) << history();
    EXPECT_TRUE(asked(*owner)) << owner->errorOutput();
}

// A burst of copies made by wl-copy 20 ms apart is kept (at least 95 % of it): each offer is asked
// for its text the moment it is announced, before the next copy replaces it. CI runs 100 copies;
// TAVLO_WAYLAND_BURST_COPIES=1000 runs the full measurement.
TEST_F(WaylandSession, BurstOfCopiesIsKept)
{
    startApplication();
    const char* asked = std::getenv("TAVLO_WAYLAND_BURST_COPIES");
    const int copies = asked != nullptr ? std::max(1, std::atoi(asked)) : 100;
    const std::string tag = "burst-" + std::to_string(nowMilliseconds()) + "-";
    const std::string script =
        "i=1; while [ $i -le " + std::to_string(copies) + " ]; do wl-copy -- \"" + tag + "$i\"; sleep 0.02; i=$((i+1)); done";
    ASSERT_EQ(run({"sh", "-c", script}).exitCode, 0);
    const std::string count = "SELECT count(*) FROM clip WHERE preview_text LIKE '" + tag + "%'";
    // The last copy arriving means every earlier one was read or lost.
    ASSERT_TRUE(waitUntil([&] { return history().find(tag + std::to_string(copies)) != std::string::npos; }));
    const int kept = std::stoi(query(count));
    std::cout << "burst of " << copies << " wl-copy copies 20 ms apart: " << kept << " kept (" << (100.0 * kept / copies) << " %)\n";
    EXPECT_GE(kept * 100, copies * 95);
}

// A paste target of the journeys: a Wayland window that writes everything it receives to a file.
struct PasteTarget {
    std::string appID;
    std::vector<std::string> command;
    fs::path received;
};

// The keyboard layout the user types with, as the application reads it from XWayland's keymap.
struct UserLayout {
    std::string layout;
    std::string variant;
};

class WaylandPasteJourney : public WaylandSession {
protected:
    PasteTarget terminal(const std::string& appID) const
    {
        const fs::path file = folder_ / "runtime" / (appID + ".txt");
        return {appID, {"foot", "--app-id", appID, "sh", "-c", "stty raw -echo; exec cat > " + file.string()}, file};
    }

    // An xterm of XWayland under a class of its own, which is all the compositor shows of it: only
    // its instance, "xterm", says it is a terminal.
    PasteTarget xtermWithAClassOfItsOwn() const
    {
        const fs::path file = folder_ / "runtime" / "xterm-notes.txt";
        return {"JourneyNotes",
                {"xterm", "-class", "JourneyNotes", "-e", "/usr/bin/python3",
                 (sourceTree() / "tests/Tavlo/Journeys/raw_reader.py").string(), file.string()},
                file};
    }

    PasteTarget gtkField() const
    {
        const fs::path file = folder_ / "runtime" / "field.txt";
        return {"tavlo-test-field",
                {"env", "GDK_BACKEND=wayland", "/usr/bin/python3", (sourceTree() / "tests/Tavlo/OnWayland/gtk_field.py").string(), "field",
                 file.string()},
                file};
    }

    // Sets the layout in XWayland, where the application reads the user's layout, as setxkbmap does
    // on an X11 desktop.
    void useLayout(const UserLayout& layout) const
    {
        std::vector<std::string> command{"setxkbmap", "-display", sway_.xDisplay(), "-layout", layout.layout};
        if (!layout.variant.empty())
            command.insert(command.end(), {"-variant", layout.variant});
        const ProcessResult set = runProcess(command);
        ASSERT_EQ(set.exitCode, 0) << set.errorOutput;
    }

    // Copy, press the panel shortcut (which sway runs as "tavlo open"), go to the newest row and
    // press Enter in the panel, `rounds` times in a row; the newest clip must arrive exactly each
    // time. Under a user layout the keys in the panel are typed on XWayland's keyboard (xdotool),
    // whose keymap then is that layout when the application looks up its paste key, as when a
    // user types on a real keyboard; the session's keyboard would hand XWayland the US keymap.
    void pasteRounds(const PasteTarget& target, int rounds, const std::optional<UserLayout>& layout = std::nullopt,
                     const std::function<void()>& firstPanelShown = {})
    {
        SCOPED_TRACE(target.appID);
        const auto window = startInSession(target.command);
        ASSERT_TRUE(waitUntil([&] { return isFocused(target.appID) && fs::exists(target.received); })) << window->errorOutput();
        std::string expected = contentsOf(target.received);
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            const std::string text = "round-" + std::to_string(round) + "-" + std::to_string(nowMilliseconds());
            ASSERT_NO_FATAL_FAILURE(copyAndOpenThePanelOver(target.appID, text));
            if (round == 0 && firstPanelShown)
                firstPanelShown();
            // Reopened within its search memory (30 s by default) the panel keeps the row chosen
            // last, now below the new copy: Home goes to the newest, as a user does.
            if (layout) {
                useLayout(*layout);
                const ProcessResult typed = runProcess({"xdotool", "key", "--clearmodifiers", "Home", "Return"},
                                                       ProcessOptions{.environment = sway_.environment(), .limit = 10s});
                ASSERT_EQ(typed.exitCode, 0) << typed.errorOutput;
            } else {
                ASSERT_NO_FATAL_FAILURE(type("Home Return"));
            }
            expected += text;
            ASSERT_TRUE(waitUntil([&] { return contentsOf(target.received) == expected; }))
                << "received: " << contentsOf(target.received) << "\n"
                << app_->errorOutput();
            ASSERT_TRUE(waitUntil([&] { return !panelShown(); }));
        }
    }
};

// The journey, round after round, in a Wayland terminal (Shift+Insert from the primary selection)
// and in a GTK field (Ctrl+V). One screenshot of the compositor's output shows the panel over the
// Wayland window.
TEST_F(WaylandPasteJourney, EnterInThePanelPastesTheNewestClipIntoWaylandWindows)
{
    startApplication();
    pasteRounds(terminal("foot"), journeyRounds(), std::nullopt, [&] {
        const fs::path picture = folder_ / "runtime" / "panel-over-wayland-window.png";
        ASSERT_EQ(run({"grim", picture.string()}).exitCode, 0);
        ASSERT_GT(fs::file_size(picture), 1000u);
        if (const char* keep = std::getenv("TAVLO_WAYLAND_SCREENSHOT"))
            fs::copy_file(picture, keep, fs::copy_options::overwrite_existing);
    });
    pasteRounds(gtkField(), journeyRounds());
}

// Under a layout that moves V (Dvorak) the paste key is looked up in the keymap of the keyboard
// that posts it, so the GTK field gets Ctrl+V (not Ctrl+., its emoji chooser) and the terminal
// Shift+Insert; the French layout keeps V but moves the digits and punctuation.
TEST_F(WaylandPasteJourney, PastesArriveUnderLayoutsThatMoveKeys)
{
    startApplication();
    for (const UserLayout& layout : {UserLayout{"us", "dvorak"}, UserLayout{"fr", ""}}) {
        SCOPED_TRACE(layout.layout + " " + layout.variant);
        pasteRounds(gtkField(), journeyRounds(), layout);
        pasteRounds(terminal("foot"), journeyRounds(), layout);
    }
}

// A user who adds a layout for every keyboard to sway's configuration and reloads it, the step
// onboarding asks for after adding the panel's binding: sway gives the layout to Tavlo's virtual
// keyboard too, where Ctrl with the key of V read as Ctrl+K under Dvorak. The session's keyboard is
// the user's, pressing each key where Dvorak has it; Tavlo's pastes land in the GTK field and in
// foot, exact bytes, round after round in each.
TEST_F(WaylandPasteJourney, PastesArriveAfterSwayGaveItsLayoutToEveryKeyboard)
{
    startApplication();
    // A variant counts with the layout it belongs to: xkbcommon takes both from its defaults when
    // no layout is named.
    sway_.addToConfiguration("input * {\n    xkb_layout us\n    xkb_variant dvorak\n}");
    const ProcessResult reloaded = sway_.swaymsg({"reload"});
    ASSERT_EQ(reloaded.exitCode, 0) << reloaded.output << reloaded.errorOutput;
    const auto virtualKeyboardsInDvorak = [&] {
        const std::string inputs = sway_.swaymsg({"-t", "get_inputs"}).output;
        return inputs.find("English (US)") == std::string::npos && inputs.find("English (Dvorak)") != std::string::npos;
    };
    ASSERT_TRUE(waitUntil(virtualKeyboardsInDvorak)) << sway_.swaymsg({"-t", "get_inputs"}).output;
    ASSERT_EQ(askKeyboard(folder_ / "runtime" / "keyboard.socket", "layout us dvorak"), "ok");
    pasteRounds(gtkField(), journeyRounds());
    pasteRounds(terminal("foot"), journeyRounds());
}

// GNOME Terminal's app id on Wayland names a terminal: it gets Shift+Insert, not Ctrl+V (which a
// terminal reads as "insert the next character literally").
TEST_F(WaylandPasteJourney, TerminalsKnownByTheirWaylandAppIdGetShiftInsert)
{
    startApplication();
    pasteRounds(terminal("org.gnome.Terminal"), journeyRounds());
}

// An X11 terminal on XWayland is told by its instance as on X11: it gets Shift+Insert, not the Ctrl+V
// it would type literally.
TEST_F(WaylandPasteJourney, AnXWaylandTerminalUnderAClassOfItsOwnGetsShiftInsert)
{
    startApplication();
    pasteRounds(xtermWithAClassOfItsOwn(), journeyRounds());
}

// Onboarding's window is Tavlo's own, known on XWayland by Qt's class for it: the doctor never
// names Tavlo as the last application other than Tavlo, and names the terminal once it was in
// front.
TEST_F(WaylandSession, TheLastAppOtherThanTavloIsNeverTavlo)
{
    startFirstRun();
    ASSERT_TRUE(waitUntil([&] { return isFocused("Tavlo"); })) << focusedApp();
    const auto lastApp = [&] {
        std::istringstream rows(doctor());
        for (std::string row; std::getline(rows, row);)
            if (row.starts_with("  Last app other than Tavlo: "))
                return row.substr(std::string("  Last app other than Tavlo: ").size());
        return std::string("(no row)");
    };
    EXPECT_EQ(lastApp(), "none");
    const auto foot = startInSession({"foot", "--app-id", "journey-foot", "sh", "-c", "exec cat"});
    // Once its window shows, the user clicks into it.
    ASSERT_TRUE(waitUntil([&] { return sway_.swaymsg({"[app_id=\"journey-foot\"] focus"}).exitCode == 0 && isFocused("journey-foot"); }))
        << focusedApp() << foot->errorOutput();
    focus("[class=\"Tavlo\"]");
    ASSERT_TRUE(waitUntil([&] { return isFocused("Tavlo"); })) << focusedApp();
    EXPECT_EQ(lastApp(), "journey-foot");
}

// The lines doctor gives for the compositor, one per bound global shortcut.
std::vector<std::string> compositorLinesIn(const std::string& report)
{
    std::vector<std::string> lines;
    std::istringstream rows(report);
    for (std::string row; std::getline(rows, row);)
        if (row.starts_with("  bindsym "))
            lines.push_back(row.substr(2));
    return lines;
}

// The session keyboard's stroke for a sway combination such as "Mod4+Ctrl+V" ("logo+ctrl+v").
std::string strokeOf(const std::string& combination)
{
    const std::map<std::string, std::string> modifiers{{"Mod4", "logo"}, {"Ctrl", "ctrl"}, {"Alt", "alt"}, {"Shift", "shift"}};
    std::string stroke;
    std::istringstream parts(combination);
    for (std::string part; std::getline(parts, part, '+');) {
        if (!parts.eof())
            stroke += modifiers.at(part) + "+";
        else
            stroke += part.size() == 1 ? std::string(1, static_cast<char>(std::tolower(part[0]))) : part;
    }
    return stroke;
}

// The queue in Wayland windows, where no key grab of ours sees Ctrl+V: doctor gives the compositor's
// line for Paste Next in Queue with the tool's absolute path and this run's data folder; added to
// sway as it stands, each press of its key pastes the next of three queued entries into the GTK
// field, in order, round after round.
TEST_F(WaylandPasteJourney, TheCompositorsLinePastesQueuedEntriesInOrderIntoAWaylandWindow)
{
    startApplication();
    const std::string report = run({programs::tool().string(), "--data-dir", data_.string(), "doctor"}).output;
    const std::vector<std::string> lines = compositorLinesIn(report);
    const std::string tool = programs::tool().string() + " --data-dir " + data_.string();
    const auto line = std::ranges::find_if(lines, [](const std::string& each) { return each.ends_with(" queue next"); });
    ASSERT_NE(line, lines.end()) << report;
    EXPECT_EQ(*line, "bindsym Mod4+Ctrl+V exec " + tool + " queue next");
    EXPECT_NE(std::ranges::find(lines, "bindsym Ctrl+Alt+V exec " + tool + " open"), lines.end()) << ::testing::PrintToString(lines);
    const ProcessResult bound = sway_.swaymsg({*line});
    ASSERT_EQ(bound.exitCode, 0) << bound.output << bound.errorOutput;
    const std::string combination = line->substr(std::string("bindsym ").size(), line->find(" exec ") - std::string("bindsym ").size());

    const PasteTarget field = gtkField();
    const auto window = startInSession(field.command);
    ASSERT_TRUE(waitUntil([&] { return isFocused(field.appID) && fs::exists(field.received); })) << window->errorOutput();
    std::string expected;
    for (int round = 0; round < journeyRounds(); ++round) {
        SCOPED_TRACE(round);
        const std::string tag = "q" + std::to_string(round) + "-";
        ASSERT_EQ(run({programs::tool().string(), "--data-dir", data_.string(), "queue", "add", tag + "one", tag + "two", tag + "three"})
                      .exitCode,
                  0);
        for (const char* entry : {"one", "two", "three"}) {
            ASSERT_TRUE(waitUntil([&] { return isFocused(field.appID); })) << focusedApp();
            ASSERT_NO_FATAL_FAILURE(type(strokeOf(combination)));
            expected += tag + entry;
            ASSERT_TRUE(waitUntil([&] { return contentsOf(field.received) == expected; }))
                << "received: " << contentsOf(field.received) << "\n"
                << app_->errorOutput();
        }
    }
}

// On a compositor that lets no application type for the user (no virtual keyboard), Tavlo's keys
// reach X11 windows only: over a Wayland window Enter in the panel copies the clip for the user to
// paste, nothing is typed into the field and the clip is on the clipboard, round after round. The
// doctor says so; one screenshot shows the panel's banner and footer.
TEST_F(WaylandPasteJourney, WithoutAVirtualKeyboardThePanelCopiesForTheUserToPaste)
{
    startApplication({"zwp_virtual_keyboard_manager_v1"});
    const PasteTarget field = gtkField();
    const auto window = startInSession(field.command);
    ASSERT_TRUE(waitUntil([&] { return isFocused(field.appID) && fs::exists(field.received); })) << window->errorOutput();
    for (int round = 0; round < journeyRounds(); ++round) {
        SCOPED_TRACE(round);
        const std::string text = "copied-" + std::to_string(round) + "-" + std::to_string(nowMilliseconds());
        ASSERT_NO_FATAL_FAILURE(copyAndOpenThePanelOver(field.appID, text));
        if (round == 0)
            screenshot("panel-without-virtual-keyboard");
        ASSERT_NO_FATAL_FAILURE(type("Home Return"));
        ASSERT_TRUE(waitUntil([&] { return !panelShown() && isFocused(field.appID); })) << focusedApp();
        ASSERT_TRUE(waitUntil([&] { return run({"wl-paste", "--no-newline"}).output == text; })) << run({"wl-paste"}).output;
        EXPECT_EQ(contentsOf(field.received), "") << "nothing is typed for the user";
    }
    const std::string report = doctor();
    EXPECT_NE(report.find("copy only, Tavlo's keys cannot reach Tavlo Test Field"), std::string::npos) << report;
}

// On a compositor without data control Tavlo works through XWayland, whose keys reach X11 windows
// only. Over a Wayland window (foot) the panel only copies, naming that window: nothing is typed
// there nor into the X11 terminal in front before, and the clip is on the clipboard. Over the X11
// terminal Enter pastes it there. Round after round, both.
TEST_F(WaylandPasteJourney, WithoutDataControlPasteIsOfferedOnlyWhereItArrives)
{
    startApplication({"zwlr_data_control_manager_v1"});
    const fs::path xtermReceived = folder_ / "runtime" / "xterm.txt";
    const auto xterm = startInSession({"xterm", "-e", "sh", "-c", "stty raw -echo; exec cat > " + xtermReceived.string()});
    ASSERT_TRUE(waitUntil([&] { return isFocused("XTerm") && fs::exists(xtermReceived); })) << xterm->errorOutput();
    const PasteTarget foot = terminal("foot");
    const auto footWindow = startInSession(foot.command);
    ASSERT_TRUE(waitUntil([&] { return isFocused(foot.appID) && fs::exists(foot.received); })) << footWindow->errorOutput();

    std::string inXterm;
    const std::string inFoot = contentsOf(foot.received);
    for (int round = 0; round < journeyRounds(); ++round) {
        SCOPED_TRACE(round);
        const std::string text = "x11-only-" + std::to_string(round) + "-" + std::to_string(nowMilliseconds());
        // Through XWayland a copy is seen once an X11 window has the keyboard.
        focus("[class=XTerm]");
        copyWithWlCopy(text);
        ASSERT_TRUE(waitUntil([&] { return history().find(text) != std::string::npos; })) << history();

        focus("[app_id=foot]");
        ASSERT_TRUE(waitUntil([&] { return isFocused(foot.appID); }));
        if (round == 0) {
            const std::string report = doctor();
            EXPECT_NE(report.find("copy only, Tavlo's keys cannot reach"), std::string::npos) << report;
        }
        ASSERT_NO_FATAL_FAILURE(pressThePanelShortcut());
        if (round == 0)
            screenshot("panel-over-wayland-window-without-data-control");
        ASSERT_NO_FATAL_FAILURE(type("Home Return"));
        ASSERT_TRUE(waitUntil([&] { return !panelShown() && isFocused(foot.appID); })) << focusedApp();
        ASSERT_TRUE(waitUntil([&] { return run({"wl-paste", "--no-newline"}).output == text; })) << run({"wl-paste"}).output;

        focus("[class=XTerm]");
        ASSERT_TRUE(waitUntil([&] { return isFocused("XTerm"); }));
        ASSERT_NO_FATAL_FAILURE(pressThePanelShortcut());
        ASSERT_NO_FATAL_FAILURE(type("Home Return"));
        inXterm += text;
        ASSERT_TRUE(waitUntil([&] { return contentsOf(xtermReceived) == inXterm; })) << "received: " << contentsOf(xtermReceived) << "\n"
                                                                                     << app_->errorOutput();
        ASSERT_TRUE(waitUntil([&] { return !panelShown(); }));
        EXPECT_EQ(contentsOf(foot.received), inFoot) << "nothing is typed into the Wayland window";
    }
}

// One of Tavlo's windows as sway's tree has it: the title, its X11 window type, whether it floats,
// and the content's rectangle in layout coordinates.
struct SwayWindow {
    std::string title;
    std::string type;
    bool floating = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

std::ostream& operator<<(std::ostream& out, const SwayWindow& window)
{
    return out << '"' << window.title << "\" (" << window.type << ") " << (window.floating ? "floating" : "tiled") << " at " << window.x
               << "," << window.y << " " << window.width << "x" << window.height;
}

class WaylandWindowPlacement : public WaylandSession {
protected:
    // Tavlo's mapped windows, from sway's tree: the panel's class is the application's id, the
    // others' Qt's application name.
    std::vector<SwayWindow> tavloWindows() const
    {
        static const std::string listTavlo = "import json, sys\n"
                                             "def walk(node, floating):\n"
                                             "    x11 = node.get('window_properties') or {}\n"
                                             "    if x11.get('class') in ('Tavlo', 'com.pemtar.Tavlo'):\n"
                                             "        r, w = node['rect'], node['window_rect']\n"
                                             "        print(node.get('name') or '', x11.get('window_type') or '', int(floating), r['x'] + "
                                             "w['x'], r['y'] + w['y'], w['width'], w['height'], sep='\\t')\n"
                                             "    for child in node.get('nodes', []):\n"
                                             "        walk(child, floating)\n"
                                             "    for child in node.get('floating_nodes', []):\n"
                                             "        walk(child, True)\n"
                                             "walk(json.load(sys.stdin), False)\n";
        std::istringstream rows(
            runProcess({"python3", "-c", listTavlo}, ProcessOptions{.input = sway_.swaymsg({"-t", "get_tree"}).output}).output);
        std::vector<SwayWindow> windows;
        for (std::string row; std::getline(rows, row);) {
            std::istringstream fields(row);
            SwayWindow window;
            int floating = 0;
            std::getline(fields, window.title, '\t');
            std::getline(fields, window.type, '\t');
            fields >> floating >> window.x >> window.y >> window.width >> window.height;
            window.floating = floating != 0;
            windows.push_back(window);
        }
        return windows;
    }

    std::optional<SwayWindow> tavloWindow(const std::function<bool(const SwayWindow&)>& matches) const
    {
        for (const SwayWindow& window : tavloWindows())
            if (matches(window))
                return window;
        return std::nullopt;
    }

    // The panel, Tavlo's one utility window.
    std::optional<SwayWindow> panel() const
    {
        return tavloWindow([](const SwayWindow& window) { return window.type == "utility"; });
    }

    std::string tree() const { return sway_.swaymsg({"-t", "get_tree"}).output; }
};

// sway centres every floating window it maps. The shelf opens on the bottom edge all the same,
// centred across the output (1280x800) and its margin (8) above the edge, every time it opens.
TEST_F(WaylandWindowPlacement, TheShelfOpensOnTheBottomEdgeNotWhereSwayCentresIt)
{
    startApplication();
    const auto onTheBottomEdge = [](const SwayWindow& shelf) {
        return shelf.floating && shelf.x == (1280 - shelf.width) / 2 && shelf.y == 800 - 8 - shelf.height;
    };
    for (int round = 0; round < journeyRounds(); ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(pressThePanelShortcut());
        ASSERT_TRUE(waitUntil([&] { return panel() && onTheBottomEdge(*panel()); }, 10s))
            << (panel() ? ::testing::PrintToString(*panel()) : "no panel in sway's tree:\n" + tree()) << "\n"
            << app_->errorOutput();
        ASSERT_LT(panel()->height, 800 - 2 * 8) << "a panel filling the output would be on the edge wherever sway put it";
        if (round == 0)
            screenshot("shelf-on-sway");
        ASSERT_NO_FATAL_FAILURE(type("Escape"));
        ASSERT_TRUE(waitUntil([&] { return !panelShown(); }));
    }
}

// On sway the Info Lift floats as a sheet beside the ribbon: the panel's window grows by the sheet's
// area (on this 800-point output, what the ribbon leaves) and stays on the bottom edge, and goes
// back to the ribbon's height when the Lift closes. A screenshot is kept.
TEST_F(WaylandWindowPlacement, TheShelfFloatsItsSheetsBesideTheRibbon)
{
    startApplication();
    for (const char* text : {"side one", "side two", "side three"}) {
        copyWithWlCopy(text);
        ASSERT_TRUE(waitUntil([&] { return history().find(text) != std::string::npos; })) << app_->errorOutput();
    }
    ASSERT_NO_FATAL_FAILURE(pressThePanelShortcut());
    ASSERT_TRUE(waitUntil([&] { return panel().has_value(); }, 10s)) << tree();
    const SwayWindow shelf = *panel();
    ASSERT_NO_FATAL_FAILURE(type("ctrl+i"));
    const auto grown = [&] {
        const std::optional<SwayWindow> now = panel();
        return now && now->height > shelf.height && now->y + now->height == shelf.y + shelf.height;
    };
    ASSERT_TRUE(waitUntil(grown, 10s)) << (panel() ? ::testing::PrintToString(*panel()) : tree()) << "\n" << app_->errorOutput();
    screenshot("info-lift-floating-on-sway");
    ASSERT_NO_FATAL_FAILURE(type("Escape"));
    ASSERT_TRUE(waitUntil([&] { return panel() && panel()->height == shelf.height; }, 10s));
}

// Beside a tiled terminal, a tiled Settings would get half the output (640), less than its
// minimum width (680): it floats at its own size instead. Opened from the panel (Ctrl+,).
TEST_F(WaylandWindowPlacement, SettingsFloatsWithItsWholeWidthBesideATiledWindow)
{
    startApplication();
    const auto terminal = startInSession({"foot", "--app-id", "foot", "sh", "-c", "exec cat > /dev/null"});
    ASSERT_TRUE(waitUntil([&] { return isFocused("foot"); })) << focusedApp() << terminal->errorOutput();
    ASSERT_NO_FATAL_FAILURE(pressThePanelShortcut());
    ASSERT_NO_FATAL_FAILURE(type("ctrl+,"));
    const auto settings = [&] { return tavloWindow([](const SwayWindow& window) { return window.title == "Settings"; }); };
    ASSERT_TRUE(waitUntil([&] { return settings() && settings()->floating; }, 10s))
        << (settings() ? ::testing::PrintToString(*settings()) : "no Settings in sway's tree:\n" + tree()) << "\n"
        << app_->errorOutput();
    EXPECT_GE(settings()->width, 680) << *settings();
    screenshot("settings-floating-on-sway");
}

// A session that asks Qt for its Wayland platform still starts: the windows run on XWayland, and
// the application says it set the variable aside.
TEST_F(WaylandSession, StartsWhenTheSessionAsksQtForWayland)
{
    app_ = startInSession({"env", "QT_QPA_PLATFORM=wayland", "dbus-run-session", "--", programs::app().string(), "--data-dir",
                           data_.string(), "--skip-onboarding"});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(data_ / "launch.txt"); }, 60s)) << app_->errorOutput();
    EXPECT_NE(app_->errorOutput().find("QT_QPA_PLATFORM=wayland set aside"), std::string::npos) << app_->errorOutput();
    ASSERT_EQ(run({programs::tool().string(), "--data-dir", data_.string(), "open"}).exitCode, 0);
    EXPECT_TRUE(waitUntil([&] { return panelShown(); })) << app_->errorOutput();
}

} // namespace
} // namespace tavlo::testing
