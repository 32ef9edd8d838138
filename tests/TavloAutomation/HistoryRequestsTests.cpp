// The read side of the command-line channel on a real library: bounds, the listed form of clips,
// pinboard references, positions, stored content and the pinboard listing.
#include "AutomationLibrary.h"

#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/HistoryRequests.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::failureOf;

using testing::bytes;

// Runs HistoryRequests against a library filled by each test and checks what a caller gets back.
// Tests add clips and pinboards through the library, wait for a request with syncWait, and compare
// either the answer or, through failureOf, the error case. The reads recorded by the library's
// clips show in addition whether the store was touched at all. Two kinds of refusal are kept apart
// throughout: an invalid argument for a request that could not be right, and not found for a sound
// one that matches nothing.
class HistoryRequestsTest : public ::testing::Test {
protected:
    std::vector<std::string> listed(IPCHistoryQuery query)
    {
        // Keeps the order of the answer, so one comparison checks both which clips were chosen and
        // how they were sorted.
        std::vector<std::string> previews;
        for (const ClipSummary& summary : syncWait(history.list(std::move(query))))
            previews.push_back(summary.previewText);
        return previews;
    }

    // Must stay ahead of history, whose initializer uses the library's host; members are built in
    // the order of their declaration.
    testing::AutomationLibrary library;
    HistoryRequests history{library.host};
};

