// What is secret or deleted stays so, through the real tavlo-app on a private X server and
// session bus: a program on the bus gets sensitive text only with the user's yes in Tavlo's
// prompt; a deletion leaves no byte behind after the process is killed right after it; a keyring
// that never answers costs the panel nothing and the dropped copy is counted; the tool's socket
// answers while another client holds every connection.
#include "AppSession/AppProcess.h"
#include "AppSession/AppSession.h"
#include "TitledWindowWatch.h"

#include "TavloAppCore/ShellLaunchOptions.h"
#include "TavloAppCore/SingleInstance.h"
#include "TavloSupport/TavloPaths.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <thread>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

const std::string secretsApp = testing::programs::app().string();
const std::string secretsTool = testing::programs::tool().string();

// A card number: the classifier's surest sensitive copy.
const std::string cardNumber = "4111 1111 1111 1111";

std::string fileText(const fs::path& file)
{
    std::ifstream input(file);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

// The resident size of a process, in bytes, as /proc says it now.
std::int64_t residentBytesOf(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

class SecretsEndToEndTest : public testing::AppSession {
protected:
    SecretsEndToEndTest() = default;
    explicit SecretsEndToEndTest(testing::XvfbServer::Input input) : AppSession(input) { }

    // Every file below `folder` that holds the text, as grep names them.
    std::string filesHolding(const fs::path& folder, const std::string& text) const
    {
        return run({"grep", "-rla", "--", text, folder.string()}).output;
    }

    bool waitForSensitiveClip() const
    {
        return waitForQuery("SELECT count(*) FROM clip WHERE deleted_at IS NULL AND sensitivity >= 1;", "1\n");
    }

    // gdbus asking the running application's Shortcuts-style actions for the newest clips,
    // sensitive ones included; it waits for the answer on its own.
    std::unique_ptr<AppProcess> askForRecentClips() const
    {
        ShellLaunchOptions isolated;
        isolated.dataDirectory = data;
        return std::make_unique<AppProcess>("/usr/bin/gdbus",
                                            std::vector<std::string>{"call", "--session", "--dest", SingleInstance::busNameFor(isolated),
                                                                     "--object-path", "/com/pemtar/Tavlo/Intents", "--method",
                                                                     "com.pemtar.Tavlo.Intents1.GetRecentClips",
                                                                     "{'includeSensitive': <true>}"},
                                            environment, folder.path());
    }

    std::vector<std::string> consentLedger() const
    {
        std::vector<std::string> details;
        std::istringstream rows(query("SELECT detail FROM ledger_event WHERE detail LIKE 'shortcuts:sensitiveText%' ORDER BY id;"));
        for (std::string row; std::getline(rows, row);)
            details.push_back(row.substr(0, row.find(" program:")));
        return details;
    }
};

// On a server whose own keyboard and mouse stand in for the user's hands, beside XTEST.
class SecretsWithHandsTest : public SecretsEndToEndTest {
protected:
    SecretsWithHandsTest() : SecretsEndToEndTest(testing::XvfbServer::Input::withHands) { }
};

// The prompt names the program, as the bus knows it, and every way it ends is the user's: no
// answer within its time denies, Deny and Escape deny, Allow Once allows that request alone, each
// by the user's own hands, after the person read the prompt. A denied program still gets the clip
// as the tool shows it: marked sensitive, without text.
TEST_F(SecretsWithHandsTest, ADBusProgramGetsSensitiveTextOnlyWithTheUsersYesInThePrompt)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, cardNumber).exitCode, 0);
    ASSERT_TRUE(waitForSensitiveClip()) << app->errorOutput();
    testing::TitledWindowWatch windows(server.displayName());
    const std::string title = "Sensitive Clips Requested";
    const std::string shownText = "'text': <'" + cardNumber + "'>";

    struct Round {
        const char* name;
        std::function<void(std::uint32_t window)> answer;
        bool allowed;
    };
    const std::vector<Round> rounds{
        {"no answer", [](std::uint32_t) {}, false},
        {"Deny", [&](std::uint32_t) { handClickAt(element("button", "Deny")); }, false},
        {"Allow Once", [&](std::uint32_t) { handClickAt(element("button", "Allow Once")); }, true},
        {"Escape after Allow Once",
         [&](std::uint32_t window) {
             ASSERT_EQ(server.runClient({"xdotool", "windowfocus", "--sync", std::to_string(window)}).exitCode, 0);
             handKeys({"Escape"});
         },
         false},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        auto client = askForRecentClips();
        const std::optional<std::uint32_t> prompt = windows.waitForWindow(title, std::chrono::seconds(30));
        ASSERT_TRUE(prompt) << windows.viewableTitles() << app->errorOutput();
        EXPECT_EQ(element("prefix", "Allow \u201cgdbus\u201d to read sensitive clips?").find("not found"), std::string::npos);
        // The person reads the prompt: it takes no click in its first moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        round.answer(*prompt);
        ASSERT_EQ(client->waitForExit(std::chrono::seconds(60)), 0) << client->errorOutput();
        const std::string reply = client->output();
        EXPECT_NE(reply.find("'isSensitive': <true>"), std::string::npos) << reply;
        EXPECT_EQ(reply.find(shownText) != std::string::npos, round.allowed) << reply;
        EXPECT_TRUE(windows.waitUntilGone(title)) << windows.viewableTitles();
    }

    EXPECT_EQ(consentLedger(),
              (std::vector<std::string>{
                  "shortcuts:sensitiveText",
                  "shortcuts:sensitiveText deniedNoAnswer",
                  "shortcuts:sensitiveText",
                  "shortcuts:sensitiveText denied",
                  "shortcuts:sensitiveText",
                  "shortcuts:sensitiveText allowedOnce",
                  "shortcuts:sensitiveText",
                  "shortcuts:sensitiveText denied",
              }));
    EXPECT_NE(query("SELECT detail FROM ledger_event WHERE detail LIKE 'shortcuts:sensitiveText allowedOnce%';")
                  .find(" program:/usr/bin/gdbus pid:"),
              std::string::npos);
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

