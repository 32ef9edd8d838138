// The file layer: private folders, whole-file reads with a size bound, exclusive private files
// and durable replacement that leaves the old file or the new one, never a temporary behind.
#include "Platform/Files/DurableFile.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/FolderDescriptor.h"
#include "Platform/Files/PrivateFolder.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <string>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// Exercises the file layer on real files inside a temporary folder made anew for each test that
// needs one, and checks what is left on disk as well as what the calls return. The small helpers
// read back permissions, contents and folder listings without going through the layer under test.
// Failures are checked by their cause, either errno or the code and path of a filesystem_error, so
// a refusal for the wrong reason fails too.
unsigned permissionsOf(const fs::path& path)
{
    // symlink_status does not follow a link, so a link at the path would show its own permissions
    // rather than its target's.
    return static_cast<unsigned>(fs::symlink_status(path).permissions());
}

std::string contentsOf(const fs::path& file)
{
    // Binary mode and stream-buffer iterators keep each byte as it is, whitespace and zeros
    // included.
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {});
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    // The iterator leaves out only "." and "..", so a leftover temporary file shows up here
    // whatever its name, even a hidden one.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(PrivateFolder, MakesMissingFoldersPrivateAndLeavesExistingOnesAsTheyAre)
{
    testing::TemporaryDirectory folder;
    fs::create_directory(folder / "Shared");
    // Set explicitly because the umask can narrow the mode a new folder gets; the later check
    // needs exactly 0755.
    fs::permissions(folder / "Shared", fs::perms(0755));

    createPrivateFolder(folder / "Shared" / "Deep" / "Deeper");
    createPrivateFolder(folder / "Shared" / "Deep" / "Deeper"); // already there

    EXPECT_EQ(permissionsOf(folder / "Shared"), 0755u);
    EXPECT_EQ(permissionsOf(folder / "Shared" / "Deep"), 0700u);
    EXPECT_EQ(permissionsOf(folder / "Shared" / "Deep" / "Deeper"), 0700u);
}

TEST(PrivateFolder, AFileInTheWayIsNamedInTheError)
{
    testing::TemporaryDirectory folder;
    std::ofstream(folder / "File") << "not a folder";
    // The second path runs through the file instead of ending at it. Both must blame "File", the
    // component that is in the way, not the full path asked for.
    for (const fs::path& wanted : {folder / "File", folder / "File" / "Below"}) {
        SCOPED_TRACE(wanted);
        try {
            createPrivateFolder(wanted);
            ADD_FAILURE() << "made a folder where a file stands";
        } catch (const fs::filesystem_error& error) {
            EXPECT_EQ(error.code(), std::errc::not_a_directory);
            EXPECT_EQ(error.path1(), folder / "File");
        }
    }
}

TEST(FileDescriptor, ReadsWholeFilesUpToTheBound)
{
    testing::TemporaryDirectory folder;
    struct Case {
        std::size_t size;
        std::size_t maximum;
        bool reads;
    };
    // Sizes around the bound and beyond the first buffer a read starts with.
    for (const Case& testCase : {Case{0, 0, true}, Case{10, 10, true}, Case{11, 10, false}, Case{100'000, 100'000, true},
                                 Case{100'001, 100'000, false}, Case{100'000, 1'000'000, true}}) {
        SCOPED_TRACE(testCase.size);
        std::string contents(testCase.size, 'x');
        // A repeating alphabet instead of one letter, so that chunks joined in the wrong order or
        // read twice are likely to show in the comparison.
        for (std::size_t index = 0; index < contents.size(); ++index)
            contents[index] = static_cast<char>('a' + index % 26);
        std::ofstream(folder / "file", std::ios::binary | std::ios::trunc) << contents;

        const FileDescriptor file = FileDescriptor::open(folder / "file", O_RDONLY);
        ASSERT_TRUE(file.isOpen());
        // Cleared so that an EFBIG seen below comes from this read and not from an earlier pass of
        // the loop.
        errno = 0;
        const auto bytes = readAll(file.get(), testCase.maximum);
        // The bound is inclusive: 10 bytes under a maximum of 10 are read, 11 are refused outright
        // rather than cut to 10.
        ASSERT_EQ(bytes.has_value(), testCase.reads);
        if (bytes)
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), contents);
        else
            EXPECT_EQ(errno, EFBIG);
    }
}

TEST(FileDescriptor, ReadsAStreamWhoseSizeIsUnknown)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    // Writing finishes before reading starts, on the same thread, so a text larger than the pipe's
    // capacity would block in writeAll forever.
    const std::string text(40'000, 'p'); // more than the first buffer, less than a pipe holds
    ASSERT_TRUE(writeAll(writeEnd.get(), text));
    // A pipe reports its end only once its last write end is closed; with this one open, readAll
    // would wait for more bytes.
    ASSERT_TRUE(writeEnd.close());

    const auto bytes = readAll(readEnd.get(), 1'000'000);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text);
}

