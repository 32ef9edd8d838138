#include "TavloSystem/SecretKeyStore.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TavloSystem/SecretStoreStatus.h"
#include "TavloSystem/SecurityError.h"
#include "TavloSystem/DesktopSecretItems.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

namespace tavlo {
namespace {

using Key = std::vector<std::uint8_t>;

// libsecret only ever talks to the process's session bus, and GLib ends a process whose session
// bus goes away. So each scenario runs in a child of this test program whose session bus is the
// test's private one; the child prints what the key store answered and the test checks it.
constexpr const char* scenarioVariable = "TAVLO_KEYRING_SCENARIO";
constexpr const char* keyFolderVariable = "TAVLO_KEYRING_SCENARIO_FOLDER";
// Milliseconds each keyring call may take; the standard limit when unset.
constexpr const char* callLimitVariable = "TAVLO_KEYRING_SCENARIO_LIMIT_MS";
// The prompt that the silent Secret Service (silent_secret_service.py) never completes.
constexpr const char* silentPrompt = "/org/freedesktop/secrets/prompt/never";

std::string hex(const Key& key)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : key) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xf]);
    }
    return text;
}

// One line per request: the key in hex, or "error" and the store status.
std::string answer(SecretKeyStore& store, const std::string& name)
{
    try {
        return hex(syncWait(store.key(name)));
    } catch (const SecurityError& error) {
        return "error " + std::to_string(error.status());
    }
}

