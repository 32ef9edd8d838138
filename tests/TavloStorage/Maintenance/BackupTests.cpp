// Backups: one complete file in rollback-journal mode that the sqlite3 tool opens, written through
// a hidden temporary sibling that never outlives the call.
#include "TavloStorage/Core/LibraryFiles.h"
#include "TavloStorage/Maintenance/MaintenanceLibrary.h"

#include "Platform/Database/DatabaseError.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <stdexcept>

extern char** environ;

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

// Runs a program from an argument vector and answers what it printed; throws when it fails.
std::string standardOutputOf(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(count));
    ::close(pipeEnds[0]);
    if (spawned != 0)
        throw std::runtime_error("could not start " + arguments[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed: " + output);
    return output;
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// While it lives, no file of this process may grow beyond the size: writes past it fail as on
// a full volume (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, previous_.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

class BackupTest : public MaintenanceTest {
protected:
    // The backup as the sqlite3 tool reads it: journal mode, quick check and number of clips.
    static std::string inspected(const fs::path& backup)
    {
        return standardOutputOf({"sqlite3", "-readonly", backup.string(),
                                 "PRAGMA journal_mode; PRAGMA quick_check; SELECT count(*) FROM clip;"});
    }
};

TEST_F(BackupTest, WritesOneCompleteFileThatReplacesTheLastBackup)
{
    ingest(textCopy("first"));
    ingest(textCopy("second"));
    const fs::path destination = library.folder.path() / "Elsewhere" / "Backups" / "Tavlo-2024-01-02-030405.sqlite";

    syncWait(maintenance.backup(destination));

    EXPECT_EQ(inspected(destination), "delete\nok\n2\n");
    EXPECT_EQ(namesIn(destination.parent_path()), std::set<std::string>{destination.filename().string()});
    struct stat status {};
    ASSERT_EQ(::stat(destination.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    ingest(textCopy("third"));
    syncWait(maintenance.backup(destination));

    EXPECT_EQ(inspected(destination), "delete\nok\n3\n");
    EXPECT_EQ(namesIn(destination.parent_path()), std::set<std::string>{destination.filename().string()});
}

// A copy that fails on a full volume, and a replacement that cannot happen, both leave the
// destination as it was and nothing else behind.
TEST_F(BackupTest, FailedBackupLeavesTheDestinationAndNoTemporaryFiles)
{
    ingest(textCopy(std::string(30'000, 'c')));
    const fs::path folder = library.folder.path() / "Backups";
    fs::create_directories(folder);

    const fs::path previous = folder / "Tavlo-previous.sqlite";
    writeFileBytes(previous, "the previous backup");
    {
        const FileSizeLimit volumeFull(16 * 1024);
        EXPECT_THROW(syncWait(maintenance.backup(previous)), DatabaseError);
    }
    EXPECT_EQ(fileBytes(previous), "the previous backup");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Tavlo-previous.sqlite"});

    const fs::path occupied = folder / "Tavlo-occupied.sqlite";
    fs::create_directories(occupied / "something");
    EXPECT_THROW(syncWait(maintenance.backup(occupied)), fs::filesystem_error);
    EXPECT_EQ(namesIn(occupied), std::set<std::string>{"something"});
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"Tavlo-occupied.sqlite", "Tavlo-previous.sqlite"}));
}

} // namespace
} // namespace tavlo::testing
