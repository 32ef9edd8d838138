// The program's paths: the socket-length rule, private folders, failures of the file system, the
// user's standard folders and the checked fallback for the runtime folder.
#include "TavloSupport/RuntimeFolder.h"
#include "TavloSupport/TavloPaths.h"

#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// Builds path sets over temporary folders and checks them against the real file system: which
// folders appear, with which permission bits, where the socket goes and which obstacles throw. The
// helpers read permission bits without following links, drop root's file privileges for one piece
// of work and build paths of an exact byte length for the socket rule. Tests of the standard,
// configuration and isolated paths call static functions; where those depend on environment
// variables the test sets them first, through a scoped object.
unsigned mode(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    // The mask keeps the set-user, set-group and sticky bits along with the nine permission bits,
    // so comparing with 0700 also rules those out.
    return status.st_mode & 07777;
}

using testing::ScopedEnvironment;

// Runs `work` on a thread without the capabilities that let root ignore file permissions, so a
// test run as root meets permission checks as a user would. Capabilities belong to the thread.
template <typename Work> void withoutPermissionOverrides(Work work)
{
    // The join comes before the return, so capturing `work` by reference is sound. A failed ASSERT
    // leaves only the lambda: `work` is then skipped, and the caller carries on with the failure
    // recorded.
    std::thread([&] {
        // A process id of 0 means the calling thread. Version 3 of the interface spreads the
        // capability bits over two 32-bit words, hence the array of two.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        ASSERT_EQ(::syscall(SYS_capget, &header, data), 0);
        // The capability number divided by 32 picks the word and the remainder picks the bit:
        // CAP_DAC_OVERRIDE is 1, so it clears bit 1 of word 0. Only the effective set changes,
        // which is the one the kernel consults for permission checks.
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            data[capability / 32].effective &= ~(1u << (capability % 32));
        ASSERT_EQ(::syscall(SYS_capset, &header, data), 0);
        work();
    }).join();
}

// A support folder whose path is exactly `length` bytes long.
fs::path pathOfLength(const fs::path& base, std::size_t length)
{
    // The length must leave room for the separator and at least one byte of name. With a base of
    // 20 bytes and a length of 89, the name gets 68 bytes: 20 + 1 + 68.
    EXPECT_LT(base.native().size() + 1, length);
    return base / std::string(length - base.native().size() - 1, 's');
}

TEST(TavloPaths, SocketMovesToTheFallbackFolderOnlyWhenItsPathWouldPass100Bytes)
{
    testing::TemporaryDirectory folder;
    struct Case {
        std::size_t primaryLength;
        bool inFallbackFolder;
    };
    const Case cases[] = {
        {89, false}, // "/tavlo.sock" makes exactly 100 bytes: it stays
        {90, true},
        {40, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.primaryLength);
        fs::path primary = pathOfLength(folder.path(), testCase.primaryLength);
        TavloPaths paths(folder / "Support", folder / "Caches", folder / "Temporary", {primary, folder / "Fallback"});
        if (testCase.inFallbackFolder)
            EXPECT_EQ(paths.ipcSocket, folder / "Fallback" / "com.pemtar.Tavlo.sock");
        else
            EXPECT_EQ(paths.ipcSocket, primary / "tavlo.sock");
    }
    // Working out where the socket belongs must not make the temporary or the fallback folder,
    // even in the case that chose the fallback.
    for (const char* notMade : {"Temporary", "Fallback"})
        EXPECT_FALSE(fs::exists(folder / notMade)) << notMade;
}

TEST(TavloPaths, CreatesItsFoldersPrivateWithMissingParents)
{
    testing::TemporaryDirectory folder;
    TavloPaths paths(folder / "Data" / "Support", folder / "Cache" / "Tavlo", folder.path(), {folder.path(), folder.path()});
    EXPECT_EQ(paths.database, folder / "Data" / "Support" / "Tavlo.sqlite");
    EXPECT_EQ(paths.blobs, folder / "Data" / "Support" / "Blobs");
    EXPECT_EQ(paths.backups, folder / "Data" / "Support" / "Backups");
    EXPECT_EQ(paths.thumbnails, folder / "Cache" / "Tavlo" / "Thumbnails");
    // The missing parents `Data` and `Cache` are in the list too: they have to come out as private
    // as the folders made inside them.
    for (const fs::path& created :
         {folder / "Data", paths.applicationSupport, paths.blobs, paths.backups, folder / "Cache", paths.caches, paths.thumbnails}) {
        EXPECT_TRUE(fs::is_directory(created)) << created;
        EXPECT_EQ(mode(created), 0700u) << created;
    }
    // For the database only the path is worked out; the constructor leaves the file itself unmade.
    EXPECT_FALSE(fs::exists(paths.database));
}

