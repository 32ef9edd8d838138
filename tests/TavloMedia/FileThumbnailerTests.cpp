// Thumbnails of files: pictures and PDFs drawn by the media helper, anything else by the desktop's
// thumbnailer for its MIME type, run safely and within its time limit, its picture drawn by the
// media helper too.
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Imaging/ImageSource.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/Text/FileURL.h"
#include "TavloDomain/MediaError.h"
#include "TavloMedia/FileThumbnailer.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace tavlo {
namespace {

using namespace testing;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void set(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        // The old value is copied, since the pointer from getenv may not survive the next setenv.
        // An empty optional means the variable was not set, which differs from being set to an
        // empty string.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        // Goes backwards so that the oldest value of a name set twice is put back last. If an
        // unset variable was set to "a" and then "b", this restores "a" first and then removes the
        // variable.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Renders the file and returns the case of the MediaError it throws. Other exceptions pass through
// and fail the test.
MediaError::Case failureOf(const FileThumbnailer& thumbnailer, const URL& url)
{
    try {
        syncWait(thumbnailer.render(url));
    } catch (const MediaError& error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "rendered " << url.text();
    // Only fills the return value once the failure is recorded. No test here expects this case, so
    // it cannot pass for a match.
    return MediaError::Case::writeFailed;
}

class FileThumbnailerTest : public ::testing::Test {
protected:
    // Points the desktop's data folders at the test's own before any thumbnailer is made. The home
    // folder is left empty, so entries installed by the user who runs the tests play no part.
    FileThumbnailerTest()
    {
        std::filesystem::create_directories(root / "data" / "thumbnailers");
        std::filesystem::create_directories(root / "home");
        std::filesystem::create_directories(root / "temporary");
        writeFile(root / "helper-picture.png", markedPicture(640, 480, ".png"));
        environment.set("XDG_DATA_HOME", (root / "home").string());
        // The system's folders stay behind ours: the MIME database lives there.
        const char* system = std::getenv("XDG_DATA_DIRS");
        // Folders named earlier take precedence, so the entries made here win over the system's.
        // When the variable is unset or empty, the two paths at the end are the defaults of the
        // XDG specification.
        environment.set("XDG_DATA_DIRS", (root / "data").string() + ":" + (system && *system ? system : "/usr/local/share:/usr/share"));
    }

    // A helper program (a python3 script) and its ".thumbnailer" entry for the MIME types.
    enum class Language { python, shell };

    // A shell helper starts at once however loaded the machine is; Python can take seconds.
    void installHelper(const std::string& name, const std::string& body, const std::string& exec, const std::string& mimeTypes,
                       Language language = Language::python)
    {
        const std::filesystem::path script = root / (name + (language == Language::python ? ".py" : ".sh"));
        // The temporary stream closes the script at the end of this statement. Linux refuses to
        // execute a file that is still open for writing.
        std::ofstream(script) << (language == Language::python ? "#!/usr/bin/env python3\nimport json, os, shutil, sys, time\n"
                                                               : "#!/bin/sh\n")
                              << body << "\n";
        // The script needs its execute permission, as it is started directly and named in TryExec.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        std::ofstream(root / "data" / "thumbnailers" / (name + ".thumbnailer"))
            << "[Thumbnailer Entry]\nTryExec=" << script.string() << "\nExec=" << script.string() << ' ' << exec
            << "\nMimeType=" << mimeTypes << "\n";
    }

    // The temporary folder belongs to the test, so a test can check that nothing is left in it.
    // The default limit is generous because a Python helper may start slowly.
    FileThumbnailer thumbnailer(std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        return FileThumbnailer(FileThumbnailer::Options{limit, root / "temporary", {}}, MediaDecoding::shared());
    }

    static ThumbnailFiles rendered(const FileThumbnailer& thumbnailer, const std::filesystem::path& file)
    {
        return syncWait(thumbnailer.render(FileURL::fromPath(file, false)));
    }

    // The width a stored thumbnail file holds.
    static std::int64_t widthOf(const Bytes& file)
    {
        const std::optional<ImageSource> source = ImageSource::fromBytes(file);
        // Bytes that are no picture give a width of 0, which fails the caller's comparison with a
        // readable value.
        return source ? source->storedWidth() : 0;
    }

    // Members are destroyed in reverse order, so the environment is restored before the folder it
    // points to is removed.
    TemporaryDirectory root;
    ScopedEnvironment environment;
};

TEST_F(FileThumbnailerTest, PicturesByTheirContentAndPDFsByTheirTypeGoToTheMediaHelper)
{
    writeFile(root / "photo.jpg", markedPicture(2000, 1000, ".jpg"));
    // A PNG under a text file's name: choosing by the extension would send it to a text
    // thumbnailer.
    writeFile(root / "photo named as text.txt", markedPicture(2000, 1000, ".png"));
    writeFile(root / "letter.pdf", pdfDocument(2, 612, 792));
    const FileThumbnailer files = thumbnailer();

    for (const char* name : {"photo.jpg", "photo named as text.txt"}) {
        SCOPED_TRACE(name);
        const ThumbnailFiles photo = rendered(files, root / name);
        // The longer side is brought down to each variant's limit, here from 2000 to 1600 and to
        // 512.
        EXPECT_EQ(widthOf(photo.preview), 1600);
        EXPECT_EQ(widthOf(photo.card), 512);
        // The dark corner shows that the picture was not turned or mirrored on the way.
        EXPECT_EQ(darkCorner(photo.rowPicture), Corner::topLeft);
    }
    const ThumbnailFiles letter = rendered(files, root / "letter.pdf");
    // The page is taller than wide, so its height becomes 1600 and its width 1600 * 612 / 792,
    // about 1236.
    EXPECT_EQ(widthOf(letter.preview), 1236);
    EXPECT_EQ(darkCorner(letter.rowPicture), Corner::topLeft);
}

TEST_F(FileThumbnailerTest, RunsTheDesktopThumbnailerWithTheFileNameAsOneArgument)
{
    // The helper logs its arguments as one JSON line, then copies a ready picture to its third
    // argument, which is %o in the Exec line below. PrintToString puts the paths in quotes, in a
    // form Python reads as a string.
    installHelper("text-helper",
                  "with open(" + ::testing::PrintToString((root / "calls.jsonl").string())
                      + ", 'a') as log:\n"
                        "    log.write(json.dumps(sys.argv[1:]) + '\\n')\n"
                        "shutil.copyfile("
                      + ::testing::PrintToString((root / "helper-picture.png").string()) + ", sys.argv[3])",
                  "%i %u %o %s", "text/x-unknown;text/plain;");
    // Quotes, spaces, a semicolon and a command substitution would each change the command if the
    // name went through a shell or were split into words.
    const std::filesystem::path file = root / "it's a \"quoted\"; name $(touch pwned).txt";
    std::ofstream(file) << "Some plain text of a note.\n";

    const ThumbnailFiles variants = rendered(thumbnailer(), file);
    // The helper's picture is 640 wide, below the limit of 1600, and is not enlarged.
    EXPECT_EQ(widthOf(variants.preview), 640);
    EXPECT_EQ(darkCorner(variants.rowPicture), Corner::topLeft);

    const Bytes calls = readFile(root / "calls.jsonl");
    const std::string line(calls.begin(), calls.end());
    // JSON writes each double quote with a backslash. The closing quote and comma after ".txt"
    // show that the whole name arrived as a single argument.
    EXPECT_NE(line.find("/it's a \\\"quoted\\\"; name $(touch pwned).txt\", "), std::string::npos) << line;
    EXPECT_NE(line.find("file://"), std::string::npos) << line;
    // %s is the last argument and asks for the preview's size.
    EXPECT_NE(line.find(", \"1600\"]"), std::string::npos) << line;
    // A shell would have run the substitution and left a file with this name in its working
    // folder.
    EXPECT_FALSE(std::filesystem::exists(root / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(root / "temporary" / "pwned"));
    // The helper's private folder is gone.
    EXPECT_TRUE(std::filesystem::is_empty(root / "temporary"));
}

TEST_F(FileThumbnailerTest, AThumbnailerThatHangsIsKilledAtItsLimit)
{
    // The shell writes down its process number and then becomes sleep through exec, keeping that
    // number. Without exec, sleep would be a child with a number of its own and the check below
    // would miss it.
    installHelper("hanging-helper", "echo $$ > '" + (root / "helper.pid").string() + "'\nexec sleep 60", "%i %o", "text/plain;",
                  Language::shell);
    std::ofstream(root / "note.txt") << "Text.\n";

    EXPECT_EQ(failureOf(thumbnailer(std::chrono::milliseconds(1500)), FileURL::fromPath(root / "note.txt", false)),
              MediaError::Case::filePreviewFailed);
    const Bytes pid = readFile(root / "helper.pid");
    ASSERT_FALSE(pid.empty());
    // Signal 0 sends nothing and only asks whether the process exists. A killed process that was
    // not waited for would still exist. The conversion to a number stops at the newline from echo.
    EXPECT_NE(kill(std::stoi(std::string(pid.begin(), pid.end())), 0), 0); // gone, and reaped
    EXPECT_TRUE(std::filesystem::is_empty(root / "temporary"));
}

TEST_F(FileThumbnailerTest, FailsWhenNothingCanDrawTheFile)
{
    // One helper ends with an error code. The next one ends successfully but writes no picture, so
    // a good exit code alone must not count as success.
    installHelper("failing-helper", "sys.exit(3)", "%i %o", "text/csv;");
    installHelper("silent-helper", "pass", "%i %o", "text/markdown;");
    std::ofstream(root / "table.csv") << "a,b\n1,2\n";
    std::ofstream(root / "notes.md") << "# Notes\n";
    writeFile(root / "data.bin", Bytes{0x00, 0xFF, 0x13, 0x37, 0x00, 0x01});
    // The name and the beginning are those of a PNG, but the file is cut short.
    writeFile(root / "damaged.png", truncated(noisePicture(300, 200, ".png")));
    const FileThumbnailer files = thumbnailer();
    for (const char* name : {"table.csv", "notes.md", "data.bin", "damaged.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(failureOf(files, FileURL::fromPath(root / name, false)), MediaError::Case::filePreviewFailed);
    }
}

TEST_F(FileThumbnailerTest, AFileThatCannotBeReadIsUnavailable)
{
    const FileThumbnailer files = thumbnailer();
    writeFile(root / "locked.png", markedPicture(10, 10, ".png"));
    std::filesystem::permissions(root / "locked.png", std::filesystem::perms::none);
    // Has to be asked after the permissions are taken away. Root can read the file regardless, so
    // the last check is left out for it.
    const bool permissionsHold = access((root / "locked.png").c_str(), R_OK) != 0; // not when run as root
    EXPECT_EQ(failureOf(files, FileURL::fromPath(root / "deleted.png", false)), MediaError::Case::fileUnavailable);
    // A web address names no local file and ends in the same case as a deleted one.
    EXPECT_EQ(failureOf(files, *URL::parse("https://example.com/photo.png")), MediaError::Case::fileUnavailable);
    if (permissionsHold) {
        EXPECT_EQ(failureOf(files, FileURL::fromPath(root / "locked.png", false)), MediaError::Case::fileUnavailable);
    }
}

} // namespace
} // namespace tavlo