// Waits until the silent Secret Service was asked to show its prompt: the store call now waits
// on an answer that never comes.
bool waitForTheSilentPrompt()
{
    auto bus = DBusConnection::open(std::getenv("DBUS_SESSION_BUS_ADDRESS"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<DBusValue> calls = bus->call(
            {"org.freedesktop.secrets", silentPrompt, "org.freedesktop.DBus.Mock", "GetMethodCalls", {DBusValue::string("Prompt")}},
            Duration::seconds(10));
        if (!calls.empty() && !calls[0].items().empty())
            return true;
        std::this_thread::yield();
    }
    return false;
}

// The child side: "NAME" asks once, "NAME+NAME" asks twice at once, "quit:NAME" asks once and
// quits while the keyring keeps the request waiting, "again:NAME" asks once, marks the folder
// "asked" and asks again once the test has put "go" beside it.
TEST(KeyringScenario, Run)
{
    const char* scenario = std::getenv(scenarioVariable);
    if (!scenario)
        GTEST_SKIP() << "runs only as a child of the keyring tests";
    const char* given = std::getenv(callLimitVariable);
    const std::string limit = given ? given : "";
    // The caller waits for the keyring's own answer: these scenarios are about the keyring's calls.
    SecretKeyStore store(SecretKeyStore::defaultService,
                         std::make_shared<DesktopSecretItems>(std::getenv(keyFolderVariable),
                                                              limit.empty() ? SecretServiceClient::standardCallLimit
                                                                            : Duration::milliseconds(std::stoll(limit))),
                         Duration::days(1));
    const std::string text = scenario;
    if (text.starts_with("quit:")) {
        auto pending = std::async(std::launch::async, [&] { return answer(store, text.substr(5)); });
        ASSERT_TRUE(waitForTheSilentPrompt());
        SecretServiceClient::abandonPendingCalls();
        std::cout << "RESULT " << pending.get() << "\nRESULT " << answer(store, text.substr(5)) << "\n";
        return;
    }
    if (text.starts_with("again:")) {
        const std::filesystem::path marks = std::filesystem::path(std::getenv(keyFolderVariable)).parent_path();
        std::cout << "RESULT " << answer(store, text.substr(6)) << std::endl;
        std::ofstream(marks / "asked").close();
        ASSERT_TRUE(testing::waitInFolder(marks, [&] { return std::filesystem::exists(marks / "go"); }));
        std::cout << "RESULT " << answer(store, text.substr(6)) << "\n";
        return;
    }
    const std::size_t plus = text.find('+');
    if (plus == std::string::npos) {
        std::cout << "RESULT " << answer(store, text) << "\n";
        return;
    }
    auto first = std::async(std::launch::async, [&] { return answer(store, text.substr(0, plus)); });
    auto second = std::async(std::launch::async, [&] { return answer(store, text.substr(plus + 1)); });
    std::cout << "RESULT " << first.get() << "\nRESULT " << second.get() << "\n";
}

// A private bus; with `withKeyring`, a real GNOME Keyring on it, its login keyring unlocked.
class KeyringTest : public ::testing::Test {
protected:
    // With `unlocked`, the login keyring, made on the first start, is the default and unlocked; a
    // keyring started otherwise on a new account has no default collection.
    pid_t startKeyring(bool unlocked = true)
    {
        std::vector<std::string> command{"gnome-keyring-daemon", "--foreground", "--components=secrets"};
        if (unlocked)
            command.push_back("--unlock");
        const pid_t keyring = session.startService(command, keyringEnvironment(), unlocked ? "test password" : "");
        session.waitForName("org.freedesktop.secrets");
        return keyring;
    }

    testing::DBusSession::Environment keyringEnvironment()
    {
        const auto home = session.folder() / "home";
        std::filesystem::create_directories(home / "data");
        std::filesystem::create_directories(home / "run");
        std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
        return {{"HOME", home.string()}, {"XDG_DATA_HOME", (home / "data").string()}, {"XDG_RUNTIME_DIR", (home / "run").string()}};
    }

    // The answers of a fresh key store (a new launch) in a child process, each keyring call given
    // `callLimit` milliseconds when set.
    std::vector<std::string> runScenario(const std::string& scenario, std::optional<int> callLimit = std::nullopt)
    {
        // Under ThreadSanitizer the child must not report what it cannot see inside GLib.
        const char* inherited = std::getenv("TSAN_OPTIONS");
        const std::string sanitizerOptions = std::string(inherited ? inherited : "")
            + " suppressions=" + (testing::sourceTree() / "tests/TavloSystemServices/ThreadSanitizerGLib.supp").string();
        const std::string output = session.run({"/proc/self/exe", "--gtest_filter=KeyringScenario.Run"},
                                               {{scenarioVariable, scenario},
                                                {keyFolderVariable, keyFolder.string()},
                                                {callLimitVariable, callLimit ? std::to_string(*callLimit) : ""},
                                                {"TSAN_OPTIONS", sanitizerOptions}});
        std::vector<std::string> results;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("RESULT ", 0) == 0)
                results.push_back(line.substr(7));
        return results;
    }

    std::string lookUpWithSecretTool(const std::string& name)
    {
        return session.run({"secret-tool", "lookup", "service", SecretKeyStore::defaultService, "account", name}, keyringEnvironment());
    }

    void lockLoginKeyring()
    {
        auto bus = DBusConnection::open(session.address());
        bus->call({"org.freedesktop.secrets",
                   "/org/freedesktop/secrets",
                   "org.freedesktop.Secret.Service",
                   "Lock",
                   {DBusValue::array("o", {DBusValue::objectPath("/org/freedesktop/secrets/collection/login")})}},
                  Duration::seconds(10));
    }

    testing::DBusSession session;
    std::filesystem::path keyFolder = session.folder() / "config" / "Keys";
};

TEST_F(KeyringTest, TwoFirstRequestsAtOnceEndWithOneStoredKey)
{
    startKeyring();
    const auto results = runScenario("sealing+sealing");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].size(), 64u) << results[0];
    EXPECT_EQ(results[0], results[1]);

    const std::string stored = lookUpWithSecretTool("sealing");
    EXPECT_EQ(hex(Key(stored.begin(), stored.begin() + std::min<std::size_t>(stored.size(), 32))), results[0]);
    EXPECT_FALSE(std::filesystem::exists(keyFolder));
    // A later launch finds the same key.
    EXPECT_EQ(runScenario("sealing"), std::vector<std::string>{results[0]});
}

