/*
 * Sets up a desktop in the constructor (window manager, three receiving programs that write to
 * files, recorders of keys and of the active window) and then drives it with synthetic keys and
 * clicks. A round reads a target's file with `receivedBy` before the paste, pastes, and hands that
 * earlier text to `expectArrival`, which compares the whole file with earlier text plus expected
 * text. `launch` has to come before the steps that use `app`, since they read its output without
 * checking the pointer. When a check fails, `diagnosis` joins what the recorders, the database and
 * the logs hold into one message, and `TearDown` copies the logs out of the session's folder.
 */
#include "Tavlo/Journeys/JourneySession.h"

#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/SourceTree.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

namespace tavlo::testing {

namespace fs = std::filesystem;

namespace {

constexpr auto panelLimit = std::chrono::seconds(20);
constexpr auto arrivalLimit = std::chrono::seconds(15);
constexpr std::size_t activeWindowLines = 16;

// Finds the first line that contains `start` anywhere in it, not just at its beginning. The
// fallback text keeps the failure message readable when the tool printed no such line.
std::string lineHolding(const std::string& text, const std::string& start)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(start) != std::string::npos)
            return line;
    return start + " (not reported)";
}

} // namespace

JourneySession::JourneySession(XvfbServer::Input input) : AppSession(input)
{
    // The folder has to exist before the programs start, as they are given paths inside it to
    // write to.
    fs::create_directories(received_);
    startWindowManager();
    const fs::path scripts = sourceTree() / "tests/Tavlo/Journeys";
    struct Program {
        std::string name;
        std::string title;
        std::string file;
        std::string program;
        std::vector<std::string> arguments;
        const char* x;
        const char* y;
    };
    // The terminal stays first: the key recorders below and the journeys take `targets_.front()`
    // as the terminal. The title appears twice in an entry, once in the arguments that set it and
    // once as the text the window is looked up by, and the two must agree.
    const std::vector<Program> started{
        {"terminal",
         "journey-terminal",
         "terminal.bytes",
         "/usr/bin/xterm",
         // Started just after Openbox, xterm now and then had no answer from the window manager
         // and waited out its 5 s for one before it mapped its window (1 start in 4); the
         // journey needs no answer, as it places the window itself.
         {"-xrm", "XTerm*waitforwm: false", "-title", "journey-terminal", "-e", "/usr/bin/python3", (scripts / "raw_reader.py").string(),
          (received_ / "terminal.bytes").string()},
         "0",
         "0"},
        {"GTK field",
         "journey-gtk",
         "gtk.text",
         "/usr/bin/python3",
         {(scripts / "text_field.py").string(), "gtk", (received_ / "gtk.text").string(), "journey-gtk"},
         "520",
         "0"},
        {"Tk field",
         "journey-tk",
         "tk.text",
         "/usr/bin/python3",
         {(scripts / "text_field.py").string(), "tk", (received_ / "tk.text").string(), "journey-tk"},
         "520",
         "200"},
    };
    for (const Program& program : started) {
        programs_.push_back(std::make_unique<AppProcess>(program.program, program.arguments, environment, folder.path()));
        const std::optional<std::uint32_t> window = windowTitled(program.title);
        // The check is not fatal, so the remaining programs still start. A window that was not
        // found is stored as 0, which the recorder setup below tests for.
        EXPECT_TRUE(window.has_value()) << program.name << " did not show its window: " << programs_.back()->errorOutput()
                                        << server.runClient({"xwininfo", "-root", "-tree"}).output;
        // Side by side, so that a click meant for one never lands on another.
        if (window) {
            EXPECT_EQ(xdotool({"windowmove", "--sync", std::to_string(*window), program.x, program.y}), 0);
        }
        targets_.push_back(
            Target{program.name, program.title, received_ / program.file, window.value_or(0), program.program == "/usr/bin/xterm"});
    }
    // The keys that reach the terminal's windows, kept with the log of a failed journey: whether a
    // paste key arrived at all tells a lost stroke from a window that ignored it.
    if (const Target& terminal = targets_.front(); terminal.window != 0) {
        std::vector<std::string> windows{std::to_string(terminal.window)};
        // The children are the lines that start with their id.
        std::istringstream tree(server.runClient({"xwininfo", "-children", "-id", windows.front()}).output);
        // Reads the first word of a line and drops the rest. A line such as "0x1200010 (has no
        // name)" gives its id, while "xwininfo: Window id: 0x..." begins with another word and is
        // passed over. Blank lines and indentation are skipped by the stream itself.
        for (std::string id; tree >> id;) {
            if (id.starts_with("0x"))
                windows.push_back(id);
            tree.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
        for (const std::string& window : windows)
            terminalKeys_.push_back(std::make_unique<AppProcess>(
                "/usr/bin/xev", std::vector<std::string>{"-id", window, "-event", "keyboard"}, environment, received_));
    }
    // Once the window manager runs, as the property it spies on is its own.
    activeWindows_ = std::make_unique<AppProcess>("/usr/bin/xprop", std::vector<std::string>{"-root", "-spy", "_NET_ACTIVE_WINDOW"},
                                                  environment, received_);
}

// Members go in reverse order of declaration: the recorders end before the programs they watch,
// and those before `app`.
JourneySession::~JourneySession() = default;

void JourneySession::TearDown()
{
    if (!HasFailure())
        return;
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    // Names of parameterized tests contain slashes, which would turn into subfolders:
    // "Layouts/EditLiftJourney" becomes "Layouts-EditLiftJourney". The process id added next keeps
    // apart runs started from the same folder.
    std::replace(name.begin(), name.end(), '/', '-');
    const fs::path kept = fs::current_path() / "journey-logs" / (name + "-" + std::to_string(::getpid()));
    fs::create_directories(kept);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path()))
        if (entry.is_regular_file() && entry.path().filename().string().starts_with("tavlo.jsonl"))
            fs::copy_file(entry.path(), kept / entry.path().filename(), fs::copy_options::overwrite_existing);
    for (std::size_t at = 0; at < terminalKeys_.size(); ++at)
        std::ofstream(kept / ("terminal-keys-" + std::to_string(at) + ".txt")) << terminalKeys_[at]->output();
    std::cout << "The application's log files are kept in " << kept.string() << "\n";
}

