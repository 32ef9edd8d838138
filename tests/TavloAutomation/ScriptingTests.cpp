// What scripts see: the clip and board elements, the ledger window of their reads, and the
// requests behind their commands on a real library, each recorded before it is checked.
#include "AutomationLibrary.h"

#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Text/CaseMapping.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ScriptingCatalog.h"
#include "TavloAutomation/ScriptingLedgerWindow.h"
#include "TavloAutomation/ScriptingRequests.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::failureOf;

using testing::summary;

// Takes the usual test summary and replaces only its kind, so table rows differ in nothing else
// but number and preview.
ClipSummary kindSummary(std::uint32_t number, ContentKind kind, std::string preview)
{
    ClipSummary made = summary(number, std::move(preview));
    made.kind = kind;
    return made;
}

TEST(ScriptingCatalog, ListsAtMost200NonSensitiveClipsInOrder)
{
    std::vector<ClipSummary> summaries;
    // Of 300 clips, numbers 10, 20 and 31 are not plain. The list must skip them and run on to
    // number 203; cutting to 200 first and filtering afterwards would leave 197.
    for (std::uint32_t number = 1; number <= 300; ++number) {
        summaries.push_back(summary(number, "clip " + std::to_string(number)));
        if (number == 10 || number == 20)
            summaries.back().sensitivity = Sensitivity::sensitive;
    }
    // Index 30 is clip number 31, since the numbers start at 1. A one-time code is left out just
    // like a sensitive clip.
    summaries[30].sensitivity = Sensitivity::oneTimeCode;

    const std::vector<ScriptingCatalog::Clip> elements = ScriptingCatalog::clips(summaries);
    ASSERT_EQ(elements.size(), 200u);
    std::vector<std::string> expected;
    for (const ClipSummary& kept : summaries) {
        if (kept.sensitivity == Sensitivity::none && expected.size() < 200)
            expected.push_back(kept.id.uuid().uuidString());
    }
    std::vector<std::string> ids;
    for (const ScriptingCatalog::Clip& element : elements)
        ids.push_back(element.record.id);
    EXPECT_EQ(ids, expected);
}