// Killed right after a deletion or an erasure of the history, before any scrub could run: the
// next start finishes what it owed, in the log, the relevance index (its free blocks included)
// and the kept backup.
TEST_F(SecretsEndToEndTest, ADeletionLeavesNoByteBehindAfterTheProcessIsKilledRightAfterIt)
{
    const fs::path support = data / "Support";
    struct Round {
        const char* token;
        // The tool's arguments that delete the one live clip, named by its identifier.
        std::function<std::vector<std::string>(const std::string& uuid)> deletion;
    };
    const std::vector<Round> rounds{
        {"quetzalfeather",
         [](const std::string& uuid) {
             return std::vector<std::string>{"delete", uuid};
         }},
        {"marmosetlantern", [](const std::string&) { return std::vector<std::string>{"clear-history"}; }},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.token);
        const std::string token = round.token;
        fs::remove(data / "launch.txt");
        auto app = start();
        ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
        ASSERT_TRUE(copyText("the " + token + " vault code 5521")) << app->errorOutput();
        // The words reached the relevance index, and a kept backup holds the clip.
        ASSERT_TRUE(waitUntil([&] { return filesHolding(support, token).find("postlist.glass") != std::string::npos; }))
            << filesHolding(support, token) << app->errorOutput();
        fs::create_directories(support / "Backups");
        const fs::path backup = support / "Backups" / "Tavlo-2026-01-02-030405.sqlite";
        fs::remove(backup);
        ASSERT_EQ(run({"sqlite3", (support / "Tavlo.sqlite").string(), ".backup '" + backup.string() + "'"}).exitCode, 0);
        ASSERT_NE(filesHolding(backup.parent_path(), token), "");

        const std::string id = query("SELECT lower(hex(uuid)) FROM clip WHERE deleted_at IS NULL;");
        const std::string uuid =
            id.substr(0, 8) + "-" + id.substr(8, 4) + "-" + id.substr(12, 4) + "-" + id.substr(16, 4) + "-" + id.substr(20, 12);
        std::vector<std::string> arguments{secretsTool, "--data-dir", data.string()};
        for (std::string& argument : round.deletion(uuid))
            arguments.push_back(std::move(argument));
        const testing::ProcessResult deletion = run(arguments);
        ASSERT_EQ(deletion.exitCode, 0) << deletion.output << deletion.errorOutput;
        app->signal(SIGKILL);
        app->waitForExit();
        EXPECT_NE(filesHolding(data, token), "") << "killed before any scrub: the text is still on disk";

        fs::remove(data / "launch.txt");
        const auto restarted = std::chrono::steady_clock::now();
        app = start();
        ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
        EXPECT_TRUE(waitUntil([&] { return filesHolding(data, token).empty(); }, std::chrono::seconds(60)))
            << filesHolding(data, token) << app->errorOutput();
        std::cout << "[ figure ] " << round.deletion(uuid).front() << ": no trace left "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - restarted).count()
                  << " ms after the restart\n";
        EXPECT_EQ(query("SELECT count(*) FROM clip WHERE deleted_at IS NULL;"), "0\n");
        app->signal(SIGTERM);
        EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
    }
}

