// The pasted-files folder: file names, the files and folders it writes and how safely, and pruning
// by age.
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Text/URL.h"
#include "TavloDomain/PasteError.h"
#include "TavloDomain/PasteShape.h"
#include "TavloPaste/PasteFileMaterializer.h"
#include "TestSupport/Bytes.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

using testing::bytes;
using testing::text;

std::string repeated(std::string_view piece, int count)
{
    std::string result;
    for (int index = 0; index < count; ++index)
        result += piece;
    return result;
}

PasteboardItemSnapshot fileItem(std::string_view name, std::string_view content)
{
    return {{{std::string(fileNamePasteboardType), bytes(name)}, {"public.utf8-plain-text", bytes(content)}}};
}

unsigned modeOf(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

std::string contentsOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The written file an item refers to.
fs::path pathOf(const PasteboardItemSnapshot& item)
{
    const std::string url = text(item.representations.at(0).data);
    EXPECT_EQ(url.rfind("file://", 0), 0u) << url;
    return percentDecoded(std::string_view(url).substr(7));
}

TEST(PastedFileNames, AreCleanedOfWhatNoFileNameMayHold)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  report.pdf \n", "report.pdf"},
        {"a/b:c\\d", "a-b-c-d"},
        {"tab\there\nand line", "tab-here-and line"},
        {std::string("nul\0byte", 8), "nul-byte"},
        {"bell\x07 and \u0085next", "bell- and -next"},
        {"..hidden", "hidden"},
        {"...", "Clip"},
        {"", "Clip"},
        {"---", "Clip"},
        {".", "Clip"},
        {"..", "Clip"},
        {"/", "Clip"},
        {"\xff\xfe name", "\uFFFD\uFFFD name"},
        {"Grüße.txt", "Grüße.txt"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PasteFileMaterializer::sanitizedFileName(name), expected);
    }
}

TEST(PastedFileNames, LongNamesAreCutAtACharacterBoundaryKeepingAShortExtension)
{
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    const std::string twoByteLetter = "\u00fc";
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467"; // one character of 18 bytes
    const std::string manyMarks = "e" + repeated("\u0301", 150); // one character of 301 bytes
    const std::vector<Case> cases{
        {"300 bytes ending in .pdf", std::string(296, 'a') + ".pdf", std::string(251, 'a') + ".pdf"},
        {"an extension of 17 bytes", std::string(280, 'b') + "." + std::string(17, 'x'), std::string(255, 'b')},
        {"two-byte letters", "z" + repeated(twoByteLetter, 150), "z" + repeated(twoByteLetter, 127)},
        {"a family emoji is never split", repeated(family, 20), repeated(family, 14)},
        {"one character too long alone", manyMarks, manyMarks.substr(0, 255)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string cleaned = PasteFileMaterializer::sanitizedFileName(testCase.input);
        EXPECT_EQ(cleaned, testCase.expected);
        EXPECT_LE(cleaned.size(), 255u);
    }
}

TEST(PastedFileNames, RepeatedNamesAreNumberedIgnoringCase)
{
    std::set<std::string> used;
    const std::vector<std::pair<std::string, std::string>> sequence{
        {"Report.pdf", "Report.pdf"}, {"Report.pdf", "Report 2.pdf"},       {"report.PDF", "report 3.PDF"},         {"notes", "notes"},
        {"NOTES", "NOTES 2"},         {"archive.tar.gz", "archive.tar.gz"}, {"archive.tar.gz", "archive.tar 2.gz"},
    };
    for (const auto& [name, expected] : sequence) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PasteFileMaterializer::uniqueFileName(name, used), expected);
    }

    const std::string full = std::string(251, 'n') + ".pdf";
    std::set<std::string> usedFull{full};
    const std::string numbered = PasteFileMaterializer::uniqueFileName(full, usedFull);
    EXPECT_EQ(numbered, std::string(249, 'n') + " 2.pdf") << "a full name makes room for its number";
}

class PasteFileMaterializerTest : public ::testing::Test {
protected:
    std::vector<PasteboardItemSnapshot> materialize(std::vector<PasteboardItemSnapshot> items)
    {
        return syncWait(files.materialize(std::move(items)));
    }
    std::optional<PasteError::Case> failureOf(std::vector<PasteboardItemSnapshot> items)
    {
        try {
            materialize(std::move(items));
        } catch (const PasteError& error) {
            return error.errorCase();
        }
        return std::nullopt;
    }
    std::vector<fs::path> batches() const
    {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(files.directory()))
            found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    testing::TemporaryDirectory runtime;
    std::shared_ptr<testing::ManualTimeSource> time = std::make_shared<testing::ManualTimeSource>(SystemTimeSource().now());
    // A pool of the test's own, whose thread ends with it, and with it what the random source
    // keeps per thread.
    ThreadPool pool{1};
    PasteFileMaterializer files{runtime.path(), PasteFileMaterializer::defaultRetention, time, pool};
};

