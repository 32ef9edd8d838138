// The hidden settings' command lines, run as written against the built tavlo-defaults tool on a
// private configuration folder, and read back by the settings.
#include "CapturedLog.h"
#include "TavloSettings/AdvancedSetting.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettings/UserDefaults.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// Each test starts the real tool as a child process and checks its exit status, its two output
// streams and what it left on disk. SetUp points XDG_CONFIG_HOME at a temporary folder before
// anything runs; the child inherits that through environ, and settings() resolves the same folder
// inside the test process. A value therefore travels from a command line through the preferences
// file into Preferences. Complaints made while loading land in the captured log.
extern char** environ;

namespace tavlo {
namespace {

struct ToolRun {
    // Stays -1, which no exit status can be, when the tool did not start or did not exit normally,
    // for example when a signal ended it.
    int status = -1;
    std::string output;
    std::string errors;
};

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

class DefaultsToolTest : public ::testing::Test {
protected:
    // The application finds its preferences where the tool writes them: under XDG_CONFIG_HOME.
    void SetUp() override
    {
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv. An empty optional records that the variable was not set, which differs from set
        // but empty.
        if (const char* configured = std::getenv("XDG_CONFIG_HOME"))
            savedConfigHome_ = configured;
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    }
    // Runs before the fixture's members are destroyed, so the variable stops naming the temporary
    // folder before that folder goes away.
    void TearDown() override
    {
        if (savedConfigHome_)
            ::setenv("XDG_CONFIG_HOME", savedConfigHome_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    // Runs a command line of the tool with the configuration folder of the test.
    ToolRun run(const std::string& commandLine) const
    {
        // Words are split at white space with no quoting rules, so an argument in these command
        // lines cannot contain a space.
        std::vector<std::string> words;
        std::istringstream stream(commandLine);
        for (std::string word; stream >> word;)
            words.push_back(word);
        EXPECT_EQ(words.at(0), AdvancedSetting::defaultsTool);
        // The directory comes from the built program and the name from the command line, so the
        // command is run under the name a user would type.
        const std::string program = (testing::programs::defaults().parent_path() / words[0]).string();

        // The pointers lead into the strings of words, which must not be changed or resized until
        // the tool has been started.
        std::vector<char*> arguments;
        for (auto& word : words)
            arguments.push_back(word.data());
        // posix_spawn finds the end of the argument list by this null pointer.
        arguments.push_back(nullptr);

        // Output goes to files in a folder apart from the configuration, so it cannot disturb
        // checks of what the tool stored. Files need no reader while the tool runs, unlike pipes,
        // which can fill up and block it.
        const auto outputFile = output_.path() / "output.txt";
        const auto errorsFile = output_.path() / "errors.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Truncating matters because a test calls run several times and the same two files are
        // reused.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t process = 0;
        // The result is an error number, not -1 with errno. The program is given by path and is
        // not looked up in PATH.
        const int spawned = posix_spawn(&process, program.c_str(), &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << program;
        ToolRun result;
        int status = 0;
        // Waiting comes before the files are read, so the output is complete by then. The
        // short-circuit keeps waitpid away from a process that was never started.
        if (spawned == 0 && ::waitpid(process, &status, 0) == process && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        result.output = fileText(outputFile);
        result.errors = fileText(errorsFile);
        return result;
    }

    // Builds new Preferences on every call, so a test calls it again to see what later tool runs
    // changed.
    Preferences settings() const { return Preferences(Preferences::makeDefaults("com.pemtar.Tavlo")); }

    testing::TemporaryDirectory config_;
    std::optional<std::string> savedConfigHome_;
    testing::TemporaryDirectory output_;
    testing::CapturedLog log_;
};

TEST_F(DefaultsToolTest, TheShownCommandLinesSetAndRemoveTheHiddenSettings)
{
    // The strings are run exactly as AdvancedSetting produces them, so a wrong name, type option
    // or value there fails here.
    for (const auto& setting : AdvancedSetting::all())
        ASSERT_EQ(run(setting.writeCommand()).status, 0) << setting.writeCommand();
    {
        const auto preferences = settings();
        EXPECT_EQ(preferences.minimumPollInterval.get(), Duration::milliseconds(250));
        EXPECT_EQ(preferences.queueInterceptionStrategy.get(), "eventTap");
    }
    EXPECT_EQ(run("tavlo-defaults read com.pemtar.Tavlo minimumPollInterval").output, "250\n");
    // An empty log shows that the written values were loaded without being reported as unreadable.
    EXPECT_TRUE(log_.messages().empty());

    for (const auto& setting : AdvancedSetting::all())
        ASSERT_EQ(run(setting.deleteCommand()).status, 0) << setting.deleteCommand();
    const auto preferences = settings();
    EXPECT_EQ(preferences.minimumPollInterval.get(), std::nullopt);
    EXPECT_EQ(preferences.queueInterceptionStrategy.get(), std::nullopt);
}

TEST_F(DefaultsToolTest, ValuesOfTheWrongKindAreStoredButNotLoaded)
{
    // The tool stores the type it is told, and the mismatch shows up on loading. Text "250" is not
    // taken as an integer, and integer 0 is not taken as false, so captureImages keeps its default
    // of true. A real without a fraction is accepted for a count: 7.0 loads as 7.
    ASSERT_EQ(run("tavlo-defaults write com.pemtar.Tavlo minimumPollInterval -string 250").status, 0);
    ASSERT_EQ(run("tavlo-defaults write com.pemtar.Tavlo captureImages -int 0").status, 0);
    ASSERT_EQ(run("tavlo-defaults write com.pemtar.Tavlo peekTileCount -float 7.0").status, 0);
    const auto preferences = settings();
    EXPECT_EQ(preferences.minimumPollInterval.get(), std::nullopt);
    EXPECT_TRUE(preferences.captureImages.get());
    EXPECT_EQ(preferences.peekTileCount.get(), 7);
    // The messages come in key order, not in the order of the writes, and peekTileCount causes
    // none.
    EXPECT_EQ(log_.messages(),
              (std::vector<std::string>{
                  "Ignoring unreadable preference captureImages; using the default",
                  "Ignoring unreadable preference minimumPollInterval; using the default",
              }));
}

TEST_F(DefaultsToolTest, RefusesOtherDomainsAndMalformedValues)
{
    // Status 1 answers a well-formed command that cannot be carried out, such as another domain or
    // a value that is not there; 64 answers a command line that cannot be understood. The delete
    // and read cases rely on no earlier case having stored the key.
    const std::vector<std::pair<const char*, int>> cases{
        {"tavlo-defaults write com.example.Other minimumPollInterval -int 250", 1},
        {"tavlo-defaults write com.pemtar.Tavlo minimumPollInterval -int 250ms", 64},
        {"tavlo-defaults write com.pemtar.Tavlo minimumPollInterval -bool maybe", 64},
        {"tavlo-defaults write com.pemtar.Tavlo minimumPollInterval -date 2024", 64},
        {"tavlo-defaults delete com.pemtar.Tavlo minimumPollInterval", 1},
        {"tavlo-defaults read com.pemtar.Tavlo minimumPollInterval", 1},
        {"tavlo-defaults rename com.pemtar.Tavlo a b", 64},
    };
    for (const auto& [commandLine, status] : cases) {
        SCOPED_TRACE(commandLine);
        EXPECT_EQ(run(commandLine).status, status);
    }
    EXPECT_FALSE(std::filesystem::exists(config_.path() / "com.pemtar.Tavlo" / UserDefaults::fileName));
}

TEST_F(DefaultsToolTest, AMissingOrUnreadableValueIsAOneLineUsageErrorAndStoresNothing)
{
    // Covers a type option with no value after it, then reals in forms the tool refuses:
    // hexadecimal, infinity, a decimal comma and a second point.
    for (const char* commandLine : {
             "tavlo-defaults write com.pemtar.Tavlo minimumPollInterval -int",
             "tavlo-defaults write com.pemtar.Tavlo minimumPollInterval -string",
             "tavlo-defaults write com.pemtar.Tavlo peekTileCount -float 0x1p3",
             "tavlo-defaults write com.pemtar.Tavlo peekTileCount -float inf",
             "tavlo-defaults write com.pemtar.Tavlo peekTileCount -float 7,5",
             "tavlo-defaults write com.pemtar.Tavlo peekTileCount -float 7.5.1",
         }) {
        SCOPED_TRACE(commandLine);
        const ToolRun result = run(commandLine);
        EXPECT_EQ(result.status, 64);
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
    // Must come before the valid write below, which creates this file.
    EXPECT_FALSE(std::filesystem::exists(config_.path() / "com.pemtar.Tavlo" / UserDefaults::fileName));

    // A sign and an exponent are allowed: -1.25e1 is -12.5, and the leading minus is not mistaken
    // for an option.
    ASSERT_EQ(run("tavlo-defaults write com.pemtar.Tavlo peekTileCount -float -1.25e1").status, 0);
    EXPECT_EQ(run("tavlo-defaults read com.pemtar.Tavlo peekTileCount").output, "-12.5\n");
}

TEST_F(DefaultsToolTest, ReadingTheDomainPrintsEachKeyWithItsValue)
{
    ASSERT_EQ(run("tavlo-defaults write com.pemtar.Tavlo minimumPollInterval -int 250").status, 0);
    // Written without a type option, which the tool accepts for text.
    ASSERT_EQ(run("tavlo-defaults write com.pemtar.Tavlo queueInterceptionStrategy eventTap").status, 0);
    ASSERT_EQ(run("tavlo-defaults write com.pemtar.Tavlo captureImages -bool no").status, 0);
    ASSERT_EQ(run("tavlo-defaults write com.pemtar.Tavlo peekTileCount -float 7.5").status, 0);

    const ToolRun all = run("tavlo-defaults read com.pemtar.Tavlo");
    EXPECT_EQ(all.status, 0);
    // Lines are sorted by key, whatever the order of the writes, and "no" is shown as the boolean
    // it was read as.
    EXPECT_EQ(all.output,
              "captureImages = false\n"
              "minimumPollInterval = 250\n"
              "peekTileCount = 7.5\n"
              "queueInterceptionStrategy = eventTap\n");
    EXPECT_EQ(run("tavlo-defaults read com.pemtar.Tavlo peekTileCount").output, "7.5\n");
}

} // namespace
} // namespace tavlo
