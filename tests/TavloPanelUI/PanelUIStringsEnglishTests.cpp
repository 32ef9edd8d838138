// The English texts, bytes exact, of every accessor that takes arguments, family by family: each
// text that chooses by count at 0, 1, 2 and -1, each text argument empty, and the texts whose
// typography or wording is easy to get wrong. Texts without arguments are walked by the catalogue
// test.
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace tavlo {
namespace {

using namespace PanelUIStrings;

// Compares accessor results with literal English texts. Most tests hand a table of rows to one
// helper, which runs every row under an American and a German locale and expects the same text
// from both. TEXT_OF fills the first two members of a row, the call and its source line, so the
// member order here must match the macro. Hotkey names and digit grouping have their own loops:
// the first compares optional results, the second expects texts that differ by locale.
struct Expected {
    // Kept as a function of the locale instead of a finished string, so that one row can be run
    // again under each locale.
    std::function<std::string(const Locale&)> call;
    // The comparison sits inside the helper, so a failure would otherwise point at the same line
    // for every row.
    int line;
    // A view without ownership, which is enough because the rows give string literals.
    std::string_view text;
};

// One row of a table: the call made with `locale`, its English text.
#define TEXT_OF(call) [](const Locale& locale) { return call; }, __LINE__

// A mismatch does not stop the loops, so one run reports every wrong row under both locales.
void expectEnglish(std::initializer_list<Expected> rows)
{
    // German stands for a locale whose language differs from the texts: it must still give the
    // English words and the English choice of singular or plural. Counts in the rows stay below
    // 1,000, because from there on the two locales group digits differently and one expected text
    // could no longer serve both.
    for (const Locale& locale : {Locale("en_US"), Locale("de_DE")}) {
        for (const Expected& row : rows) {
            SCOPED_TRACE(::testing::Message() << "line " << row.line << ", " << locale.identifier());
            EXPECT_EQ(row.call(locale), row.text);
        }
    }
}

// The zoom level is a whole number of percent and the sign follows without a space, under the
// German locale too. The region rows go through one accessor that picks its key by the enum value,
// so a region paired with the wrong key shows up here as the wrong name.
TEST(PanelUIStringsInEnglish, DetailTexts)
{
    expectEnglish({
        {TEXT_OF(detailImageZoomLevel(150, locale)), "150%"},
        {TEXT_OF(detailImageZoomLevel(100, locale)), "100%"},
        {TEXT_OF(detailImageLiveText(locale)), "Select Text"},
        {TEXT_OF(regionName(PanelRegion::query, locale)), "Search field"},
        {TEXT_OF(regionName(PanelRegion::scopeBar, locale)), "Scopes"},
        {TEXT_OF(regionName(PanelRegion::statusCluster, locale)), "Status"},
        {TEXT_OF(regionName(PanelRegion::banner, locale)), "Banner"},
        {TEXT_OF(regionName(PanelRegion::codeSlot, locale)), "One-time code"},
        {TEXT_OF(regionName(PanelRegion::queueTray, locale)), "Queue"},
        {TEXT_OF(regionName(PanelRegion::clipArea, locale)), "Clips"},
        {TEXT_OF(regionName(PanelRegion::previewPane, locale)), "Preview"},
        {TEXT_OF(regionName(PanelRegion::footer, locale)), "Footer"},
    });
}

// The singular is chosen for exactly 1. Both 0 and -1 take the plural, so a test such as "count
// less than 2" in the accessor would fail here. An empty name leaves the space before it in place,
// as in "Paste into ", since nothing trims the finished text.
TEST(PanelUIStringsInEnglish, MenuTexts)
{
    expectEnglish({
        {TEXT_OF(actionDeleteCount(0, locale)), "Delete 0 Clips"},
        {TEXT_OF(actionDeleteCount(1, locale)), "Delete 1 Clip"},
        {TEXT_OF(actionDeleteCount(2, locale)), "Delete 2 Clips"},
        {TEXT_OF(actionDeleteCount(-1, locale)), "Delete -1 Clips"},
        {TEXT_OF(actionPasteInto("", locale)), "Paste into "},
        {TEXT_OF(actionRemoveFrom("", locale)), "Remove from "},
        // A name is text, never a format: its specifiers and quotes stay as typed.
        {TEXT_OF(actionRemoveFrom("50% %@ “Work”", locale)), "Remove from 50% %@ “Work”"},
        {TEXT_OF(actionMerge(locale)), "Merge…"},
        {TEXT_OF(actionHoldReveal(locale)), "Hold Alt to Reveal"},
        {TEXT_OF(actionReveal(locale)), "Show in Files"},
    });
}

// These texts take no arguments. The catalogue test compares such a text with the format in its
// own table, so a changed word would pass there; spelling it out here is what pins the wording.
TEST(PanelUIStringsInEnglish, ShortcutSheetRows)
{
    expectEnglish({
        {TEXT_OF(cmdDay(locale)), "Previous / next day, or move clips"},
        {TEXT_OF(cmdReveal(locale)), "Reveal a sensitive clip (hold)"},
        {TEXT_OF(cmdSelectAll(locale)), "Select all clips (press twice)"},
        {TEXT_OF(cmdPastePlainN(locale)), "Paste clip 1 to 9 as plain text"},
    });
}

// Where an accessor takes two texts, the rows leave each one empty in turn. With "" and "History"
// the quotes are empty and the scope is filled, with "tax" and "" it is the other way round, so
// swapped arguments cannot pass. Positions are printed as given, without adding one: 0 reads
// "position 0". The day count stays visible in the singular, "Last 1 Day".
TEST(PanelUIStringsInEnglish, EmptyStateChipAndRowTexts)
{
    expectEnglish({
        {TEXT_OF(emptySearchIn("", "History", locale)), "No clips match “” in History."},
        {TEXT_OF(emptySearchIn("tax", "", locale)), "No clips match “tax” in ."},
        {TEXT_OF(emptySearchFilters("", locale)), "No clips match these filters in ."},
        {TEXT_OF(emptyRemoveFilter("", locale)), "Remove filter "},
        {TEXT_OF(chipLastDays(0, locale)), "Last 0 Days"},
        {TEXT_OF(chipLastDays(1, locale)), "Last 1 Day"},
        {TEXT_OF(chipLastDays(2, locale)), "Last 2 Days"},
        {TEXT_OF(chipLastDays(-1, locale)), "Last -1 Days"},
        {TEXT_OF(chipSince("", locale)), "Since "},
        {TEXT_OF(a11yOnBoards("", locale)), "on "},
        {TEXT_OF(a11yQueued(0, locale)), "in queue position 0"},
        {TEXT_OF(a11yPosition(0, locale)), "position 0"},
        {TEXT_OF(a11ySelectedOrder(0, locale)), "selected 0"},
        {TEXT_OF(a11yHintPaste("", locale)), "Enter to paste into . Shift+Enter for plain text. Actions available."},
        {TEXT_OF(emptyHintOpen(locale)), "tap to open · hold to peek"},
        {TEXT_OF(emptyDatabase(locale)), "Tavlo can't open its history."},
        {TEXT_OF(emptyPinboard(locale)), "Drag clips here, or select clips and press Ctrl+B."},
        {TEXT_OF(emptyPinned(locale)), "Pin clips with Ctrl+P to keep them here."},
    });
}

// The names of new tags and pinboards stand in curly quotes, which remain as an empty pair when
// the name is empty. The comparison is by bytes, so straight quotes would fail.
TEST(PanelUIStringsInEnglish, ShapeKindAndInfoTexts)
{
    expectEnglish({
        {TEXT_OF(a11yShape("", locale)), "Shape: "},
        {TEXT_OF(statusTextDeleted(0, locale)), "Deleted 0 clips"},
        {TEXT_OF(statusTextDeleted(1, locale)), "Deleted 1 clip"},
        {TEXT_OF(statusTextDeleted(2, locale)), "Deleted 2 clips"},
        {TEXT_OF(statusTextDeleted(-1, locale)), "Deleted -1 clips"},
        {TEXT_OF(tagsCreate("", locale)), "Create tag “”"},
        {TEXT_OF(boardsCreate("", locale)), "Create pinboard “”"},
        {TEXT_OF(footerResults(0, locale)), "0 results"},
        {TEXT_OF(footerResults(1, locale)), "1 result"},
        {TEXT_OF(footerResults(2, locale)), "2 results"},
        {TEXT_OF(footerResults(-1, locale)), "-1 results"},
        {TEXT_OF(infoTimes(0, locale)), "0 times"},
        {TEXT_OF(infoTimes(1, locale)), "1 time"},
        {TEXT_OF(infoTimes(2, locale)), "2 times"},
        {TEXT_OF(infoTimes(-1, locale)), "-1 times"},
        {TEXT_OF(liftResult(locale)), "Preview"},
    });
}

// The word count holds two numbers and each picks its own form: 1 and 2 give "1 word · 2
// characters", 0 and 1 give "0 words · 1 character". An accessor that let one number decide both
// would fail on these mixed rows. The argument of liftTransformFirstOf is the total, and the
// leading 1 is fixed. countOf is called directly with a key and a comment, and prints even -3 of 0
// without clamping.
TEST(PanelUIStringsInEnglish, LiftTexts)
{
    expectEnglish({
        {TEXT_OF(liftMergeTitle(0, locale)), "Merge 0 clips"},
        {TEXT_OF(liftMergeTitle(1, locale)), "Merge 1 clip"},
        {TEXT_OF(liftMergeTitle(2, locale)), "Merge 2 clips"},
        {TEXT_OF(liftMergeTitle(-1, locale)), "Merge -1 clips"},
        {TEXT_OF(liftTransformTitle("", locale)), "Transform: "},
        {TEXT_OF(liftWordCount(1, 1, locale)), "1 word · 1 character"},
        {TEXT_OF(liftWordCount(1, 2, locale)), "1 word · 2 characters"},
        {TEXT_OF(liftWordCount(0, 1, locale)), "0 words · 1 character"},
        {TEXT_OF(liftWordCount(120, 614, locale)), "120 words · 614 characters"},
        {TEXT_OF(liftPaging(2, 5, locale)), "2 of 5"},
        {TEXT_OF(liftTransformFirstOf(1, locale)), "Showing 1 of 1"},
        {TEXT_OF(liftTransformFirstOf(4, locale)), "Showing 1 of 4"},
        {TEXT_OF(infoClipsFromApp("", locale)), "Clips from "},
        {TEXT_OF(countOf(2, 5, locale, "panel.lift.paging", "Paging.")), "2 of 5"},
        {TEXT_OF(countOf(-3, 0, locale, "panel.hud.progress", "Progress.")), "-3 of 0"},
    });
}

// An empty application name leaves two spaces in "Until  Quits", one from each side of the gap.
// The clip name has no plural, so 0 and 3 differ only in the number.
TEST(PanelUIStringsInEnglish, QueryStatusAndPauseTexts)
{
    expectEnglish({
        {TEXT_OF(statusQueueCount(0, locale)), "Queue, 0 clips"},
        {TEXT_OF(statusQueueCount(1, locale)), "Queue, 1 clip"},
        {TEXT_OF(statusQueueCount(2, locale)), "Queue, 2 clips"},
        {TEXT_OF(statusQueueCount(-1, locale)), "Queue, -1 clips"},
        {TEXT_OF(pauseMinutes(0, locale)), "Pause for 0 Minutes"},
        {TEXT_OF(pauseMinutes(1, locale)), "Pause for 1 Minute"},
        {TEXT_OF(pauseMinutes(2, locale)), "Pause for 2 Minutes"},
        {TEXT_OF(pauseMinutes(-1, locale)), "Pause for -1 Minutes"},
        {TEXT_OF(pauseUntilQuits("", locale)), "Until  Quits"},
        {TEXT_OF(clipVoiceControlName(0, locale)), "Clip 0"},
        {TEXT_OF(clipVoiceControlName(3, locale)), "Clip 3"},
    });
}

// For exactly 1, hudAllPasted drops the word "All" and reads "1 pasted", so its singular is a
// different phrase and not just a different ending. queueNext takes the name before the number
// left, and queueItem the position before the name. An empty name keeps its separators, which
// gives "Next:  · 2 left" with two spaces and "1, " with one at the end.
TEST(PanelUIStringsInEnglish, QueueHeadsUpDisplayAndBannerTexts)
{
    expectEnglish({
        {TEXT_OF(queueCollecting(0, locale)), "Collecting · 0"},
        {TEXT_OF(queueNext("", 2, locale)), "Next:  · 2 left"},
        {TEXT_OF(queueLeft(2, locale)), "2 left"},
        {TEXT_OF(queueItem(1, "", locale)), "1, "},
        {TEXT_OF(hudClips(0, locale)), "0 clips"},
        {TEXT_OF(hudClips(1, locale)), "1 clip"},
        {TEXT_OF(hudClips(2, locale)), "2 clips"},
        {TEXT_OF(hudClips(-1, locale)), "-1 clips"},
        {TEXT_OF(hudProgress(2, 5, locale)), "2 of 5"},
        {TEXT_OF(hudAllPasted(0, locale)), "All 0 pasted"},
        {TEXT_OF(hudAllPasted(1, locale)), "1 pasted"},
        {TEXT_OF(hudAllPasted(2, locale)), "All 2 pasted"},
        {TEXT_OF(hudAllPasted(-1, locale)), "All -1 pasted"},
        {TEXT_OF(hudEnded(1, locale)), "Queue ended · 1 not pasted"},
        {TEXT_OF(hudStep(2, 5, "Ctrl+V", locale)), "Clip 2 of 5 is on your clipboard. Press Ctrl+V, then Super+Ctrl+V for the next."},
        {TEXT_OF(hudAfterPaste("", locale)), "After paste: "},
        {TEXT_OF(bannerPausedLeft("", locale)), "Capture paused ·  left"},
        {TEXT_OF(hudPasteFailed(locale)), "Couldn't paste the next clip: queue paused"},
        {TEXT_OF(bannerDatabase(locale)), "Tavlo can't open its history. Your data is safe."},
        {TEXT_OF(bannerBlocked(locale)), "The system is blocking Tavlo from reading what you copy. Nothing new is being saved."},
        {TEXT_OF(bannerFixSettings(locale)), "Fix in Settings…"},
        {TEXT_OF(bannerAccessibility(locale)), "Tavlo lost permission to paste (this can happen after system updates)."},
    });
}

// The arguments of statusTextCopied come in the opposite order to the text: the destination is
// passed first, yet the shortcut is printed first, so "" and "Ctrl+V" give "Copied. Press Ctrl+V
// in ." The selection count has no noun and reads alike for 1 and 2. Apostrophes are compared as
// bytes as well: "it’s you" has the curly one and "couldn't be applied" the straight one, so an
// edit that evens them out breaks these rows.
TEST(PanelUIStringsInEnglish, FooterStatusSelectionAndClipAreaTexts)
{
    expectEnglish({
        {TEXT_OF(footerInApp("", locale)), "in "},
        {TEXT_OF(footerSecureInput("", locale)), "Copy · secure input is on in "},
        {TEXT_OF(footerShape("", locale)), "Shape: "},
        {TEXT_OF(footerClips(0, locale)), "0 clips"},
        {TEXT_OF(footerClips(1, locale)), "1 clip"},
        {TEXT_OF(footerClips(2, locale)), "2 clips"},
        {TEXT_OF(footerClips(-1, locale)), "-1 clips"},
        {TEXT_OF(footerDestinationTip("", "", locale)), "Tavlo will paste into . Shape: ."},
        {TEXT_OF(footerDestinationTip("Notes", "Plain Text", locale)), "Tavlo will paste into Notes. Shape: Plain Text."},
        {TEXT_OF(reasonRemembered("", locale)), "remembered for "},
        {TEXT_OF(reasonAppDefault("", locale)), "set for "},
        {TEXT_OF(reasonCurated("", locale)), "default for "},
        {TEXT_OF(statusTextCopied("", "Ctrl+V", locale)), "Copied. Press Ctrl+V in ."},
        {TEXT_OF(statusTextQueued(0, locale)), "Added 0 clips to the queue"},
        {TEXT_OF(statusTextQueued(1, locale)), "Added 1 clip to the queue"},
        {TEXT_OF(statusTextQueued(2, locale)), "Added 2 clips to the queue"},
        {TEXT_OF(statusTextQueued(-1, locale)), "Added -1 clips to the queue"},
        {TEXT_OF(statusTextAddedTo("", locale)), "Added to "},
        {TEXT_OF(statusTextSaved(0, locale)), "Saved 0 new clips"},
        {TEXT_OF(statusTextSaved(1, locale)), "Saved 1 new clip"},
        {TEXT_OF(statusTextSaved(2, locale)), "Saved 2 new clips"},
        {TEXT_OF(statusTextSaved(-1, locale)), "Saved -1 new clips"},
        {TEXT_OF(statusTextExported(0, locale)), "Exported 0 clips"},
        {TEXT_OF(statusTextExported(1, locale)), "Exported 1 clip"},
        {TEXT_OF(statusTextExported(2, locale)), "Exported 2 clips"},
        {TEXT_OF(statusTextExported(-1, locale)), "Exported -1 clips"},
        {TEXT_OF(selectionCount(1, locale)), "1 selected"},
        {TEXT_OF(selectionCount(2, locale)), "2 selected"},
        {TEXT_OF(areaNewClips(0, locale)), "0 new clips"},
        {TEXT_OF(areaNewClips(1, locale)), "1 new clip"},
        {TEXT_OF(areaNewClips(2, locale)), "2 new clips"},
        {TEXT_OF(areaNewClips(-1, locale)), "-1 new clips"},
        {TEXT_OF(areaEditedTime("", locale)), "Edited · "},
        {TEXT_OF(areaGhostLimit("", locale)), "(limit )"},
        {TEXT_OF(areaCodeLeft("", locale)), " left"},
        {TEXT_OF(issueAuthenticationFailed(locale)), "Tavlo could not confirm it’s you."},
        {TEXT_OF(issueSealedContentUnavailable(locale)), "This sensitive clip can’t be opened."},
        {TEXT_OF(issueAwaitingUserAct(locale)), "A program opened the panel. Click in it to use a sensitive clip."},
        {TEXT_OF(issueAwaitingUserKey(locale)), "A program opened the panel. Press a key in it to use a sensitive clip."},
        {TEXT_OF(issueTransformFailed(locale)), "The transform couldn't be applied."},
        {TEXT_OF(statusTextFailed(locale)), "That didn't work."},
        {TEXT_OF(bannerLowDisk(locale)), "Your computer is low on space. Tavlo is saving text only."},
        {TEXT_OF(issueStorageFull(locale)), "Your computer is out of space."},
    });
}

// For exactly 1 the question about locked clips is another sentence with no number in it, while
// every other count gets the "Some of the" form. The opening time arrives as finished text, so
// "1,024.5" keeps its English separators under the German locale too.
TEST(PanelUIStringsInEnglish, OverlayLockAndPeekTexts)
{
    expectEnglish({
        {TEXT_OF(a11yPanel("", "3 clips", locale)), "Tavlo, , 3 clips"},
        {TEXT_OF(peekShape("", locale)), "Shape: "},
        {TEXT_OF(debugOpenTime("", locale)), "Open  ms"},
        {TEXT_OF(debugOpenTime("1,024.5", locale)), "Open 1,024.5 ms"},
        {TEXT_OF(lockedDeleteQuestion(0, locale)), "Some of the 0 clips are locked. Delete them anyway?"},
        {TEXT_OF(lockedDeleteQuestion(1, locale)), "This clip is locked. Delete it anyway?"},
        {TEXT_OF(lockedDeleteQuestion(2, locale)), "Some of the 2 clips are locked. Delete them anyway?"},
        {TEXT_OF(lockedDeleteQuestion(-1, locale)), "Some of the -1 clips are locked. Delete them anyway?"},
        {TEXT_OF(footerJoinedBy("", locale)), "Will paste joined by "},
        {TEXT_OF(lockUnlock(locale)), "Unlock"},
    });
}

// The pasted value joins a count and a time that is passed as text. Only the count chooses between
// "time" and "times", and an empty time leaves the ending "last " with its space.
TEST(PanelUIStringsInEnglish, ToolTexts)
{
    expectEnglish({
        {TEXT_OF(toolsActionOpenWith("", locale)), "Open With "},
        {TEXT_OF(toolsSheetPasteItem("", locale)), "Paste “”"},
        {TEXT_OF(toolsSheetOpenItem("", locale)), "Open "},
        {TEXT_OF(toolsSheetRunItem("", locale)), "Run "},
        {TEXT_OF(toolsInfoPastedValue(0, "", locale)), "0 times, last "},
        {TEXT_OF(toolsInfoPastedValue(1, "", locale)), "1 time, last "},
        {TEXT_OF(toolsInfoPastedValue(2, "10:42", locale)), "2 times, last 10:42"},
        {TEXT_OF(toolsInfoPastedValue(-1, "", locale)), "-1 times, last "},
    });
}

// A name comes back only for actions that have a fixed text. Those that point at a particular
// clip, snippet, pinboard, chain or transform give no value, which differs from an empty name.
TEST(PanelUIStringsInEnglish, HotkeyNames)
{
    using Case = HotkeyAction::Case;
    // The identifiers are random because the result must not depend on them. The number in
    // pasteRecent is printed without a range check, so 0 and 10 are accepted like 3.
    const std::pair<HotkeyAction, std::optional<std::string>> rows[] = {
        {HotkeyAction::pasteRecent(3), "Paste Recent Clip 3"},
        {HotkeyAction::pasteRecent(10), "Paste Recent Clip 10"},
        {HotkeyAction::pasteRecent(0), "Paste Recent Clip 0"},
        {HotkeyAction(Case::togglePanel), "Open Tavlo"},
        {HotkeyAction(Case::openPanelPinned), "Open Pinned"},
        {HotkeyAction(Case::pastePlainLast), "Paste Last as Plain Text"},
        {HotkeyAction(Case::toggleQueueCollect), "Start or Stop Collecting"},
        {HotkeyAction(Case::pasteNextInQueue), "Paste Next in Queue"},
        {HotkeyAction(Case::pauseCapture), "Pause or Resume Capture"},
        {HotkeyAction(Case::captureSelection), "Capture Selection"},
        {HotkeyAction(Case::openSnippets), "Open Snippets"},
        {HotkeyAction(Case::skipInQueue), "Skip in Queue"},
        {HotkeyAction(Case::backInQueue), "Back in Queue"},
        {HotkeyAction(Case::pasteOneTimeCode), "Paste One-Time Code"},
        {HotkeyAction(Case::ignoreNextCopy), "Ignore Next Copy"},
        {HotkeyAction(Case::switchLayout), "Open in Other Layout"},
        {HotkeyAction(Case::openShelf), "Open Shelf"},
        {HotkeyAction(Case::openPalette), "Open Palette"},
        {HotkeyAction(Case::openHistory), "Open History"},
        {HotkeyAction(Case::splitCopy), "Split Copy into Queue"},
        {HotkeyAction(Case::panicWipe), "Erase History"},
        {HotkeyAction::pasteClip(ClipID(UUID::random())), std::nullopt},
        {HotkeyAction::pasteSnippet(SnippetID(UUID::random())), std::nullopt},
        {HotkeyAction::openPinboard(PinboardID(UUID::random())), std::nullopt},
        {HotkeyAction::runChain(TransformChainID(UUID::random())), std::nullopt},
        {HotkeyAction::runTransform(TransformID{"uppercase"}), std::nullopt},
    };
    // One locale is enough for these rows, since their largest number is 10 and needs no grouping.
    const Locale english("en_US");
    for (const auto& [action, name] : rows) {
        SCOPED_TRACE(HotkeyAction::caseName(action.actionCase()));
        EXPECT_EQ(hotkeyName(action, english), name);
    }
}

// The English forms are the same in every locale, but a count is written as the locale writes it.
TEST(PanelUIStringsInEnglish, CountsAreGroupedAsTheLocaleWritesThem)
{
    // A separate row type, because the locale belongs to the expected text here, whereas the
    // shared helper expects one text for all its locales.
    struct Case {
        const char* locale;
        std::int64_t count;
        std::string_view results;
        std::string_view wordCount;
    };
    // The first two rows hold the same count and differ only in the separator, "10,000" against
    // "10.000". The other two mark where American grouping begins: 9,999 has a separator and 999
    // has none.
    const Case cases[] = {
        {"en_US", 10'000, "10,000 results", "10,000 words · 10,000 characters"},
        {"de_DE", 10'000, "10.000 results", "10.000 words · 10.000 characters"},
        {"en_US", 9'999, "9,999 results", "9,999 words · 9,999 characters"},
        {"en_US", 999, "999 results", "999 words · 999 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.locale << " " << c.count);
        EXPECT_EQ(footerResults(c.count, Locale(c.locale)), c.results);
        // The same count goes in twice, so both numbers of the text must be grouped.
        EXPECT_EQ(liftWordCount(c.count, c.count, Locale(c.locale)), c.wordCount);
    }
}

} // namespace
} // namespace tavlo
