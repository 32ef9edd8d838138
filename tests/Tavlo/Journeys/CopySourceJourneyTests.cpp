// Where a copy came from, round after round. A person copies rich text with a script (xclip
// offering text/html alone) while the GTK field is in front, finds the clip again by a word of its
// text and pastes it into that field: the copy is nobody's the desktop can name, as xclip's
// selection window says nothing of its program, so the clip is credited to no application and
// carries no window title, and what arrives is the HTML's text, exactly. A copy made in the GTK
// field itself is owned by GTK's unmapped helper window, which names only its process: it is
// credited to the field's application, titled by the field's window. A triple-click on a line in
// a terminal that selects to the clipboard makes the word the clipboard, then the line: the one
// clip kept is the line's. And with the field's application excluded from capture and in front,
// its own copies are refused and a script's are still kept, as nobody's.
#include "AppSession/JourneyRounds.h"
#include "Tavlo/Journeys/JourneySession.h"

#include "TestSupport/FileContents.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlo::testing {
namespace {

using namespace std::chrono_literals;

const int copySourceRounds = journeyRounds();

using CopySourceJourney = JourneySession;

// Words of one length, so that none is the start of another round's word.
std::string wordOf(int round)
{
    return std::string("quill") + static_cast<char>('a' + round / 26) + static_cast<char>('a' + round % 26);
}

TEST_F(CopySourceJourney, AnHTMLOnlyCopyByAScriptIsNobodysAndPastesItsTextWhereFound)
{
    ASSERT_TRUE(launch(Layout::shelf));
    const Target& field = targets()[1];
    ASSERT_EQ(field.name, "GTK field");
    int arrived = 0;
    for (int round = 0; round < copySourceRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        bringForward(field, round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string word = wordOf(round);
        const std::string html = "<p>Notes on <b>" + word + "</b> and ink</p>";
        const std::string text = "Notes on " + word + " and ink";
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-t", "text/html", "-i"}, html).exitCode, 0);
        ASSERT_TRUE(waitForQuery("SELECT count(*) FROM representation WHERE CAST(inline_data AS TEXT) = '" + html + "';", "1\n"))
            << app->errorOutput();
        EXPECT_EQ(query("SELECT coalesce(c.source_app_id, 'no app') || ' | ' || coalesce(c.source_window_title, 'no title')"
                        " || ' | ' || c.preview_text FROM clip c JOIN representation r ON r.clip_id = c.id"
                        " WHERE CAST(r.inline_data AS TEXT) = '"
                        + html + "';"),
                  "no app | no title | " + text + "\n");

        const std::string before = receivedBy(field);
        ASSERT_TRUE(openPanel()) << app->errorOutput();
        typeLikeAPerson(word, 60ms, 300ms);
        glance();
        keys({"Return"});
        expectArrival(field, before, text, arrived);
    }
    EXPECT_EQ(arrived, copySourceRounds);
}

TEST_F(CopySourceJourney, ACopyMadeInTheGTKFieldIsCreditedToItWithItsWindowsTitle)
{
    ASSERT_TRUE(launch(Layout::shelf));
    const Target& field = targets()[1];
    ASSERT_EQ(field.name, "GTK field");
    int credited = 0;
    for (int round = 0; round < copySourceRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        closePanel();
        bringForward(field, round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string word = wordOf(round) + "field";
        keys({"ctrl+a", "BackSpace"});
        type(word);
        ASSERT_TRUE(waitUntil([&] { return receivedBy(field) == word; }));
        keys({"ctrl+a", "ctrl+c"});
        ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE preview_text = '" + word + "';", "1\n")) << app->errorOutput();
        const std::string source = query("SELECT coalesce(a.display_name, 'no app') || ' | ' || coalesce(c.source_window_title, 'no title')"
                                         " FROM clip c LEFT JOIN app a ON a.id = c.source_app_id WHERE c.preview_text = '"
                                         + word + "';");
        EXPECT_EQ(source, "Text_field.py | " + field.title + "\n");
        credited += source == "Text_field.py | " + field.title + "\n";
    }
    EXPECT_EQ(credited, copySourceRounds);
}

// With the GTK field's application under "Never save from" and in front, a copy made in the field
// is refused for it, while an xclip copy made meanwhile is nobody's and kept as such: the
// exclusion goes by the selection's owner, as the credit does.
TEST_F(CopySourceJourney, AnExcludedApplicationInFrontRefusesOnlyItsOwnCopies)
{
    ASSERT_TRUE(launch(Layout::shelf));
    const Target& field = targets()[1];
    ASSERT_EQ(field.name, "GTK field");
    bringForward(field, Focusing::windowManager);
    keys({"ctrl+a", "BackSpace"});
    type("credited");
    ASSERT_TRUE(waitUntil([&] { return receivedBy(field) == "credited"; }));
    keys({"ctrl+a", "ctrl+c"});
    ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE preview_text = 'credited';", "1\n")) << app->errorOutput();
    const std::string fieldApp =
        query("SELECT a.bundle_id FROM clip c JOIN app a ON a.id = c.source_app_id WHERE c.preview_text = 'credited';");
    ASSERT_FALSE(fieldApp.empty());
    query("INSERT INTO app_profile (bundle_id, capture_excluded, modified_at) VALUES ('" + fieldApp.substr(0, fieldApp.size() - 1)
          + "', 1, 0);");
    int kept = 0;
    for (int round = 0; round < copySourceRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        bringForward(field, round % 2 == 0 ? Focusing::windowManager : Focusing::click);
        const std::string refused = wordOf(round) + "refused";
        keys({"ctrl+a", "BackSpace"});
        type(refused);
        ASSERT_TRUE(waitUntil([&] { return receivedBy(field) == refused; }));
        const std::string excludedBefore = query("SELECT count(*) FROM ledger_event WHERE kind = 'skippedExcludedApp';");
        keys({"ctrl+a", "ctrl+c"});
        ASSERT_TRUE(waitUntil([&] {
            return query("SELECT count(*) FROM ledger_event WHERE kind = 'skippedExcludedApp';") != excludedBefore;
        })) << app->errorOutput();
        const std::string scripted = wordOf(round) + " by a script";
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, scripted).exitCode, 0);
        ASSERT_TRUE(waitForQuery("SELECT coalesce(source_app_id, 'no app') FROM clip WHERE preview_text = '" + scripted + "';", "no app\n"))
            << query("SELECT at, kind, app_bundle_id FROM ledger_event ORDER BY id DESC LIMIT 4;") << app->errorOutput();
        EXPECT_EQ(query("SELECT count(*) FROM clip WHERE preview_text = '" + refused + "';"), "0\n");
        kept += query("SELECT count(*) FROM clip WHERE preview_text = '" + refused + "';") == "0\n";
    }
    EXPECT_EQ(kept, copySourceRounds);
}

TEST_F(CopySourceJourney, ATerminalsTripleClickKeepsOneClipOfTheWholeLine)
{
    ASSERT_TRUE(launch(Layout::shelf));
    const std::filesystem::path lineFile = folder / "selection.line";
    const std::filesystem::path drawnFile = folder / "selection.drawn";
    AppProcess terminal("/usr/bin/xterm",
                        {"-xrm", "XTerm*selectToClipboard: true", "-title", "journey-selection", "-geometry", "60x4", "-e",
                         "/usr/bin/python3", (sourceTree() / "tests/Tavlo/Journeys/shown_text.py").string(), lineFile.string(),
                         drawnFile.string()},
                        environment, folder.path());
    const std::optional<std::uint32_t> window = windowTitled("journey-selection");
    ASSERT_TRUE(window) << terminal.errorOutput();
    // Below the other windows, so that the clicks land on this one.
    ASSERT_EQ(xdotool({"windowmove", "--sync", std::to_string(*window), "0", "420"}), 0);
    int oneClip = 0;
    for (int round = 0; round < copySourceRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string shown = wordOf(round) + " grows into the whole line";
        writeContents(lineFile, shown);
        ASSERT_TRUE(waitUntil([&] { return contentsOf(drawnFile) == shown; }));
        // xterm selects a whole line with its line end.
        const std::string line = shown + "\n";
        // A person finds the line before clicking it, so the clicks are never taken as more
        // clicks of the round before.
        glance();
        // On the round's word, in the first row.
        ASSERT_EQ(xdotool({"mousemove", "--window", std::to_string(*window), "14", "8"}), 0);
        ASSERT_EQ(xdotool({"click", "--repeat", "3", "--delay", "80", "1"}), 0);
        ASSERT_TRUE(waitForQuery("SELECT count(*) FROM clip WHERE deleted_at IS NULL AND preview_text = '" + line + "';", "1\n"))
            << query("SELECT quote(preview_text), coalesce(deleted_at, 'live') FROM clip ORDER BY id DESC LIMIT 4;")
            << query("SELECT at, kind, app_bundle_id, detail FROM ledger_event ORDER BY id DESC LIMIT 6;") << app->errorOutput();
        // The word stage, stored before the line, gives way to it.
        const bool kept =
            waitForQuery("SELECT count(*) FROM clip WHERE deleted_at IS NULL AND instr('" + line + "', preview_text) > 0;", "1\n");
        EXPECT_TRUE(kept) << query("SELECT preview_text FROM clip WHERE deleted_at IS NULL ORDER BY id DESC LIMIT 4;");
        oneClip += kept;
    }
    EXPECT_EQ(oneClip, copySourceRounds);
}

} // namespace
} // namespace tavlo::testing