TEST(ScriptingCatalog, TextTravelsInlineOnlyWhenShortAndTextLike)
{
    struct Case {
        const char* label;
        ClipSummary summary;
        std::optional<std::string> text;
        bool hasMoreText;
    };
    const std::string longest(4095, 'x');
    // The e and its combining mark count as one character. Counting code points would give 4,096
    // and counting bytes 4,097, and either would wrongly withhold the text.
    const std::string accented = std::string(4094, 'x') + "e\xCC\x81"; // 4,095 characters, 4,097 bytes
    // Three outcomes are covered: the text travels along, it is left out but can be fetched, or,
    // for an image, there is none to fetch. A PDF or file preview is never passed off as the text.
    const Case cases[] = {
        {"4095 characters", summary(1, longest), longest, false},
        {"4095 characters with a combining mark", summary(2, accented), accented, false},
        {"4096 characters", summary(3, longest + "x"), std::nullopt, true},
        {"empty preview", summary(4, ""), std::nullopt, true},
        {"image", kindSummary(5, ContentKind::image, "photo.png"), std::nullopt, false},
        {"pdf", kindSummary(6, ContentKind::pdf, "report.pdf"), std::nullopt, true},
        {"file", kindSummary(7, ContentKind::file, "a.txt"), std::nullopt, true},
        {"link", kindSummary(8, ContentKind::link, "https://example.com"), "https://example.com", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        const ScriptingCatalog::Clip element = ScriptingCatalog::Clip::ofSummary(testCase.summary);
        EXPECT_EQ(element.record.text, testCase.text);
        EXPECT_EQ(element.hasMoreText, testCase.hasMoreText);
        EXPECT_EQ(element.record.kind, rawValue(testCase.summary.kind));
    }

    // The 1,500 given here must come out as 1.5 in the record.
    ClipSummary titled = summary(9, "body", 1'500);
    titled.title = "Title";
    titled.isPinned = true;
    EXPECT_EQ(ScriptingCatalog::Clip::ofSummary(titled).record,
              (ScriptingRequests::Clip{titled.id.uuid().uuidString(), "body", "Title", "text", true, 1.5}));

    ScriptingRequests::Clip answered = ScriptingRequests::record(titled);
    answered.text = "body";
    // An element built from a request's answer always leaves the text to be fetched, even a short
    // one such as "body".
    EXPECT_EQ(ScriptingCatalog::Clip::ofRequestClip(answered), (ScriptingCatalog::Clip{ScriptingRequests::record(titled), true}));
    // The same answer as an image must not promise text.
    answered.kind = "image";
    EXPECT_FALSE(ScriptingCatalog::Clip::ofRequestClip(answered).hasMoreText);
}

TEST(ScriptingCatalog, BoardsSortStablyBySortOrder)
{
    // Whether a board is smart depends only on its having a rule.
    auto board = [](std::uint32_t number, const char* name, double order, bool smart) {
        return Pinboard{PinboardID(testing::numberedUUID(number)),
                        name,
                        std::nullopt,
                        std::nullopt,
                        order,
                        smart ? std::optional<SmartRule>(SmartRule::kind(ContentKind::text)) : std::nullopt,
                        PinboardSort::manual};
    };
    // "First" and "Second" share the order 1 and must stay in the order given, ahead of "Later"
    // with 2. An unstable sort could swap them.
    const std::vector<ScriptingRequests::Board> boards =
        ScriptingCatalog::boards({board(1, "Later", 2, false), board(2, "First", 1, true), board(3, "Second", 1, false)});
    EXPECT_EQ(boards,
              (std::vector<ScriptingRequests::Board>{
                  {testing::numberedUUID(2).uuidString(), "First", true},
                  {testing::numberedUUID(3).uuidString(), "Second", false},
                  {testing::numberedUUID(1).uuidString(), "Later", false},
              }));
}

TEST(ScriptingLedgerWindow, RecordsAKeyAtMostOncePerMinute)
{
    VirtualClock clock;
    ScriptingLedgerWindow window;
    EXPECT_TRUE(window.shouldRecord("clips", clock.now()));
    clock.advance(Duration::milliseconds(59'999));
    // One millisecond short of the minute is still inside the window; at exactly 60,000
    // milliseconds, two steps on, the key is recorded again.
    EXPECT_FALSE(window.shouldRecord("clips", clock.now()));
    // Each key has its own window, so the recent record of "clips" does not hold back "boards".
    EXPECT_TRUE(window.shouldRecord("boards", clock.now()));
    clock.advance(Duration::milliseconds(1));
    EXPECT_TRUE(window.shouldRecord("clips", clock.now()));
    // The window now runs from the second record.
    clock.advance(Duration::milliseconds(59'999));
    EXPECT_FALSE(window.shouldRecord("clips", clock.now()));
}

class ScriptingRequestsTest : public ::testing::Test {
protected:
    testing::AutomationLibrary library;
    // Built from the library's host, so the library has to be declared first.
    ScriptingRequests requests{library.host};
};

TEST_F(ScriptingRequestsTest, ListsRecordTheirAccessBeforeCheckingCounts)
{
    library.addText("secret", Sensitivity::sensitive);
    const ClipID plain = library.addText("plain");
    EXPECT_EQ(failureOf(requests.recentClips(0)), AutomationError::Case::invalidArgument);
    EXPECT_EQ(failureOf(requests.recentClips(201)), AutomationError::Case::invalidArgument);
    const std::vector<ScriptingRequests::Clip> recent = syncWait(requests.recentClips(200));
    // The count allows 200 and the library holds two clips, but the sensitive one is left out.
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent.front().id, plain.uuid().uuidString());
    EXPECT_EQ(recent.front().text, std::nullopt);
    EXPECT_EQ(syncWait(requests.findClips("plain", 5)).size(), 1u);
    EXPECT_EQ(failureOf(requests.findClips("a\nb", 5)), AutomationError::Case::invalidArgument);
    // All five calls are listed, the three refused ones too, with the count as it was asked for,
    // even 0 or 201.
    EXPECT_EQ(
        library.ledgerDetails(),
        (std::vector<std::string>{"applescript:recentClips count:0", "applescript:recentClips count:201",
                                  "applescript:recentClips count:200", "applescript:findClips count:5", "applescript:findClips count:5"}));
}

TEST_F(ScriptingRequestsTest, LockRefusesReadsButNotBoardsOrNewClips)
{
    library.addPinboard("Work", 1);
    library.host->setLocked(true);
    EXPECT_EQ(failureOf(requests.recentClips(5)), AutomationError::Case::locked);
    // The lock answers even though no clip is named, so an empty request is no way around it.
    EXPECT_EQ(failureOf(requests.clipContent({}, true)), AutomationError::Case::locked);
    // Listing boards and creating a clip hand out no clip content and go on working while locked.
    EXPECT_EQ(syncWait(requests.boards()).size(), 1u);
    syncWait(requests.createClip("made while locked"));
    // Writes a record directly, with no request behind it, and is not held back by the lock
    // either.
    syncWait(requests.recordAccess("clips", 3));
    EXPECT_EQ(library.ledgerDetails(),
              (std::vector<std::string>{"applescript:recentClips count:5", "applescript:clipContent count:0", "applescript:boards",
                                        "applescript:createClip count:1", "applescript:clips count:3"}));
}

TEST_F(ScriptingRequestsTest, CreatedTextsAreBoundedInCharacters)
{
    // Taken from the class's own limit, so the test follows if that changes: exactly this length
    // passes, one character more fails.
    const std::string longest(ScriptingRequests::longestCreatedText, 'x');
    syncWait(requests.createClip(longest));
    EXPECT_EQ(failureOf(requests.createClip(longest + "x")), AutomationError::Case::invalidArgument);
    EXPECT_EQ(failureOf(requests.createClip("")), AutomationError::Case::invalidArgument);
    const std::vector<AutomationCommand> commands = library.host->takeCommands();
    // The two refused texts sent nothing to the host.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.front(), AutomationCommand{AutomationCommand::CreateClip{longest}});
}

TEST_F(ScriptingRequestsTest, CopyAndPasteResolveIdentifiersStrictly)
{
    const ClipID plain = library.addText("plain");
    // Concealed is a different level from sensitive, and pasting refuses it with the same error
    // case.
    const ClipID secret = library.addText("secret", Sensitivity::concealed);
    const std::string id = lowercased(plain.uuid().uuidString());

    // Spaces and tabs around an identifier are ignored and lower case is accepted, but a line
    // break makes it malformed in the next check.
    syncWait(requests.copyClip("  " + id + "\t"));
    EXPECT_EQ(failureOf(requests.copyClip(id + "\n")), AutomationError::Case::invalidArgument);
    // A well-formed identifier without a clip is notFound, as opposed to invalidArgument for one
    // that cannot be read.
    EXPECT_EQ(failureOf(requests.copyClip(testing::clip(99).uuid().uuidString())), AutomationError::Case::notFound);
    EXPECT_EQ(failureOf(requests.pasteClip(secret.uuid().uuidString())), AutomationError::Case::sensitiveClip);

    syncWait(requests.pasteClip(id));
    ASSERT_EQ(library.host->pasteService().requests().size(), 1u);
    // A paste that ended as a mere copy for want of the accessibility permission has to reach the
    // script as a failure, not as success.
    library.host->pasteService().setOutcome(PasteOutcome::copiedOnly(CopyOnlyReason::accessibilityNotGranted));
    EXPECT_EQ(failureOf(requests.pasteClip(id)), AutomationError::Case::permissionRequired);
}

TEST_F(ScriptingRequestsTest, ContentSkipsWhatCannotBeReadAndKeysByTheGivenIdentifier)
{
    const ClipID plain = library.addText("plain text");
    const ClipID secret = library.addText("secret", Sensitivity::sensitive);
    const ClipID picture = library.addItems({PasteboardItemSnapshot{{{"public.png", testing::bytes("png")}}}}, ContentKind::image);
    // Has a leading space and lower case letters, so it differs from the stored form of the same
    // identifier.
    const std::string given = " " + lowercased(plain.uuid().uuidString());

    // The false keeps this call out of the ledger, whose first entry below is count:5. The same
    // empty list with true is recorded as count:0 in the lock test.
    EXPECT_EQ(syncWait(requests.clipContent({}, false)).size(), 0u);
    // One of the five has text to give; the malformed, sensitive, picture and unknown ones are
    // skipped without failing the rest. The key is the identifier exactly as given, so the caller
    // can match it.
    EXPECT_EQ(
        syncWait(requests.clipContent(
            {"not a uuid", given, secret.uuid().uuidString(), picture.uuid().uuidString(), testing::clip(99).uuid().uuidString()}, true)),
        (std::map<std::string, std::string>{{given, "plain text"}}));
    // The limit applies to the identifiers as passed, before duplicates are merged: one clip named
    // 201 times is refused, and recorded as 201.
    EXPECT_EQ(failureOf(requests.clipContent(std::vector<std::string>(201, given), true)), AutomationError::Case::invalidArgument);
    EXPECT_EQ(library.ledgerDetails(), (std::vector<std::string>{"applescript:clipContent count:5", "applescript:clipContent count:201"}));
}

} // namespace
} // namespace tavlo