TEST(DurableFile, ExclusiveCreationRefusesExistingNamesAndLinks)
{
    testing::TemporaryDirectory folder;
    {
        const FileDescriptor created = createExclusiveFile(folder / "new");
        ASSERT_TRUE(created.isOpen());
    }
    EXPECT_EQ(permissionsOf(folder / "new"), 0600u);

    // The link dangles: its target does not exist, so a creation that followed it would succeed
    // and make "elsewhere".
    fs::create_symlink(folder / "elsewhere", folder / "link");
    for (const char* name : {"new", "link"}) {
        SCOPED_TRACE(name);
        errno = 0;
        EXPECT_FALSE(createExclusiveFile(folder / name).isOpen());
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_FALSE(fs::exists(folder / "elsewhere")) << "the link was followed";
}

TEST(DurableFile, ReplacementLeavesOnlyTheNewPrivateFile)
{
    testing::TemporaryDirectory folder;
    std::ofstream(folder / "settings.json") << "old";
    // Starts wider than 0600, so the check below shows that the replacement does not take over the
    // old file's mode.
    fs::permissions(folder / "settings.json", fs::perms(0644));

    replaceFileDurably(folder / "settings.json", std::string_view("new contents"));

    EXPECT_EQ(contentsOf(folder / "settings.json"), "new contents");
    EXPECT_EQ(permissionsOf(folder / "settings.json"), 0600u);
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"settings.json"});
}

TEST(DurableFile, ReplacementCanWriteItsTemporaryFileInAnotherFolder)
{
    testing::TemporaryDirectory folder;
    fs::create_directory(folder / "staging");
    fs::create_directory(folder / "final");
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};

    // Staging and final share one temporary folder, and so normally one file system, which a
    // rename between them requires.
    replaceFileDurably(folder / "final" / "blob", bytes, {folder / "staging", FileSync::data});

    // The length is given because the bytes start with a zero, where a plain C string would end.
    EXPECT_EQ(contentsOf(folder / "final" / "blob"), std::string("\0\1\2\xff", 4));
    EXPECT_TRUE(fs::is_empty(folder / "staging"));
}

TEST(DurableFile, AFailedReplacementKeepsTheOldStateAndNoTemporaryFile)
{
    testing::TemporaryDirectory folder;
    // The inner folder makes "occupied" non-empty, and its survival shows that the failed
    // replacement left the contents alone.
    fs::create_directories(folder / "occupied" / "inside");

    // The rename fails: a folder stands at the name.
    try {
        replaceFileDurably(folder / "occupied", std::string_view("text"));
        ADD_FAILURE() << "replaced a folder";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.path1(), folder / "occupied");
    }
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"occupied"});
    EXPECT_EQ(namesIn(folder / "occupied"), std::set<std::string>{"inside"});

    // The temporary file cannot be made: its folder is missing.
    EXPECT_THROW(replaceFileDurably(folder / "missing" / "file", std::string_view("text")), fs::filesystem_error);
    // The missing parent folder is not created along the way either.
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"occupied"});
}

TEST(FolderDescriptor, OpensOnlyRegularFilesOfTheFolderItself)
{
    testing::TemporaryDirectory folder;
    std::ofstream(folder / "outside") << "outside";
    fs::create_directory(folder / "package");
    std::ofstream(folder / "package" / "file") << "inside";
    fs::create_directory(folder / "package" / "folder");
    fs::create_symlink(folder / "outside", folder / "package" / "link");
    fs::create_directory_symlink(folder / "package" / "folder", folder / "package" / "folderLink");
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here;
    // an open that waited would hang the test.
    ASSERT_EQ(::mkfifo((folder / "package" / "fifo").c_str(), 0600), 0);

    const FolderDescriptor package = FolderDescriptor::open(folder / "package");
    ASSERT_TRUE(package.isOpen());
    FileDescriptor file = package.openRegularFile("file");
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(readAll(file.get(), 100), std::vector<std::uint8_t>({'i', 'n', 's', 'i', 'd', 'e'}));

    struct Case {
        const char* name;
        int error;
    };
    // "outside" is a regular file that exists, so "../outside" is refused for its name alone. The
    // link also leads to that file, yet fails with ELOOP because it is not followed.
    const Case refused[] = {
        {"missing", ENOENT}, {"link", ELOOP}, {"fifo", EINVAL}, {"folder", EINVAL}, {"../outside", EINVAL}, {"..", EINVAL}, {"", EINVAL},
    };
    for (const Case& testCase : refused) {
        SCOPED_TRACE(testCase.name);
        errno = 0;
        EXPECT_FALSE(package.openRegularFile(testCase.name).isOpen());
        EXPECT_EQ(errno, testCase.error);
    }

    EXPECT_TRUE(package.openSubfolder("folder").isOpen());
    errno = 0;
    EXPECT_FALSE(package.openSubfolder("folderLink").isOpen());
    // A link to a folder counts as not being a folder, although its target is one that
    // openSubfolder accepts directly.
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(package.openSubfolder("file").isOpen());
    EXPECT_FALSE(FolderDescriptor::open(folder / "outside").isOpen());
    EXPECT_FALSE(FolderDescriptor::open(folder / "missing").isOpen());
}

} // namespace
} // namespace tavlo
