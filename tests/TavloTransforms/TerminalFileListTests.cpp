// The line a terminal gets for a copy of files, and the payloads that keep their text.
#include "TavloTransforms/TerminalFileList.h"
#include "TestSupport/Bytes.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::bytes;

// The file URL comes first and the same text follows under two types; the checks below rely on
// that order when they compare the front representation.
PasteboardItemSnapshot terminalFileItem(std::string_view url, std::string_view text)
{
    return {{{"public.file-url", bytes(url)}, {"public.utf8-plain-text", bytes(text)}, {"text/plain", bytes(text)}}};
}

// Collects, in item order, the data of every representation that is not a file URL. An item
// carrying its text under two types adds two entries, so a single entry proves that one
// representation is left in the whole payload.
std::vector<std::string> terminalTexts(const PasteboardPayload& payload)
{
    std::vector<std::string> found;
    for (const PasteboardItemSnapshot& item : payload.items)
        for (const PasteboardRepresentation& representation : item.representations)
            if (representation.type != "public.file-url")
                found.emplace_back(representation.data.begin(), representation.data.end());
    return found;
}

TEST(TerminalFileList, EachPathIsQuotedForTheShellAndFollowedByASpace)
{
    struct Case {
        std::vector<std::filesystem::path> paths;
        std::string line;
    };
    // Within single quotes a POSIX shell takes $, ;, ~ and a newline literally. A single quote
    // cannot stand there, so it is written by closing the quotes, adding an escaped quote and
    // opening them again: Ada's becomes 'Ada'\''s'. The space follows the last path as well.
    for (const Case& testCase : std::vector<Case>{
             {{"/home/ada/notes.txt"}, "'/home/ada/notes.txt' "},
             {{"/home/ada/My Notes.txt", "/tmp/b"}, "'/home/ada/My Notes.txt' '/tmp/b' "},
             {{"/home/ada/Ada's $HOME; rm -rf ~"}, "'/home/ada/Ada'\\''s $HOME; rm -rf ~' "},
             {{"/home/ada/line\nbreak"}, "'/home/ada/line\nbreak' "},
         })
        EXPECT_EQ(TerminalFileList::quotedPaths(testCase.paths), testCase.line) << testCase.line;
}

TEST(TerminalFileList, AnAllFilesPayloadGetsOneLineAndKeepsItsFiles)
{
    const PasteboardPayload files{
        {terminalFileItem("file:///home/ada/My%20Notes.txt", "/home/ada/My Notes.txt\n/tmp/b"), terminalFileItem("file:///tmp/b", "")}};
    const PasteboardPayload terminal = TerminalFileList::forTerminal(files);
    // Four text representations went in, two per item; one remains, holding both paths. Its first
    // path has a plain space where the URL has %20.
    EXPECT_EQ(terminalTexts(terminal), (std::vector<std::string>{"'/home/ada/My Notes.txt' '/tmp/b' "}));
    // Ends the test when the count is wrong, since the lines below index both items.
    ASSERT_EQ(terminal.items.size(), 2u);
    EXPECT_EQ(terminal.items[0].representations.front(), files.items[0].representations.front());
    // The second item is reduced to its file URL, because the line in the first item already names
    // its path.
    EXPECT_EQ(terminal.items[1].representations, (std::vector{files.items[1].representations.front()}));

    const PasteboardPayload text{{{{{"public.utf8-plain-text", bytes("ls -la")}}}}};
    const PasteboardPayload withText{{terminalFileItem("file:///tmp/b", "/tmp/b"), text.items.front()}};
    const PasteboardPayload remote{{terminalFileItem("sftp://host/tmp/b", "/tmp/b")}};
    const PasteboardPayload otherHost{{terminalFileItem("file://elsewhere/tmp/b", "/tmp/b")}};
    // One item without a file URL, a URL of another scheme or a file URL naming another host is
    // enough to leave the payload as it was; so is having no items.
    for (const PasteboardPayload& kept : {text, withText, remote, otherHost, PasteboardPayload{}})
        EXPECT_EQ(TerminalFileList::forTerminal(kept), kept);
}

} // namespace
} // namespace tavlo