bool JourneySession::launch(Layout layout)
{
    app = start();
    if (!waitForLaunch()) {
        ADD_FAILURE() << "tavlo-app did not start: " << app->errorOutput();
        return false;
    }
    // Only the palette takes a step of its own; for the shelf the application is left as it
    // started.
    if (layout == Layout::palette && !usePalette()) {
        ADD_FAILURE() << "the palette layout could not be chosen: " << app->errorOutput();
        return false;
    }
    return true;
}

// The fatal checks in here return from this method alone. The caller goes on with its round, with
// the failure already recorded.
void JourneySession::bringForward(const Target& target, Focusing how) const
{
    const std::string window = std::to_string(target.window);
    if (how == Focusing::windowManager) {
        ASSERT_EQ(xdotool({"windowactivate", "--sync", window}), 0);
        return;
    }
    // The exit code is looked at first, so output of a failed query is not taken for an id.
    // `strtoul` stops at the newline that ends the number.
    const auto isActive = [&] {
        const ProcessResult active = server.runClient({"xdotool", "getactivewindow"});
        return active.exitCode == 0 && std::strtoul(active.output.c_str(), nullptr, 10) == target.window;
    };
    // A person whose click did not bring the window forward clicks once more; a second miss is
    // a failure.
    bool cameForward = false;
    for (int click = 0; click < 2 && !cameForward; ++click) {
        ASSERT_TRUE(server.movePointerTo(window, 440, 40));
        ASSERT_EQ(xdotool({"click", "1"}), 0);
        cameForward = waitUntil(isActive, std::chrono::seconds(5));
    }
    ASSERT_TRUE(cameForward) << target.name << " did not come forward on two clicks";
    // The click put the caret where it landed; a person pasting at the end takes it there.
    if (!target.isTerminal)
        keys({"End"});
}