// On the user's own profile (an isolated run keeps its key in memory): with no Secret Service at
// all the key goes to a file and the copy is kept sealed; with one that never answers the copy is
// dropped, counted by the doctor, written to the ledger without its text and shown as a banner.
// Either way the panel opened right after the copy shows at once; how quickly, beside the same
// opening with no copy waiting, is printed as a figure (the release build's is the one to
// report), not asserted.
TEST_F(SecretsEndToEndTest, AKeyringThatNeverAnswersCostsThePanelNothingAndTheDroppedCopyIsCounted)
{
    startDesktop();
    for (const bool keyringNeverAnswers : {false, true}) {
        SCOPED_TRACE(keyringNeverAnswers ? "never answers" : "none");
        testing::TemporaryDirectory home;
        AppProcess::Environment profile = environment;
        for (const char* name : {"config", "data", "cache", "runtime"})
            fs::create_directories(home / name);
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        profile["XDG_CONFIG_HOME"] = home / "config";
        profile["XDG_DATA_HOME"] = home / "data";
        profile["XDG_CACHE_HOME"] = home / "cache";
        profile["XDG_RUNTIME_DIR"] = home / "runtime";
        const fs::path settings = home / "config" / "com.pemtar.Tavlo";
        fs::create_directories(settings);
        std::ofstream(settings / "Preferences.json") << R"({"hasFinishedOnboarding": {"bool": true}})";
        if (keyringNeverAnswers)
            bus.startMockTemplate((testing::sourceTree() / "tests/TavloSystemServices/silent_secret_service.py").string(),
                                  "org.freedesktop.secrets");
        const std::vector<std::pair<std::string, std::string>> variables(profile.begin(), profile.end());
        const auto runOnProfile = [&](const std::vector<std::string>& arguments) {
            return testing::runProcess(arguments, testing::ProcessOptions{.environment = variables});
        };
        AppProcess app(secretsApp, {}, profile, home.path());
        ASSERT_TRUE(testing::waitInFolder(home.path(), [&] { return app.errorOutput().find("Tavlo is running") != std::string::npos; }))
            << app.errorOutput();

        // How long the shortcut takes to show the panel, as this machine and its tools measure it.
        const auto panelOpening = [&] {
            const auto pressed = std::chrono::steady_clock::now();
            EXPECT_EQ(xdotool({"key", "ctrl+alt+v"}), 0);
            EXPECT_TRUE(waitUntil([&] { return visiblePanel().has_value(); })) << app.errorOutput();
            const auto shown = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pressed);
            // Escape reaches the panel only once the window manager has given it the keyboard.
            EXPECT_TRUE(waitUntil([&] { return panelHasKeyboard(); })) << app.errorOutput();
            xdotool({"key", "Escape"});
            EXPECT_TRUE(waitUntil([&] { return !visiblePanel().has_value(); })) << app.errorOutput();
            return shown.count();
        };
        // The baseline: the same opening with no copy waiting for its key.
        const std::int64_t baseline = panelOpening();

        const auto copied = std::chrono::steady_clock::now();
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, cardNumber).exitCode, 0);
        // The shortcut comes while the copy's key is being asked for: the keyring has the request,
        // or (without one) the key file is being made.
        const fs::path keyringCalls = bus.folder() / "services.log";
        ASSERT_TRUE(waitUntil([&] {
            return keyringNeverAnswers ? fileText(keyringCalls).find("tavlo.clip.seal") != std::string::npos
                                       : fs::exists(settings / "Keys");
        })) << fileText(keyringCalls)
            << app.errorOutput();
        const auto sinceCopy = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - copied);
        const std::int64_t shown = panelOpening();
        std::cout << "[ figure ] keyring " << (keyringNeverAnswers ? "never answers" : "absent") << ": panel viewable " << shown
                  << " ms after the shortcut pressed " << sinceCopy.count() << " ms after the copy (" << baseline
                  << " ms with no copy waiting)\n";

        const fs::path library = home / "data" / "com.pemtar.Tavlo" / "Tavlo.sqlite";
        const auto libraryQuery = [&](const std::string& sql) { return runOnProfile({"sqlite3", library.string(), sql}).output; };
        const std::string expectedDropped = keyringNeverAnswers ? "1" : "0";
        const std::string droppedInLedger =
            "SELECT count(*) FROM ledger_event WHERE kind = 'skippedConcealed' AND detail = 'sealingFailed';";
        // The drop is counted as the copy is let go of and written to the ledger right after.
        ASSERT_TRUE(waitUntil([&] {
            const std::string report = runOnProfile({secretsTool, "doctor"}).output;
            return report.find("  Sensitive copies dropped (no sealing key): " + expectedDropped + "\n") != std::string::npos
                && (keyringNeverAnswers ? libraryQuery(droppedInLedger) == "1\n"
                                        : libraryQuery("SELECT count(*) FROM clip WHERE sensitivity >= 1;") == "1\n");
        })) << runOnProfile({secretsTool, "doctor"}).output
            << app.errorOutput();
        EXPECT_EQ(libraryQuery(droppedInLedger), expectedDropped + "\n");
        EXPECT_EQ(libraryQuery("SELECT count(*) FROM clip WHERE deleted_at IS NULL AND sensitivity >= 1;"),
                  keyringNeverAnswers ? "0\n" : "1\n");
        EXPECT_EQ(runOnProfile({"grep", "-rla", "--", "4111 1111", home.path().string()}).output, "") << "never in the clear";
        if (keyringNeverAnswers) {
            ASSERT_EQ(xdotool({"key", "ctrl+alt+v"}), 0);
            EXPECT_EQ(element("prefix", "A sensitive copy wasn't saved").find("not found"), std::string::npos);
            xdotool({"key", "Escape"});
        } else {
            // The key went to a file, and Settings › Privacy says so (a second start opens Settings).
            testing::TitledWindowWatch windows(server.displayName());
            AppProcess second(secretsApp, {}, profile, home.path());
            EXPECT_EQ(second.waitForExit(), 0) << second.errorOutput();
            const std::optional<std::uint32_t> settingsWindow = windows.waitForWindow("Settings");
            ASSERT_TRUE(settingsWindow) << windows.viewableTitles() << app.errorOutput();
            ASSERT_EQ(xdotool({"windowfocus", "--sync", std::to_string(*settingsWindow)}), 0);
            type("hide secrets", 20);
            keys({"Return"});
            EXPECT_EQ(script("atspi_settings.py", {"showing", "No keyring runs on this desktop, so the key"}), "showing\n");
            windows.askToClose(*settingsWindow);
            EXPECT_TRUE(windows.waitUntilGone("Settings")) << windows.viewableTitles();
        }
        app.signal(SIGTERM);
        EXPECT_EQ(app.waitForExit(), 0) << app.errorOutput();
    }
}

