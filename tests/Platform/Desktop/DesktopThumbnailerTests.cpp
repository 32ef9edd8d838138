// Thumbnailer entries: their command lines split by the desktop-entry rules, expanded one argument
// at a time, and found by MIME type in folder order; MIME types by content and by name, and what
// the desktop calls them.
#include "Platform/Desktop/DesktopThumbnailer.h"
#include "Platform/Desktop/DesktopThumbnailerIndex.h"
#include "Platform/Desktop/FileMimeType.h"
#include "Platform/Desktop/MimeTypeDescription.h"

#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

using testing::TemporaryDirectory;

// The entry carries noise a reader must get past: a comment line, a group header ended by CRLF,
// spaces around the equals sign of Exec, and a second group whose Exec must not replace the first.
// An empty tryExec leaves that key out altogether instead of writing it without a value.
void writeEntry(const std::filesystem::path& file, const std::string& exec, const std::string& mimeTypes, const std::string& tryExec = {})
{
    // An ofstream creates a file but not its folder, and would fail without a word for nested
    // paths such as first/shared.thumbnailer.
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
    // Splitting comes before expansion, so "/in put" stays one argument though it holds a space.
    // The escape \s counts earlier still: thumb\s--flag becomes two arguments. %% gives a plain
    // percent sign, and the unknown %x vanishes without leaving an empty argument behind.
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
        // Opening the stream truncates the file, so each case replaces the entry of the one before
        // at the same path.
        writeEntry(folder / "a.thumbnailer", each.exec, "image/x-a;");
        const std::optional<DesktopThumbnailer> entry = DesktopThumbnailer::read(folder / "a.thumbnailer");
        ASSERT_TRUE(entry);
        // The four values all differ, so a placeholder filled from the wrong one shows up: %i
        // takes the path, %u the URI, %o the output and %s the size.
        EXPECT_EQ(entry->arguments("/in put", "file:///in%20put", "/out dir/o.png", 1600), each.expected);
    }
}

TEST(DesktopThumbnailer, RefusesEntriesItCannotRun)
{
    const TemporaryDirectory folder;
    // The quote before "unterminated" is never closed, so the line has no valid split and the
    // whole entry is refused.
    writeEntry(folder / "open.thumbnailer", "thumb \"unterminated %i", "image/x-a;");
    EXPECT_FALSE(DesktopThumbnailer::read(folder / "open.thumbnailer").has_value());
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next line reads it.
    std::ofstream(folder / "no-exec.thumbnailer") << "[Thumbnailer Entry]\nMimeType=image/x-a;\n";
    EXPECT_FALSE(DesktopThumbnailer::read(folder / "no-exec.thumbnailer").has_value());
    EXPECT_FALSE(DesktopThumbnailer::read(folder / "missing.thumbnailer").has_value());

    // A missing TryExec program does not make read fail: the entry is still returned and only
    // isInstalled tells. Exec is the same in both entries, so TryExec alone changes the answer.
    writeEntry(folder / "absent.thumbnailer", "thumb %i", "image/x-a;", "tavlo-no-such-helper");
    EXPECT_FALSE(DesktopThumbnailer::read(folder / "absent.thumbnailer")->isInstalled());
    writeEntry(folder / "present.thumbnailer", "thumb %i", "image/x-a;", "sh");
    EXPECT_TRUE(DesktopThumbnailer::read(folder / "present.thumbnailer")->isInstalled());
}

TEST(DesktopThumbnailerIndex, FindsTheEntryForATypeInFolderOrder)
{
    const TemporaryDirectory folder;
    // Two folders hold a shared.thumbnailer. The one in the earlier folder hides the later one
    // entirely, even for text/csv, which the earlier one does not list.
    writeEntry(folder / "first" / "shared.thumbnailer", "first-helper %i %o", "text/x-first;");
    // This entry stands first for video/mp4, but its helper is not installed, so the lookup must
    // go on to the second folder.
    writeEntry(folder / "first" / "missing.thumbnailer", "gone %i %o", "video/mp4;", "tavlo-no-such-helper");
    writeEntry(folder / "second" / "shared.thumbnailer", "hidden-helper %i %o", "text/csv;");
    writeEntry(folder / "second" / "video.thumbnailer", "video-helper %i %o", "video/webm;video/mp4;");
    writeEntry(folder / "second" / "text.thumbnailer", "text-helper %i %o", "text/plain;");
    // The last folder is never created; the index has to take it as one without entries.
    const DesktopThumbnailerIndex index({folder / "first", folder / "second", folder / "absent"});

    EXPECT_EQ(index.thumbnailerFor("video/mp4")->id, "video");
    // Both shared entries come from files of the same name, so the command, not the id, shows
    // which of them was kept.
    EXPECT_EQ(index.thumbnailerFor("text/x-first")->command.front(), "first-helper");
    EXPECT_EQ(index.thumbnailerFor("text/plain")->id, "text");
    // A kind of a listed type: a C source file is plain text; CSV's own entry was hidden.
    EXPECT_EQ(index.thumbnailerFor("text/x-csrc")->id, "text");
    EXPECT_EQ(index.thumbnailerFor("text/csv")->id, "text");
    // Kinship runs one way: plain text is a kind of octet-stream, but an entry for text/plain does
    // not serve the more general type.
    EXPECT_FALSE(index.thumbnailerFor("application/octet-stream").has_value());
}