TEST(TavloPaths, ExistingFoldersAreLeftAsTheyAre)
{
    testing::TemporaryDirectory folder;
    fs::create_directories(folder / "Support" / "Blobs");
    // 0755 differs from the 0700 that new folders get, so a constructor that reset permissions
    // would show below, and the file in `Blobs` would reveal one that made the folder afresh.
    fs::permissions(folder / "Support", fs::perms(0755));
    std::ofstream(folder / "Support" / "Blobs" / "kept") << "content";

    TavloPaths first(folder / "Support", folder / "Caches", folder.path(), {folder.path(), folder.path()});
    TavloPaths second(folder / "Support", folder / "Caches", folder.path(), {folder.path(), folder.path()});
    EXPECT_EQ(second.applicationSupport, first.applicationSupport);
    EXPECT_EQ(mode(folder / "Support"), 0755u);
    EXPECT_TRUE(fs::exists(folder / "Support" / "Blobs" / "kept"));
}

TEST(TavloPaths, FailsWithTheFileSystemErrorWhereFoldersCannotBeMade)
{
    testing::TemporaryDirectory folder;
    fs::create_directory(folder / "ReadOnly");
    fs::permissions(folder / "ReadOnly", fs::perms(0555));
    withoutPermissionOverrides([&] {
        try {
            TavloPaths paths(folder / "ReadOnly" / "Support", folder / "Caches", folder.path(), {folder.path(), folder.path()});
            ADD_FAILURE() << "built paths under a read-only folder";
        } catch (const fs::filesystem_error& error) {
            EXPECT_EQ(error.code(), std::errc::permission_denied);
            // The error has to name the folder that could not be made, not its read-only parent.
            EXPECT_EQ(error.path1(), folder / "ReadOnly" / "Support");
        }
    });

    // A regular file in the place of a parent folder stops root as well, so this case needs no
    // dropped capabilities. `Support` can be made here, which leaves the caches folder as the
    // cause of the error.
    std::ofstream(folder / "File") << "not a folder";
    EXPECT_THROW(TavloPaths(folder / "Support", folder / "File" / "Caches", folder.path(), {folder.path(), folder.path()}),
                 fs::filesystem_error);
}

TEST(TavloPaths, StandardPathsFollowTheUsersBaseFolders)
{
    testing::TemporaryDirectory folder;
    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", (folder / "data").string());
    environment.set("XDG_CACHE_HOME", (folder / "cache").string());
    environment.set("XDG_RUNTIME_DIR", (folder / "run").string());
    TavloPaths paths = TavloPaths::standard();
    EXPECT_EQ(paths.applicationSupport, folder / "data" / "com.pemtar.Tavlo");
    EXPECT_EQ(paths.caches, folder / "cache" / "com.pemtar.Tavlo");
    EXPECT_EQ(paths.ipcSocket, folder / "run" / "tavlo.sock");
    EXPECT_EQ(paths.temporary, folder / "run");
    EXPECT_FALSE(fs::exists(folder / "run")) << "the runtime folder is the session's to make";

    // Unset or relative base folders fall back to the home folder's defaults.
    environment.set("XDG_DATA_HOME", std::nullopt);
    environment.set("XDG_CACHE_HOME", "relative/cache");
    environment.set("HOME", (folder / "home").string());
    // The variables are read again on each call, so the same process now gets different folders.
    paths = TavloPaths::standard();
    EXPECT_EQ(paths.applicationSupport, folder / "home" / ".local" / "share" / "com.pemtar.Tavlo");
    EXPECT_EQ(paths.caches, folder / "home" / ".cache" / "com.pemtar.Tavlo");
}

