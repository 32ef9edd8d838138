// Putting the previous clipboard back after a paste: when it is saved, when it comes back, and
// what cancels it.
#include "PasteServiceFixture.h"
#include "TavloSystem/SelectionRestore.h"

namespace tavlo {
namespace {

using testing::requestFor;
using testing::Started;
using testing::textOf;
using testing::textPayload;

class PasteRestoreTest : public testing::PasteServiceTest {
protected:
    PasteRestoreTest() { pasteboard->copy(textPayload("before").items); }

    static PasteRequest restoringRequest(std::string_view text, std::optional<ClipID> clip = std::nullopt)
    {
        PasteRequest request = requestFor(text, clip);
        request.restorePreviousClipboard = true;
        return request;
    }
    std::string lastWritten() const { return textOf(pasteboard->writes().back().payload); }
};

TEST_F(PasteRestoreTest, TheClipboardComesBackHalfASecondLaterUnlessSomethingReplacedIt)
{
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        std::string clipboard; // what the last write left, half a second after the paste
        std::size_t writes; // by the service, in all
        bool changedLine;
    };
    const std::vector<Case> cases{
        {"nothing happens", [] {}, "before", 2, false},
        {"another application copies", [this] { pasteboard->copy(textPayload("copied").items); }, "pasted", 1, true},
        {"the panel copies a clip", [this] { run(paster().copyToClipboard(textPayload("copied"), std::nullopt)); }, "copied", 2, false},
        {"a paste that restores nothing", [this] { perform(requestFor("second")); }, "second", 2, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        pasteboard->copy(textPayload("before").items);
        const std::size_t writesBefore = writeCount();
        const std::size_t linesBefore = logged().size();
        const ClipID clip = storedClip("pasted");

        EXPECT_EQ(perform(restoringRequest("pasted", clip)), PasteOutcome::pasted());
        testCase.meanwhile();
        advance(Duration::milliseconds(500));
        EXPECT_EQ(writeCount() - writesBefore, testCase.writes);
        EXPECT_EQ(lastWritten(), testCase.clipboard);
        const std::vector<std::string> lines = logged();
        EXPECT_EQ(std::count(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                             "Clipboard changed after the paste; not restoring"),
                  testCase.changedLine ? 1 : 0);
        EXPECT_EQ(lastEvent(clip).kind, ClipEvent::Kind::pasted) << "a restore records no use";
    }
    // The restore is the program's own write, of no clip.
    EXPECT_EQ(pasteboard->writes()[1].marker, OwnWriteMarker::standard);
}

// A loaded desktop can take longer than the half second to handle the paste keystroke; the
// clipboard put back first would be what the target pastes.
TEST_F(PasteRestoreTest, TheClipboardComesBackOnlyOnceTheTargetHasReadThePasteOrFiveSecondsHavePassed)
{
    pasteboard->setWriteTaken(false);
    EXPECT_EQ(perform(restoringRequest("read late")), PasteOutcome::pasted());
    advance(Duration::milliseconds(500));
    EXPECT_EQ(lastWritten(), "read late") << "the target has not read the paste yet";
    advance(Duration::seconds(1));
    EXPECT_EQ(lastWritten(), "read late");
    pasteboard->setWriteTaken(true);
    advance(SelectionRestore::targetReadPoll);
    EXPECT_EQ(lastWritten(), "before");

    pasteboard->setWriteTaken(false);
    EXPECT_EQ(perform(restoringRequest("never read")), PasteOutcome::pasted());
    advance(SelectionRestore::targetReadLimit - SelectionRestore::targetReadPoll);
    EXPECT_EQ(lastWritten(), "never read");
    advance(SelectionRestore::targetReadPoll);
    EXPECT_EQ(lastWritten(), "before") << "a target that never reads does not keep the user's clipboard away";
}

TEST_F(PasteRestoreTest, ARestoredWriteIsTheProgramsOwnOfNoClip)
{
    const ClipID clip = storedClip("pasted");
    perform(restoringRequest("pasted", clip));
    advance(Duration::milliseconds(500));
    ASSERT_EQ(lastWritten(), "before");
    EXPECT_EQ(ownWrites->matches(pasteboard->currentChangeCount()), OwnWrite{std::nullopt});
}

TEST_F(PasteRestoreTest, ASecondPasteKeepsTheClipboardFromBeforeTheFirstWithoutReadingAgain)
{
    perform(restoringRequest("first"));
    advance(Duration::milliseconds(200));
    // Whatever the access state now: the saved clipboard is reused, not read.
    pasteboard->setAccessState(PasteboardAccessState::denied);
    perform(restoringRequest("second"));
    EXPECT_EQ(pasteboard->readPolicies().size(), 1u);

    advance(Duration::milliseconds(499));
    EXPECT_EQ(lastWritten(), "second") << "the first restore never runs";
    advance(Duration::milliseconds(1));
    EXPECT_EQ(lastWritten(), "before");
    EXPECT_EQ(writeCount(), 3u);
}

TEST_F(PasteRestoreTest, OnlyAClipboardReadWholeIsSaved)
{
    struct Case {
        const char* name;
        PasteboardAccessState access;
        std::vector<std::string> unreadDeclared;
        std::optional<PasteboardError> readError;
        std::size_t reads;
        bool restored;
    };
    const std::vector<Case> cases{
        {"read whole", PasteboardAccessState::allowed, {}, std::nullopt, 1, true},
        {"an older text target beside the text", PasteboardAccessState::allowed, {"STRING", "TEXT"}, std::nullopt, 1, true},
        {"a type left unread", PasteboardAccessState::allowed, {"public.rtf"}, std::nullopt, 1, false},
        {"an older text target without the text", PasteboardAccessState::allowed, {"COMPOUND_TEXT"}, std::nullopt, 1, false},
        {"access to be asked", PasteboardAccessState::ask, {}, std::nullopt, 0, false},
        {"a read displaced twice", PasteboardAccessState::allowed, {}, PasteboardError::superseded(), 2, false},
        {"a change during the read", PasteboardAccessState::allowed, {}, PasteboardError::changedDuringRead(), 1, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const bool withoutText = testCase.unreadDeclared == std::vector<std::string>{"COMPOUND_TEXT"};
        pasteboard->copy(withoutText ? std::vector<PasteboardItemSnapshot>{{{{"public.html", testing::bytes("<b>")}}}}
                                     : textPayload("before").items);
        pasteboard->setAccessState(testCase.access);
        pasteboard->setUnreadDeclaredTypes(testCase.unreadDeclared);
        pasteboard->setReadError(testCase.readError);
        const std::size_t readsBefore = pasteboard->readPolicies().size();
        const std::size_t writesBefore = writeCount();

        EXPECT_EQ(perform(restoringRequest("pasted")), PasteOutcome::pasted()) << "the paste happens either way";
        advance(Duration::milliseconds(500));
        EXPECT_EQ(pasteboard->readPolicies().size() - readsBefore, testCase.reads);
        EXPECT_EQ(writeCount() - writesBefore, testCase.restored ? 2u : 1u);
    }
    EXPECT_EQ(pasteboard->readPolicies().front(), SelectionRestore::savePolicy);
    EXPECT_EQ(SelectionRestore::savePolicy, (ReadPolicy{64 << 20, 256 << 20, {}, Duration::milliseconds(250)}));
}

TEST_F(PasteRestoreTest, AFailedRestoreIsLoggedAndNotRetried)
{
    perform(restoringRequest("pasted"));
    pasteboard->setRefusesWrites(true);
    advance(Duration::milliseconds(500));
    pasteboard->setRefusesWrites(false);
    advance(Duration::seconds(5));
    EXPECT_EQ(writeCount(), 1u);
    EXPECT_EQ(logged(), (std::vector<std::string>{"Pasted", "Pasteboard write failed", "Restoring the previous clipboard failed"}));
}

TEST_F(PasteRestoreTest, AnEmptyPayloadLeavesThePendingRestoreAlone)
{
    perform(restoringRequest("pasted"));
    PasteRequest empty = requestFor("");
    empty.payload.items.clear();
    Started<PasteOutcome> paste = start(paster().perform(empty));
    Started<void> copy = start(paster().copyToClipboard({}, std::nullopt));
    driveUntil([&] { return paste.isDone() && copy.isDone(); });
    EXPECT_EQ(paste.pasteError(), PasteError::Case::payloadUnavailable);
    EXPECT_EQ(copy.pasteError(), PasteError::Case::payloadUnavailable);
    advance(Duration::milliseconds(500));
    EXPECT_EQ(lastWritten(), "before");
}

TEST_F(PasteRestoreTest, AClipDeletedBeforeItsPasteStillPastesAndRestores)
{
    const ClipID clip = storedClip("deleted");
    syncWait(clips->delete_(std::vector<ClipID>{clip}));
    EXPECT_EQ(perform(restoringRequest("deleted", clip)), PasteOutcome::pasted());
    EXPECT_EQ(lastWritten(), "deleted");
    advance(Duration::milliseconds(500));
    EXPECT_EQ(lastWritten(), "before");
    const std::vector<std::string> lines = logged();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "The clip no longer exists; its use is not recorded"), 1);
}

} // namespace
} // namespace tavlo
