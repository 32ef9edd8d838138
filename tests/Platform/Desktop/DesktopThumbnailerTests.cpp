// Thumbnailer entries: their command lines split by the desktop-entry rules, expanded one argument
// at a time, and found by MIME type in folder order.
#include "Platform/Desktop/DesktopThumbnailer.h"
#include "Platform/Desktop/DesktopThumbnailerIndex.h"
#include "Platform/Desktop/FileMimeType.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

using testing::TemporaryDirectory;

void writeEntry(const std::filesystem::path& file, const std::string& exec, const std::string& mimeTypes,
                const std::string& tryExec = {})
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file);
    stream << "# a comment\n[Thumbnailer Entry]\r\n";
    if (!tryExec.empty())
        stream << "TryExec=" << tryExec << "\n";
    stream << "Exec = " << exec << "\nMimeType=" << mimeTypes << "\n[Other Group]\nExec=ignored\n";
}

TEST(DesktopThumbnailer, SplitsTheCommandLineAndExpandsEachArgumentOnItsOwn)
{
    const TemporaryDirectory folder;
    const struct {
        std::string exec;
        std::vector<std::string> expected;
    } cases[] = {
        {"thumb -s %s %u %o", {"thumb", "-s", "1600", "file:///in%20put", "/out dir/o.png"}},
        {"thumb --input=%i \"%o\"", {"thumb", "--input=/in put", "/out dir/o.png"}},
        {"\"/opt/my thumb\" \"quoted \\\"arg\\\" \\\\ \\$HOME\" %i", {"/opt/my thumb", "quoted \"arg\" \\ $HOME", "/in put"}},
        {"thumb 100%% %x %i", {"thumb", "100%", "/in put"}},
        {"thumb\\s--flag %i", {"thumb", "--flag", "/in put"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.exec);
        writeEntry(folder / "a.thumbnailer", each.exec, "image/x-a;");
        const std::optional<DesktopThumbnailer> entry = DesktopThumbnailer::read(folder / "a.thumbnailer");
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->arguments("/in put", "file:///in%20put", "/out dir/o.png", 1600), each.expected);
    }
}

TEST(DesktopThumbnailer, RefusesEntriesItCannotRun)
{
    const TemporaryDirectory folder;
    writeEntry(folder / "open.thumbnailer", "thumb \"unterminated %i", "image/x-a;");
    EXPECT_FALSE(DesktopThumbnailer::read(folder / "open.thumbnailer").has_value());
    std::ofstream(folder / "no-exec.thumbnailer") << "[Thumbnailer Entry]\nMimeType=image/x-a;\n";
    EXPECT_FALSE(DesktopThumbnailer::read(folder / "no-exec.thumbnailer").has_value());
    EXPECT_FALSE(DesktopThumbnailer::read(folder / "missing.thumbnailer").has_value());

    writeEntry(folder / "absent.thumbnailer", "thumb %i", "image/x-a;", "tavlo-no-such-helper");
    EXPECT_FALSE(DesktopThumbnailer::read(folder / "absent.thumbnailer")->isInstalled());
    writeEntry(folder / "present.thumbnailer", "thumb %i", "image/x-a;", "sh");
    EXPECT_TRUE(DesktopThumbnailer::read(folder / "present.thumbnailer")->isInstalled());
}

TEST(DesktopThumbnailerIndex, FindsTheEntryForATypeInFolderOrder)
{
    const TemporaryDirectory folder;
    writeEntry(folder / "first" / "shared.thumbnailer", "first-helper %i %o", "text/x-first;");
    writeEntry(folder / "first" / "missing.thumbnailer", "gone %i %o", "video/mp4;", "tavlo-no-such-helper");
    writeEntry(folder / "second" / "shared.thumbnailer", "hidden-helper %i %o", "text/csv;");
    writeEntry(folder / "second" / "video.thumbnailer", "video-helper %i %o", "video/webm;video/mp4;");
    writeEntry(folder / "second" / "text.thumbnailer", "text-helper %i %o", "text/plain;");
    const DesktopThumbnailerIndex index({folder / "first", folder / "second", folder / "absent"});

    EXPECT_EQ(index.thumbnailerFor("video/mp4")->id, "video");
    EXPECT_EQ(index.thumbnailerFor("text/x-first")->command.front(), "first-helper");
    EXPECT_EQ(index.thumbnailerFor("text/plain")->id, "text");
    // A kind of a listed type: a C source file is plain text; CSV's own entry was hidden.
    EXPECT_EQ(index.thumbnailerFor("text/x-csrc")->id, "text");
    EXPECT_EQ(index.thumbnailerFor("text/csv")->id, "text");
    EXPECT_FALSE(index.thumbnailerFor("application/octet-stream").has_value());
}

TEST(FileMimeType, NamesTypesByContentAndName)
{
    const TemporaryDirectory folder;
    std::ofstream(folder / "notes.txt") << "plain words\n";
    std::ofstream(folder / "report.pdf") << "%PDF-1.4\n";
    EXPECT_EQ(mimeTypeOfFile(folder / "notes.txt"), "text/plain");
    EXPECT_EQ(mimeTypeOfFile(folder / "report.pdf"), "application/pdf");
    EXPECT_EQ(mimeTypeOfFile(folder.path()), std::nullopt);
    EXPECT_EQ(mimeTypeOfFile(folder / "missing"), std::nullopt);
    EXPECT_TRUE(mimeTypeIsA("text/x-csrc", "text/plain"));
    EXPECT_FALSE(mimeTypeIsA("image/png", "text/plain"));
}

} // namespace
} // namespace tavlo