TEST(FileMimeType, NamesTypesByContentAndName)
{
    const TemporaryDirectory folder;
    std::ofstream(folder / "notes.txt") << "plain words\n";
    std::ofstream(folder / "report.pdf") << "%PDF-1.4\n";
    EXPECT_EQ(mimeTypeOfFile(folder / "notes.txt"), "text/plain");
    EXPECT_EQ(mimeTypeOfFile(folder / "report.pdf"), "application/pdf");
    // A folder has no type here and gives the same empty answer as a path that does not exist.
    EXPECT_EQ(mimeTypeOfFile(folder.path()), std::nullopt);
    EXPECT_EQ(mimeTypeOfFile(folder / "missing"), std::nullopt);
    EXPECT_TRUE(mimeTypeIsA("text/x-csrc", "text/plain"));
    EXPECT_FALSE(mimeTypeIsA("image/png", "text/plain"));
    EXPECT_TRUE(mimeTypeIsA("video/quicktime", "video/*"));
}

TEST(FileMimeType, NamesTypesByNameAloneOnlyWhenSure)
{
    // No file is created for these names, so the answer can rest on the extension alone. Its case
    // does not matter, as clip.MOV shows.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"report.pdf", "application/pdf"}, {"clip.MOV", "video/quicktime"},
        {"photo.heic", "image/heif"},      {"notes", std::nullopt}, // no extension says nothing
        {"archive.zzqx", std::nullopt}, // an unknown one neither
        {"blob.bin", std::nullopt}, // only "some bytes"
    };
    for (const auto& [name, type] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mimeTypeOfFileName(name), type);
    }
}

TEST(MimeTypeDescription, PrefersTheLocaleThenItsLanguageThenTheUntranslatedComment)
{
    const TemporaryDirectory folder;
    testing::ScopedEnvironment environment;
    // The variable must be set before the first description is asked for, since the sample type
    // exists only under this folder.
    environment.set("XDG_DATA_HOME", folder.path().string());
    std::filesystem::create_directories(folder / "mime" / "application");
    // The XML declaration has to be the very first thing in the file, so the raw string starts
    // with it. The entity &amp; must come out as a plain ampersand, and the comment nested in
    // sub-class-of must not be taken for the type's own.
    std::ofstream(folder / "mime" / "application" / "x-tavlo-sample.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<mime-type xmlns="http://www.freedesktop.org/standards/shared-mime-info" type="application/x-tavlo-sample">
  <comment>Sample &amp; test</comment>
  <comment xml:lang="pt_BR">Amostra brasileira</comment>
  <comment xml:lang="pt">Amostra</comment>
  <sub-class-of type="text/plain"><comment>not the type's own</comment></sub-class-of>
</mime-type>)";
    // pt_BR matches in full, written with an underscore or a hyphen. pt_PT has no comment of its
    // own and falls back to pt, while en_US and an empty locale end at the comment without a
    // language.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"pt_BR", "Amostra brasileira"}, {"pt-BR", "Amostra brasileira"}, {"pt_PT", "Amostra"},
        {"en_US", "Sample & test"},      {"", "Sample & test"},
    };
    for (const auto& [locale, comment] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(mimeTypeDescription("application/x-tavlo-sample", locale), comment);
    }
    // The desktop's own data, and names that are not types or have no file.
    EXPECT_EQ(mimeTypeDescription("application/pdf", "tr_TR"), "PDF belgesi");
    EXPECT_EQ(mimeTypeDescription("application/x-tavlo-unknown", "en_US"), std::nullopt);
    // Joined to the mime folder, this name would lead back to the sample file that does exist, so
    // the empty answer must come from checking the name, not from a failed open.
    EXPECT_EQ(mimeTypeDescription("../mime/application/x-tavlo-sample", "en_US"), std::nullopt);
    EXPECT_EQ(mimeTypeDescription("application", "en_US"), std::nullopt);
}

} // namespace
} // namespace tavlo