// The limit may go up to 10'000 and the text up to 1000 characters. A line feed in the text is
// refused, but a tab is not, and an empty text is accepted.
TEST_F(HistoryRequestsTest, ListsAreBoundedBeforeAnythingIsRead)
{
    library.addText("plain");
    using Case = std::pair<IPCHistoryQuery, std::optional<AutomationError::Case>>;
    const auto invalid = AutomationError::Case::invalidArgument;
    const Case cases[] = {
        {{.limit = 0}, invalid},
        {{.limit = 10'001}, invalid},
        {{.limit = 10'000}, std::nullopt},
        {{.text = std::string(1000, 'x'), .limit = 5}, std::nullopt},
        {{.text = std::string(1001, 'x'), .limit = 5}, invalid},
        {{.text = "two\nlines", .limit = 5}, invalid},
        {{.text = "tab\tseparated", .limit = 5}, std::nullopt},
        {{.text = "", .limit = 5}, std::nullopt},
    };
    for (const auto& [query, error] : cases) {
        SCOPED_TRACE(query.text.value_or("(no text)").substr(0, 12) + " " + std::to_string(query.limit));
        // Drops the reads of the case before. Otherwise the read made for the accepted limit of
        // 10'000 would still be there when the text of 1001 characters is checked for having read
        // nothing.
        library.clips->takeRecentReads();
        EXPECT_EQ(failureOf(history.list(query)), error);
        if (error) {
            EXPECT_TRUE(library.clips->takeRecentReads().empty());
        }
    }
}

TEST_F(HistoryRequestsTest, ListedClipsHaveShortPreviewsAndHideSensitiveOnes)
{
    // Longer than a listed preview may be: of these 600 characters the listing keeps the first
    // 500.
    const std::string long600(600, 'l');
    library.addText(long600, Sensitivity::none, 0);
    library.addText("twenty characters...", Sensitivity::none, 1);
    library.addText("the concealed password", Sensitivity::concealed, 2);
    // Stores a thumbnail key on purpose, so that its absence from every listed clip below shows
    // that the listing removes it.
    syncWait(library.repository->setThumbnailKey("thumb", library.addText("with thumbnail", Sensitivity::none, 3)));

    const std::vector<ClipSummary> clips = syncWait(history.list({.limit = 10}));
    EXPECT_EQ(library.clips->takeRecentReads(), std::vector<std::int64_t>{10}) << "the newest clips are one read";
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[0].previewText, "with thumbnail");
    // A concealed clip keeps its place in the list and its sensitivity; only its preview is
    // emptied.
    EXPECT_EQ(clips[1].previewText, "");
    EXPECT_EQ(clips[1].sensitivity, Sensitivity::concealed);
    EXPECT_EQ(clips[2].previewText, "twenty characters...");
    EXPECT_EQ(clips[3].previewText, std::string(500, 'l'));
    for (const ClipSummary& clip : clips)
        EXPECT_EQ(clip.thumbnailKey, std::nullopt);
    // Putting a listed summary through the same step again changes nothing.
    EXPECT_EQ(HistoryRequests::listedSummary(clips[0]), clips[0]);
}

TEST_F(HistoryRequestsTest, SearchesAndFiltersRunThroughTheSearch)
{
    // The last argument sets the clip's time in milliseconds after the library's start time, so
    // the three clips lie at 0, 1000 and 2000.
    library.addText("invoice old", Sensitivity::none, 0);
    const ClipID boarded = library.addText("invoice boarded", Sensitivity::none, 1000);
    library.addText("receipt new", Sensitivity::none, 2000);
    const Pinboard board = library.addPinboard("Bills");
    library.addToBoard({boarded}, board);

    EXPECT_EQ(listed({.text = "invoice", .limit = 10}), (std::vector<std::string>{"invoice boarded", "invoice old"}));
    EXPECT_EQ(listed({.limit = 10, .board = "Bills"}), std::vector<std::string>{"invoice boarded"});
    EXPECT_EQ(listed({.text = "invoice", .limit = 10, .board = board.id.uuid().uuidString()}), std::vector<std::string>{"invoice boarded"});
    // The bound is inclusive: the clip at exactly 1000 is listed and the one at 0 is not. With a
    // limit of 1 the newest match is the one kept.
    const Timestamp since(testing::LibraryFixture::startTime.milliseconds + 1000);
    EXPECT_EQ(listed({.limit = 10, .since = since}), (std::vector<std::string>{"receipt new", "invoice boarded"}));
    EXPECT_EQ(listed({.limit = 1, .since = since}), std::vector<std::string>{"receipt new"});
    // The query language's own words work as in the panel.
    EXPECT_EQ(listed({.text = "board:Bills", .limit = 10}), std::vector<std::string>{"invoice boarded"});
    // A bad pinboard reference wins over a bad text.
    EXPECT_EQ(failureOf(history.list({.text = "a\nb", .limit = 10, .board = "Nowhere"})), AutomationError::Case::notFound);
}

// A reference is tried as an identifier, then as an exact name, then as a name in any case. The
// last step must leave a single pinboard, or the reference is refused as ambiguous.
TEST_F(HistoryRequestsTest, PinboardReferencesPreferIdentifiersThenExactNames)
{
    const Pinboard work = library.addPinboard("Work");
    // Its name is the identifier of "Work". Looking up that string must still give "Work", which
    // holds only while identifiers are tried before names.
    const Pinboard impostor = library.addPinboard(work.id.uuid().uuidString());
    const Pinboard lower = library.addPinboard("notes");
    const Pinboard upper = library.addPinboard("Notes");
    library.addPinboard("Twin");
    library.addPinboard("Twin");
    const Pinboard composed = library.addPinboard("Caf\xC3\xA9");

    struct Case {
        std::string reference;
        std::optional<PinboardID> found;
        std::optional<AutomationError::Case> error;
    };
    // "work" finds "Work" because no other name differs from it by case alone. "notes" and "Notes"
    // each have an exact match, but "NOTES" has none and fits both, so it is an invalid argument,
    // as is "Twin", which two pinboards share. The accented name is stored as one composed
    // character and asked for as an "e" followed by a combining accent; the two spellings must
    // count as equal.
    const Case cases[] = {
        {work.id.uuid().uuidString(), work.id, std::nullopt},
        {"Work", work.id, std::nullopt},
        {"work", work.id, std::nullopt},
        {"notes", lower.id, std::nullopt},
        {"Notes", upper.id, std::nullopt},
        {"NOTES", std::nullopt, AutomationError::Case::invalidArgument},
        {"Twin", std::nullopt, AutomationError::Case::invalidArgument},
        {"Cafe\xCC\x81", composed.id, std::nullopt},
        {"Elsewhere", std::nullopt, AutomationError::Case::notFound},
    };
    // The pinboard matters only by existing; the cast keeps the compiler from reporting an unused
    // variable.
    static_cast<void>(impostor);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.reference);
        if (testCase.found)
            EXPECT_EQ(syncWait(history.resolvePinboard(testCase.reference)).id, *testCase.found);
        else
            EXPECT_EQ(failureOf(history.resolvePinboard(testCase.reference)), testCase.error);
    }
}

// Positions start at 1 for the newest clip, and sensitive clips take up a position too. Here 1 is
// the secret, returned with an empty preview, and 2 is the older clip. Paste requests count
// differently and pass over sensitive clips.
TEST_F(HistoryRequestsTest, OneClipByPositionCountsEveryClipOrByIdentifier)
{
    const ClipID older = library.addText("older", Sensitivity::none, 0);
    library.addText("newest secret", Sensitivity::sensitive, 1);

    const ClipSummary newest = syncWait(history.clip(1, std::nullopt));
    EXPECT_EQ(newest.sensitivity, Sensitivity::sensitive);
    EXPECT_EQ(newest.previewText, "");
    EXPECT_EQ(syncWait(history.clip(2, std::nullopt)).id, older);
    EXPECT_EQ(syncWait(history.clip(std::nullopt, older)).previewText, "older");

    const auto invalid = AutomationError::Case::invalidArgument;
    // Position 3 is within the bounds but only two clips exist, so it is not found. Positions 0
    // and 10'001 are outside the bounds and invalid whatever the library holds, as is giving both
    // a position and an identifier, or neither.
    EXPECT_EQ(failureOf(history.clip(3, std::nullopt)), AutomationError::Case::notFound);
    EXPECT_EQ(failureOf(history.clip(std::nullopt, testing::clip(9))), AutomationError::Case::notFound);
    EXPECT_EQ(failureOf(history.clip(1, older)), invalid);
    EXPECT_EQ(failureOf(history.clip(std::nullopt, std::nullopt)), invalid);
    EXPECT_EQ(failureOf(history.clip(0, std::nullopt)), invalid);
    EXPECT_EQ(failureOf(history.clip(10'001, std::nullopt)), invalid);
}

TEST_F(HistoryRequestsTest, ContentGivesTypesAndTextOrTheFirstBytesButNothingSensitive)
{
    const ClipID rich =
        library.addItems({PasteboardItemSnapshot{{{"public.utf8-plain-text", bytes("hello")}, {"public.html", bytes("<b>hello</b>")}}}},
                         ContentKind::richText);
    const ClipID image = library.addItems({PasteboardItemSnapshot{{{"public.png", bytes("\x89PNG\r\n")}}}}, ContentKind::image);
    const ClipID code = library.addText("123456", Sensitivity::oneTimeCode);

    // When there is text, the answer carries the types in stored order and the text, with no raw
    // bytes. The image below has no text, so its bytes and their type are given instead.
    EXPECT_EQ(syncWait(history.content(rich)), (IPCClipContent{.types = {"public.utf8-plain-text", "public.html"}, .text = "hello"}));
    EXPECT_EQ(syncWait(history.content(image)),
              (IPCClipContent{.types = {"public.png"}, .text = std::nullopt, .data = bytes("\x89PNG\r\n"), .dataType = "public.png"}));
    // The clip exists, so the refusal names its sensitivity; an identifier that matches no clip is
    // answered as not found.
    EXPECT_EQ(failureOf(history.content(code)), AutomationError::Case::sensitiveClip);
    EXPECT_EQ(failureOf(history.content(testing::clip(3))), AutomationError::Case::notFound);
}

TEST(HistoryRequests, TheTextOfStoredContentComesFromTextThenFileLinksThenLinks)
{
    auto item = [](std::vector<PasteboardRepresentation> representations) { return PasteboardItemSnapshot{std::move(representations)}; };
    struct Case {
        const char* name;
        PasteboardPayload payload;
        std::optional<std::string> text;
    };
    // The best text type found in any item decides: the UTF-8 text of the second item wins and the
    // generic text of the first is left out, not joined to it. Items of the same type are joined
    // by a line feed. A file link is trimmed and decoded to its path, so "%20" becomes a space,
    // and an item that holds no link is skipped; a web address under the same type keeps its
    // "%20". A plain link keeps even its surrounding spaces. The byte 0xFF, never valid in UTF-8,
    // becomes the replacement character U+FFFD.
    const Case cases[] = {
        {"plain text of two items", {{item({{"public.plain-text", bytes("a")}}), item({{"public.plain-text", bytes("b")}})}}, "a\nb"},
        {"the preferred type wins",
         {{item({{"public.text", bytes("generic")}}), item({{"public.utf8-plain-text", bytes("utf8")}})}},
         "utf8"},
        {"file links by path",
         {{item({{"public.file-url", bytes(" file:///home/me/My%20File.txt\n")}}),
           item({{"public.file-url", bytes("not a link at all")}})}},
         "/home/me/My File.txt"},
        {"other links whole", {{item({{"public.file-url", bytes("https://example.com/a%20b")}})}}, "https://example.com/a%20b"},
        {"a plain link untrimmed",
         {{item({{"public.png", bytes("png")}}), item({{"public.url", bytes(" https://x.org ")}})}},
         " https://x.org "},
        {"invalid bytes repaired", {{item({{"public.utf8-plain-text", bytes("a\xff")}})}}, "a\xEF\xBF\xBD"},
        {"no text", {{item({{"public.png", bytes("png")}})}}, std::nullopt},
        {"no items", {}, std::nullopt},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(HistoryRequests::contentText(testCase.payload), testCase.text) << testCase.name;
}

TEST_F(HistoryRequestsTest, PinboardsAreListedInOrderWithTheirCounts)
{
    EXPECT_TRUE(syncWait(history.pinboards()).empty());
    // The pinboards are added in the reverse of the expected order. "A" and "B" are given the same
    // number, and "A" must come first although "B" was added earlier, so the order of adding does
    // not settle a tie.
    const Pinboard c = library.addPinboard("C", 2);
    const Pinboard b = library.addPinboard("B", 1);
    const Pinboard a = library.addPinboard("A", 1);
    library.addToBoard({library.addText("one"), library.addText("two", Sensitivity::none, 1)}, b);

    const std::vector<IPCPinboard> boards = syncWait(history.pinboards());
    ASSERT_EQ(boards.size(), 3u);
    // A pinboard without clips is still listed, with a count of 0.
    EXPECT_EQ(boards[0], (IPCPinboard{a, 0}));
    EXPECT_EQ(boards[1], (IPCPinboard{b, 2}));
    EXPECT_EQ(boards[2], (IPCPinboard{c, 0}));
}

} // namespace
} // namespace tavlo