bool JourneySession::copyNew(const std::string& text) const
{
    return copyText(text);
}

// The count must be exactly 3, so the queue has to be empty when this is called. With the prefix
// "a" the result is "a.1 a.2 a.3 ", where the space after each text keeps neighbours apart in the
// target.
std::optional<std::string> JourneySession::queueThreeClips(const std::string& prefix) const
{
    const std::string isCollecting = "SELECT json_extract(value, '$.isCollecting') FROM meta WHERE key = 'queue_state';";
    keys({"super+ctrl+c"});
    // Waits for the stored state, so that the first copy is not made before collecting has begun.
    if (!waitForQuery(isCollecting, "1\n")) {
        ADD_FAILURE() << "the queue did not start collecting: " << app->errorOutput();
        return std::nullopt;
    }
    std::string expected;
    for (int entry = 1; entry <= 3; ++entry) {
        const std::string text = prefix + "." + std::to_string(entry) + " ";
        if (!copyNew(text)) {
            ADD_FAILURE() << "\"" << text << "\" was not kept: " << app->errorOutput();
            return std::nullopt;
        }
        expected += text;
    }
    if (!waitForQuery("SELECT count(*) FROM queue_entry;", "3\n")) {
        ADD_FAILURE() << "queued: " << query("SELECT group_concat(quote(label), ', ') FROM queue_entry;")
                      << "collecting: " << query(isCollecting) << app->errorOutput();
        return std::nullopt;
    }
    return expected;
}

// `closePanel` sends this same shortcut to put a shown panel away, so a caller makes sure the
// panel is closed first.
bool JourneySession::openPanel() const
{
    return xdotool({"key", "ctrl+alt+v"}) == 0 && waitUntil([&] { return panelHasKeyboard(); }, panelLimit);
}

bool JourneySession::waitForPanelClosed() const
{
    return waitUntil([&] { return !panelShown(); }, panelLimit);
}

void JourneySession::closePanel() const
{
    // The shortcut is sent only while the panel shows; on a hidden panel it would open it.
    if (panelShown() && xdotool({"key", "ctrl+alt+v"}) == 0)
        waitForPanelClosed();
}

void JourneySession::typeLikeAPerson(const std::string& text, std::chrono::milliseconds fastest, std::chrono::milliseconds slowest) const
{
    // The seed is fixed and the generator lives across calls, so a run draws the same sequence of
    // numbers again while later texts do not repeat the pauses of the first.
    static std::mt19937 pauses(20261229);
    std::uniform_int_distribution<long> pause(fastest.count(), slowest.count());
    // Characters are sent one `char` at a time, so the text has to be plain ASCII; a multi-byte
    // character would be split.
    for (const char character : text) {
        ASSERT_EQ(xdotool({"type", "--delay", "0", std::string(1, character)}), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(pauses)));
    }
}

std::size_t JourneySession::timesLogged(std::string_view line) const
{
    const std::string output = app->errorOutput();
    std::size_t count = 0;
    // Searching on from `at + 1` counts overlapping matches too: "aa" is found twice in "aaa". A
    // match may lie anywhere within a logged line.
    for (std::size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1))
        ++count;
    return count;
}

void JourneySession::glance()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

std::string JourneySession::receivedBy(const Target& target) const
{
    // A target that has not written its file yet counts as having received nothing.
    return fs::exists(target.received) ? contentsOf(target.received) : std::string();
}

bool JourneySession::waitForArrival(const Target& target, const std::string& before, const std::string& expected,
                                    std::string& failure) const
{
    // The whole content is compared, not just its end: with "a " before and "b " expected, only "a
    // b " passes. Lost, changed or surplus bytes therefore last until the limit and fail.
    const std::string wanted = before + expected;
    const bool arrived = waitInFolder(
        received_, [&] { return receivedBy(target) == wanted; }, arrivalLimit);
    if (!arrived)
        failure = diagnosis(target, before, expected);
    return arrived;
}