TEST(TavloPaths, TheConfigurationFolderIgnoresARelativeBaseFolder)
{
    testing::TemporaryDirectory folder;
    ScopedEnvironment environment;
    environment.set("HOME", (folder / "home").string());
    environment.set("XDG_CONFIG_HOME", (folder / "config").string());
    EXPECT_EQ(TavloPaths::configurationFolder(), folder / "config");
    // A relative value counts as unset; followed literally, it would name a different folder for
    // each working directory.
    environment.set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(TavloPaths::configurationFolder(), folder / "home" / ".config");
}

TEST(TavloPaths, WithoutARuntimeFolderTheSocketGoesToAPrivateFolderOfOurOwn)
{
    testing::TemporaryDirectory folder;
    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", (folder / "data").string());
    environment.set("XDG_CACHE_HOME", (folder / "cache").string());
    environment.set("XDG_RUNTIME_DIR", std::nullopt);
    environment.set("TMPDIR", (folder / "tmp").string());
    fs::create_directory(folder / "tmp");
    // The user id in the name keeps users who share one temporary folder apart: user 1000 gets
    // `tavlo-1000`.
    fs::path runtime = folder / "tmp" / ("tavlo-" + std::to_string(::getuid()));

    // A client works out the same place without making the folder.
    EXPECT_EQ(TavloPaths::socketPath(TavloPaths::socketFolders(std::nullopt)), runtime / "tavlo.sock");
    EXPECT_FALSE(fs::exists(runtime));

    TavloPaths paths = TavloPaths::standard();
    EXPECT_EQ(paths.ipcSocket, runtime / "tavlo.sock");
    EXPECT_EQ(paths.temporary, runtime);
    EXPECT_EQ(mode(runtime), 0700u);

    // Someone else's folder, a shared one or a link in its place is refused.
    fs::permissions(runtime, fs::perms(0755));
    // This is the folder the previous call made and accepted; only its permission bits have
    // changed, so they alone cause the refusal.
    EXPECT_THROW(TavloPaths::standard(), fs::filesystem_error);
    fs::remove(runtime);
    fs::create_directory(folder / "elsewhere");
    fs::permissions(folder / "elsewhere", fs::perms(0700));
    // The target of the link belongs to this user and has mode 0700, so a check that followed the
    // link would accept it. The refusal has to come from looking at the link itself.
    fs::create_directory_symlink(folder / "elsewhere", runtime);
    EXPECT_THROW(TavloPaths::standard(), fs::filesystem_error);
    // Giving a folder to another user takes root's rights, so this case runs only as root. The
    // mode is set to 0700 first, which leaves the owner as the one thing wrong.
    if (::getuid() == 0) {
        fs::remove(runtime);
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms(0700));
        ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
        EXPECT_THROW(TavloPaths::standard(), fs::filesystem_error);
    }
}

TEST(TavloPaths, IsolatedModeKeepsItsFilesInsideTheDataFolder)
{
    testing::TemporaryDirectory folder;
    // `/Support/tavlo.sock` adds 19 bytes, so 80 makes 99 and the socket stays in the support
    // folder.
    fs::path data = pathOfLength(folder.path(), 80);
    TavloPaths paths = TavloPaths::isolated(data);
    EXPECT_EQ(paths.applicationSupport, data / "Support");
    EXPECT_EQ(paths.caches, data / "Caches");
    EXPECT_EQ(paths.ipcSocket, data / "Support" / "tavlo.sock");
    EXPECT_EQ(paths.temporary, data);

    // Past 100 bytes in the support folder, the socket moves to the run's own short folder in the
    // runtime folder, the same one for every spelling of the data folder.
    fs::path deep = pathOfLength(folder.path(), 92);
    // Here 92 + 19 makes 111 bytes, past the limit.
    const fs::path fallback = RuntimeFolder::isolated(deep, RuntimeFolder::base()) / "com.pemtar.Tavlo.sock";
    EXPECT_EQ(TavloPaths::isolated(deep).ipcSocket, fallback);
    // `deep/x/..` is the same folder spelled differently. If the short folder followed the raw
    // text, a client with another spelling would look for the socket in the wrong place.
    EXPECT_EQ(TavloPaths::socketPath(TavloPaths::socketFolders(deep / "x" / "..")), fallback);
}

} // namespace
} // namespace tavlo