TEST_F(PasteFileMaterializerTest, WritesFileItemsAsPrivateFilesAndLeavesOtherItemsInPlace)
{
    const PasteboardItemSnapshot plain{{{"public.utf8-plain-text", bytes("plain")}}};
    ASSERT_FALSE(PasteFileMaterializer::needsMaterialization({plain}));
    const std::vector<PasteboardItemSnapshot> input{fileItem("Report.pdf", "first"), plain, fileItem("Report.pdf", "second")};
    ASSERT_TRUE(PasteFileMaterializer::needsMaterialization(input));

    const std::vector<PasteboardItemSnapshot> output = materialize(input);
    ASSERT_EQ(output.size(), 3u);
    EXPECT_EQ(output[1], plain);
    const std::vector<std::pair<std::string, std::string>> written{{"Report.pdf", "first"}, {"Report 2.pdf", "second"}};
    for (std::size_t index = 0; index < written.size(); ++index) {
        const PasteboardItemSnapshot& item = output[index * 2];
        SCOPED_TRACE(written[index].first);
        ASSERT_EQ(item.representations.size(), 2u);
        EXPECT_EQ(item.representations[0].type, "public.file-url");
        EXPECT_EQ(item.representations[1], (PasteboardRepresentation{"public.utf8-plain-text", bytes(written[index].first)}));
        const fs::path file = pathOf(item);
        EXPECT_EQ(file.filename(), written[index].first);
        EXPECT_EQ(contentsOf(file), written[index].second);
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(file.parent_path().parent_path(), files.directory());
        EXPECT_EQ(file.parent_path().filename().native().size(), 36u);
    }
    EXPECT_EQ(text(output[0].representations[0].data).find(" "), std::string::npos) << "the URL is percent-escaped";
    EXPECT_EQ(files.directory(), runtime / "com.pemtar.Tavlo" / "Pasted Files");
    for (const fs::path& folder : {runtime / "com.pemtar.Tavlo", files.directory(), batches().front()})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
}

TEST_F(PasteFileMaterializerTest, AFileItemWithoutContentIsUnavailable)
{
    testing::CapturedLog log;
    const PasteboardItemSnapshot nameOnly{{{std::string(fileNamePasteboardType), bytes("empty.txt")}}};
    EXPECT_EQ(failureOf({nameOnly}), PasteError::Case::payloadUnavailable);
    EXPECT_TRUE(log.messages("paste").empty());
}

TEST_F(PasteFileMaterializerTest, ALinkPlantedInPlaceOfAFolderIsRefusedAndNothingIsWrittenThroughIt)
{
    testing::CapturedLog log;
    testing::TemporaryDirectory elsewhere;
    for (const fs::path& planted : {runtime / "com.pemtar.Tavlo", files.directory()}) {
        SCOPED_TRACE(planted);
        fs::create_directories(planted.parent_path());
        fs::create_directory_symlink(elsewhere.path(), planted);
        EXPECT_EQ(failureOf({fileItem("secret.txt", "secret")}), PasteError::Case::pasteboardWriteFailed);
        EXPECT_TRUE(fs::is_empty(elsewhere.path()));
        fs::remove(planted);
    }
    EXPECT_EQ(log.messages("paste"), (std::vector<std::string>(2, "Could not create the pasted-file directory")));
}

TEST_F(PasteFileMaterializerTest, AFolderOfOursWithWiderPermissionsIsMadePrivate)
{
    fs::create_directories(files.directory());
    fs::permissions(files.directory(), fs::perms(0755));
    materialize({fileItem("a.txt", "a")});
    EXPECT_EQ(modeOf(files.directory()), 0700u);
}

TEST_F(PasteFileMaterializerTest, BatchesOlderThanTheRetentionGoAtTheNextFilePaste)
{
    materialize({fileItem("old.txt", "old")});
    time->advance(Duration::milliseconds(5));
    materialize({fileItem("new.txt", "new")});
    const std::vector<fs::path> before = batches();
    ASSERT_EQ(before.size(), 2u);
    std::ofstream(files.directory() / ".hidden") << "kept";

    // Dated back past the hour, as a batch written an hour ago would be; the newer one is not.
    const std::int64_t past = time->now().milliseconds / 1000 - 3601;
    const timespec times[2]{{past, 0}, {past, 0}};
    for (const fs::path& aged : {before[0], files.directory() / ".hidden"})
        ASSERT_EQ(::utimensat(AT_FDCWD, aged.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);

    time->advance(Duration::milliseconds(5));
    materialize({fileItem("newest.txt", "newest")});
    const std::vector<fs::path> after = batches();
    EXPECT_FALSE(fs::exists(before[0]));
    EXPECT_TRUE(fs::exists(before[1]));
    EXPECT_TRUE(fs::exists(files.directory() / ".hidden"));
    EXPECT_EQ(after.size(), 3u); // the newer batch, the new one and the hidden file
}

} // namespace
} // namespace tavlo