// A client of the same user holding every connection, idle or announcing the largest request,
// neither shuts the tool out nor makes the application hold what was announced.
TEST_F(SecretsEndToEndTest, TheToolIsAnsweredWhileAnotherClientHoldsEveryConnection)
{
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    const fs::path socketPath = TavloPaths::isolated(data).ipcSocket;
    const std::int64_t before = residentBytesOf(app->pid());
    std::vector<int> held;
    for (int index = 0; index < 128; ++index) {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        // Every other one announces 16 MiB and sends one byte of it; the rest send nothing.
        if (index % 2 == 0) {
            const unsigned char announcement[] = {0x01, 0x00, 0x00, 0x00, '{'};
            ASSERT_EQ(::send(descriptor, announcement, sizeof announcement, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof announcement));
        }
        held.push_back(descriptor);
    }
    for (int round = 0; round < 3; ++round) {
        const auto asked = std::chrono::steady_clock::now();
        const testing::ProcessResult ping = run({secretsTool, "--data-dir", data.string(), "ping"});
        const auto answered = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        EXPECT_EQ(ping.exitCode, 0) << ping.output << ping.errorOutput;
        std::cout << "[ figure ] ping with every connection held: " << answered.count() << " ms\n";
    }
    const std::int64_t during = residentBytesOf(app->pid());
    std::cout << "[ figure ] resident size " << before / 1048576 << " MiB before, " << during / 1048576
              << " MiB while the connections are held\n";
    EXPECT_LT(during - before, std::int64_t{85} * 1048576) << "announced bodies are not held";
    for (const int descriptor : held)
        ::close(descriptor);
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 0) << app->errorOutput();
}

} // namespace
} // namespace tavlo