// A new account's keyring has no default collection, so the first key cannot be stored there. The
// user sets one up as told, which starts the keyring anew; the next request of the same run is
// answered, on a session opened with the new keyring, and no restart of Tavlo is needed.
TEST_F(KeyringTest, AKeyringSetUpWhileTavloRunsTakesTheKeyOnTheNextRequest)
{
    const pid_t withoutCollection = startKeyring(false);
    const std::filesystem::path marks = keyFolder.parent_path();
    std::filesystem::create_directories(marks);
    auto scenario = std::async(std::launch::async, [&] { return runScenario("again:sealing"); });
    ASSERT_TRUE(testing::waitInFolder(marks, [&] { return std::filesystem::exists(marks / "asked"); }));
    session.stopService(withoutCollection);
    startKeyring(true);
    std::ofstream(marks / "go").close();

    const std::vector<std::string> results = scenario.get();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], "error " + std::to_string(SecretStoreStatus::interactionNotAllowed)) << "no default collection to store in";
    EXPECT_EQ(results[1].size(), 64u) << results[1];
    const std::string stored = lookUpWithSecretTool("sealing");
    EXPECT_EQ(hex(Key(stored.begin(), stored.begin() + std::min<std::size_t>(stored.size(), 32))), results[1]);
    EXPECT_FALSE(std::filesystem::exists(keyFolder)) << "no key file beside the keyring";
}

TEST_F(KeyringTest, ALockedKeyringIsAnErrorNotANewKey)
{
    startKeyring();
    const auto original = runScenario("sealing");
    ASSERT_EQ(original.size(), 1u);
    ASSERT_EQ(original[0].size(), 64u) << original[0];
    lockLoginKeyring();

    const std::string locked = "error " + std::to_string(SecretStoreStatus::interactionNotAllowed);
    // Neither the stored key nor a key never asked for before is made anew.
    EXPECT_EQ(runScenario("sealing"), std::vector<std::string>{locked});
    EXPECT_EQ(runScenario("another"), std::vector<std::string>{locked});
    EXPECT_FALSE(std::filesystem::exists(keyFolder));
}

// A keyring that never finishes storing (a prompt nobody sees) costs a sealing request the call
// limit, never more, and fails it as the keyring not answering: no key is made elsewhere, so
// nothing is sealed with a key the keyring does not hold. Quitting ends a request still waiting,
// and later requests fail at once.
TEST_F(KeyringTest, AKeyringThatNeverAnswersFailsWithinTheLimitAndQuittingEndsTheWait)
{
    session.startMockTemplate((testing::sourceTree() / "tests/TavloSystemServices/silent_secret_service.py").string(),
                              "org.freedesktop.secrets");
    const std::string notAnswered = "error " + std::to_string(SecretStoreStatus::interactionRequired);
    EXPECT_EQ(runScenario("sealing", 300), std::vector<std::string>{notAnswered});
    // With a limit no test would wait for, only quitting ends the request.
    EXPECT_EQ(runScenario("quit:sealing", 3'600'000), (std::vector<std::string>{notAnswered, notAnswered}));
    EXPECT_FALSE(std::filesystem::exists(keyFolder));
}

TEST_F(KeyringTest, WithoutASecretServiceKeysLiveInAPrivateFile)
{
    const auto made = runScenario("sealing");
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0].size(), 64u) << made[0];
    EXPECT_EQ(runScenario("sealing"), made);

    struct stat status { };
    ASSERT_EQ(stat(keyFolder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    std::size_t files = 0;
    for (const auto& file : std::filesystem::directory_iterator(keyFolder)) {
        ++files;
        ASSERT_EQ(stat(file.path().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        EXPECT_EQ(file.path().filename().string().find("sealing"), std::string::npos) << "file names do not carry key names as given";
    }
    EXPECT_EQ(files, 1u);
}

} // namespace
} // namespace tavlo