// Compares twice, since a second paste may follow the first: "x " passes the wait, and "x x "
// after the look fails. Failures are not fatal, so later rounds still run, and `arrived` grows
// only when both comparisons hold.
void JourneySession::expectArrival(const Target& target, const std::string& before, const std::string& expected, int& arrived) const
{
    std::string failure;
    if (!waitForArrival(target, before, expected, failure)) {
        ADD_FAILURE() << failure;
        return;
    }
    // A person looks at what arrived before the next step, and more has this look to come. The
    // look stays a pause: rounds that went on at once, quicker than a hand, had the queue paste
    // its first clip twice and drop its last on two busy cores, where with the look all 40
    // rounds held.
    glance();
    if (receivedBy(target) != before + expected) {
        ADD_FAILURE() << "more arrived after the paste: " << diagnosis(target, before, expected);
        return;
    }
    ++arrived;
}

std::string JourneySession::diagnosis(const Target& target, const std::string& before, const std::string& expected) const
{
    const std::string now = receivedBy(target);
    // Leaves out the text of earlier rounds if it is still intact; otherwise the whole content is
    // shown.
    const std::string arrived = now.starts_with(before) ? now.substr(before.size()) : "(the text before changed) " + now;
    const ProcessResult doctor = run({programs::tool().string(), "--data-dir", data.string(), "doctor"});
    std::ostringstream text;
    text << target.name << " expected \"" << visible(expected) << "\", received \"" << visible(arrived) << "\"\n  "
         << lineHolding(doctor.output, "Panel destination") << "\n  " << lineHolding(doctor.output, "Frontmost app") << "\n  panel "
         << (panelShown() ? "shown" : "hidden") << "; ledger, newest first:\n"
         << query("SELECT at, kind, app_bundle_id, detail FROM ledger_event ORDER BY id DESC LIMIT 4;") << "  log, newest last:\n"
         << logTail() << "  active windows, newest last:\n";
    std::istringstream recorded(activeWindows_->output());
    std::vector<std::string> lines;
    for (std::string line; std::getline(recorded, line);)
        lines.push_back(line);
    // Starts at the last 16 lines: of 20 recorded, at index 4. The size is compared before
    // subtracting because an unsigned difference would wrap round with fewer lines.
    for (std::size_t at = lines.size() > activeWindowLines ? lines.size() - activeWindowLines : 0; at < lines.size(); ++at) {
        // The id follows "# ", as in "window id # 0x1200010", and base 16 accepts the 0x. A line
        // without that mark gives 0 and is printed as "(none)".
        const std::size_t hash = lines[at].find("# ");
        const auto id =
            hash == std::string::npos ? 0u : static_cast<std::uint32_t>(std::strtoul(lines[at].c_str() + hash + 2, nullptr, 16));
        text << "    " << lines[at];
        for (const Target& each : targets_)
            if (each.window == id)
                text << " (" << each.name << ")";
        if (id == 0)
            text << " (none)";
        text << "\n";
    }
    return text.str();
}

std::string JourneySession::logTail() const
{
    constexpr std::size_t kept = 12;
    std::vector<std::string> lines;
    // Takes files named exactly "tavlo.jsonl", whereas `TearDown` also copies those whose names go
    // on after it. With 15 lines gathered, the last 12 start at index 3.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path()))
        if (entry.path().filename() == "tavlo.jsonl") {
            std::istringstream log(contentsOf(entry.path()));
            for (std::string line; std::getline(log, line);)
                lines.push_back(line);
        }
    std::string tail;
    for (std::size_t at = lines.size() > kept ? lines.size() - kept : 0; at < lines.size(); ++at)
        tail += "    " + lines[at] + "\n";
    return tail;
}

std::string JourneySession::visible(const std::string& bytes)
{
    std::string shown;
    for (const char character : bytes) {
        // Without the cast, bytes from 0x80 up would be negative where `char` is signed and would
        // count as control characters. They are kept as they are, so UTF-8 stays readable, while a
        // newline becomes "\x0a" and cannot break the message's lines.
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte != 0x7f) {
            shown += character;
            continue;
        }
        // An escape takes four characters and the closing null, which fits.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        shown += escaped;
    }
    return shown;
}

} // namespace tavlo::testing
