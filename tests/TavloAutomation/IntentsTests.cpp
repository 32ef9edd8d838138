// The Shortcuts-style actions over a real library: each records its access before it checks a
// value, refuses while locked only where its access needs unlocking, and fails only with
// automation errors.
#include "AutomationLibrary.h"

#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/AutomationHostRegistry.h"
#include "TavloAutomation/ClipIntents.h"
#include "TavloAutomation/HistoryIntents.h"
#include "TavloAutomation/PasteIntents.h"
#include "TavloAutomation/PinboardIntents.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::failureOf;

using C = AutomationCommand;

// The program the bus names as the caller of every action here.
const AutomationCaller script{4242, "/usr/bin/python3"};

// Handed to the clip, history and paste front ends as a function, which they need when they have
// to ask the user about a sensitive clip; the pinboard front end takes none.
std::optional<AutomationCaller> scriptCalls()
{
    return script;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own library, ledger
// and host, and the ledger lists below can be compared whole.
class IntentsTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and the four front
    // ends below take the host out of it.
    testing::AutomationLibrary library;
    PinboardIntents pinboards{library.host};
    ClipIntents clips{library.host, scriptCalls};
    HistoryIntents history{library.host, scriptCalls};
    PasteIntents paste{library.host, scriptCalls};
};

TEST_F(IntentsTest, PinboardActionsRecordFirstAndChangeNothingOnFailure)
{
    const ClipID one = library.addText("one");
    const ClipID two = library.addText("two");
    const ClipID gone = library.addText("gone");
    // Leaves an identifier that once named a real clip, which the addition below has to report as
    // not found.
    syncWait(library.repository->delete_({gone}));
    const Pinboard work = library.addPinboard("Work", 1);
    // A pinboard with a rule refuses both additions and clearing as an invalid argument, as the
    // two checks on it below show.
    const Pinboard smart = library.addPinboard("Café", 2, SmartRule::kind(ContentKind::text));

    library.host->setLocked(true);
    EXPECT_EQ(failureOf(pinboards.addToPinboard({one, two}, work.id)), AutomationError::Case::locked);
    // The empty list is an invalid value too, yet the answer is locked: the lock is checked before
    // the list. The same call after unlocking gives invalidArgument.
    EXPECT_EQ(failureOf(pinboards.addToPinboard({}, work.id)), AutomationError::Case::locked);
    // The text comes with the call and no clip is read, so a transform runs even while the library
    // is locked.
    EXPECT_EQ(syncWait(pinboards.applyTransform(" x ", "text.trim")), "x");
    library.host->setLocked(false);

    EXPECT_EQ(failureOf(pinboards.addToPinboard({}, work.id)), AutomationError::Case::invalidArgument);
    // One missing clip fails the whole addition. Clip one stands before the missing one in the
    // list and still must not be added, which the clearing that returns 0 confirms.
    EXPECT_EQ(failureOf(pinboards.addToPinboard({one, gone, two}, work.id)), AutomationError::Case::notFound);
    EXPECT_EQ(failureOf(pinboards.addToPinboard({one}, smart.id)), AutomationError::Case::invalidArgument);
    EXPECT_EQ(failureOf(pinboards.clearPinboard(smart.id)), AutomationError::Case::invalidArgument);
    // Nothing of the failed additions reached the pinboard.
    EXPECT_EQ(syncWait(pinboards.clearPinboard(work.id)), 0);
    syncWait(pinboards.addToPinboard({one, two}, work.id));
    // Clearing answers how many clips it took off the pinboard, and the clips themselves stay in
    // the library.
    EXPECT_EQ(syncWait(pinboards.clearPinboard(work.id)), 2);
    EXPECT_TRUE(library.isLive(one));

    // Ten calls give ten entries, refused ones included. The count is the number of identifiers
    // asked for, not added: the failed addition of one, gone and two stands as count:3.
    EXPECT_EQ(library.ledgerDetails(),
              (std::vector<std::string>{"shortcuts:addToPinboard count:2", "shortcuts:addToPinboard count:0", "shortcuts:applyTransform",
                                        "shortcuts:addToPinboard count:0", "shortcuts:addToPinboard count:3",
                                        "shortcuts:addToPinboard count:1", "shortcuts:clearPinboard", "shortcuts:clearPinboard",
                                        "shortcuts:addToPinboard count:2", "shortcuts:clearPinboard"}));
}

TEST_F(IntentsTest, TransformsRunInChainOrderOnlyWhenEveryStepExists)
{
    const TransformChain chain{TransformChainID(testing::numberedUUID(1)), "Shout", {{"text.trim"}, {"case.upper"}}};
    // The first step exists and the second does not. Applying this chain has to fail as notFound
    // instead of returning the half-done "HI".
    const TransformChain broken{TransformChainID(testing::numberedUUID(2)), "Broken", {{"case.upper"}, {"no.such"}}};
    syncWait(library.profiles->saveChain(chain));
    syncWait(library.profiles->saveChain(broken));
    const std::string chainID = "chain:" + chain.id.uuid().uuidString();

    // Trimming turns "  hi  " into "hi" and the second step makes it "HI", so both steps must have
    // run, each on the result of the one before.
    EXPECT_EQ(syncWait(pinboards.applyTransform("  hi  ", chainID)), "HI");
    EXPECT_EQ(failureOf(pinboards.applyTransform("hi", "chain:" + broken.id.uuid().uuidString())), AutomationError::Case::notFound);
    EXPECT_EQ(failureOf(pinboards.applyTransform("hi", "chain:" + testing::numberedUUID(3).uuidString())), AutomationError::Case::notFound);
    // Here the transform exists but cannot handle its input, so the case is invalidArgument, where
    // an unknown step or chain gives notFound.
    EXPECT_EQ(failureOf(pinboards.applyTransform("not json", "json.prettify")), AutomationError::Case::invalidArgument);

    // Without a search text everything is listed, with the built-in transforms ahead of the saved
    // chains.
    const std::vector<TransformEntity> found = syncWait(pinboards.findTransforms(std::nullopt));
    EXPECT_FALSE(found.front().isChain);
    EXPECT_TRUE(found.back().isChain);
    library.addPinboard("Work", 1);
    library.addPinboard("Café", 2, SmartRule::kind(ContentKind::text));
    EXPECT_EQ(syncWait(pinboards.findPinboards(std::nullopt)).size(), 2u);
    // The search ignores case and accents, so "cafe" finds "Café". A search without a match
    // answers an empty list, not a failure.
    EXPECT_EQ(syncWait(pinboards.findPinboards("cafe")).front().name, "Café");
    EXPECT_TRUE(syncWait(pinboards.findPinboards("nothing")).empty());
}

TEST_F(IntentsTest, ClipActionsCopyCreateAndRefuseEmptyTexts)
{
    const ClipID secret = library.addText("secret", Sensitivity::sensitive);
    const ClipID gone = library.addText("gone");
    syncWait(library.repository->delete_({gone}));

    // Only a text of no characters is refused. Texts of spaces are accepted further down, so
    // nothing may trim a text before this check.
    EXPECT_EQ(failureOf(clips.copyText("")), AutomationError::Case::invalidArgument);
    EXPECT_EQ(failureOf(clips.createClip("")), AutomationError::Case::invalidArgument);
    EXPECT_EQ(failureOf(clips.copyClip(gone)), AutomationError::Case::notFound);
    // The clipboard would hand a sensitive clip's text to anyone: only the user's yes copies it.
    EXPECT_EQ(failureOf(clips.copyClip(secret)), AutomationError::Case::sensitiveClip);
    // Exactly one question was asked: the deleted clip was refused as notFound without troubling
    // the user.
    EXPECT_EQ(library.host->takeAskedAbout(), std::vector<AutomationCaller>{script});
    EXPECT_TRUE(library.host->pasteService().copies().empty());
    syncWait(clips.copyText(" "));
    syncWait(clips.createClip("   "));
    library.host->setAllowsSensitiveText(true);
    syncWait(clips.copyClip(secret));
    // Both copies arrive in call order. A bare text becomes a text payload, while a clip is copied
    // as its full stored snapshot.
    EXPECT_EQ(library.host->pasteService().copies(),
              (std::vector{AutomationActions::textPayload(" "), syncWait(library.repository->snapshot(secret))}));
    // Creating a clip goes to the host as a command and copying goes to the paste service, so the
    // one accepted creation is the only command, its spaces intact.
    EXPECT_EQ(library.host->takeCommands(), (std::vector<C>{C{C::CreateClip{"   "}}}));

    library.host->setLocked(true);
    // The user's yes from above does not open the lock. Copying a given text reads nothing from
    // the library and so still works.
    EXPECT_EQ(failureOf(clips.copyClip(secret)), AutomationError::Case::locked);
    syncWait(clips.copyText("still"));
    // A failure of the host while it runs the command reaches the caller with its own error case.
    library.host->setCommandFailure(AutomationError::failed());
    EXPECT_EQ(failureOf(clips.createClip("x")), AutomationError::Case::failed);
    EXPECT_EQ(library.ledgerDetails(),
              (std::vector<std::string>{"shortcuts:copyText", "shortcuts:createClip count:1", "shortcuts:copyClip count:1",
                                        "shortcuts:copyClip count:1", "shortcuts:copyText", "shortcuts:createClip count:1",
                                        "shortcuts:copyClip count:1", "shortcuts:copyClip count:1", "shortcuts:copyText",
                                        "shortcuts:createClip count:1"}));
}

TEST_F(IntentsTest, HistoryActionsCountOnlyWhatTheSwitchAllows)
{
    // An empty history is a valid answer for a list, but a request for one clip by its position
    // has nothing to return and fails.
    EXPECT_TRUE(syncWait(history.getRecentClips(10, false)).empty());
    EXPECT_EQ(failureOf(history.getClipByIndex(1, false)), AutomationError::Case::notFound);
    const ClipID older = library.addText("older");
    const ClipID newer = library.addText("newer");
    const ClipID code = library.addText("123456", Sensitivity::oneTimeCode);

    // Positions start at 1 with the newest clip. The one-time code is newer still, but with the
    // switch off it is passed over and position 1 is "newer".
    const ClipEntity first = syncWait(history.getClipByIndex(1, false));
    EXPECT_EQ(first.id, newer.uuid());
    EXPECT_EQ(first.text, "newer");
    EXPECT_TRUE(library.host->takeAskedAbout().empty()) << "no sensitive clip, no question";
    // With the switch on, a sensitive clip counts; its text comes only with the user's yes.
    const ClipEntity refused = syncWait(history.getClipByIndex(1, true));
    // A refusal does not fail the request, unlike copying or pasting: the clip comes back marked
    // as sensitive, with no text.
    EXPECT_EQ(refused.id, code.uuid());
    EXPECT_EQ(refused.text, std::nullopt);
    EXPECT_TRUE(refused.isSensitive);
    library.host->setAllowsSensitiveText(true);
    const ClipEntity newest = syncWait(history.getClipByIndex(1, true));
    EXPECT_EQ(newest.text, "123456");
    // The list mixes sensitive and plain clips, newest first, and the user's yes fills in the
    // code's text.
    const std::vector<ClipEntity> recent = syncWait(history.getRecentClips(10, true));
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent.front().text, "123456");
    EXPECT_EQ(recent.back().text, "older");
    // The three questions belong to the refused lookup, the allowed lookup and the list; the
    // lookup with the switch off added none.
    EXPECT_EQ(library.host->takeAskedAbout(), (std::vector<AutomationCaller>{script, script, script})) << "once per request";
    // A front end that cannot name its caller never hands out sensitive text, and asks no one.
    library.host->setAllowsSensitiveText(true);
    library.host->takeAskedAbout();
    // Built without the caller function, so even a standing yes from the user must not release the
    // text.
    EXPECT_EQ(syncWait(HistoryIntents(library.host).getClipByIndex(1, true)).text, std::nullopt);
    EXPECT_TRUE(library.host->takeAskedAbout().empty());
    library.host->setAllowsSensitiveText(false);
    // With the switch off only two clips count: position 2 is "older", and position 3 is a
    // permitted value that no clip fills, hence notFound.
    EXPECT_EQ(syncWait(history.getClipByIndex(2, false)).id, older.uuid());
    EXPECT_EQ(failureOf(history.getClipByIndex(3, false)), AutomationError::Case::notFound);
    // These positions are refused as values, whatever the history holds.
    for (std::int64_t index : {0, 1001})
        EXPECT_EQ(failureOf(history.getClipByIndex(index, false)), AutomationError::Case::invalidArgument) << index;
    // Lists and searches share the same bounds: 0 and 201 are refused, while 200 passes just below
    // and returns the two clips there are.
    for (std::int64_t count : {0, 201}) {
        EXPECT_EQ(failureOf(history.getRecentClips(count, false)), AutomationError::Case::invalidArgument) << count;
        EXPECT_EQ(failureOf(history.searchClips("x", count, false)), AutomationError::Case::invalidArgument) << count;
    }
    EXPECT_EQ(syncWait(history.getRecentClips(200, false)).size(), 2u);
    const std::vector<ClipEntity> found = syncWait(history.searchClips("newer", 20, false));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().text, "newer");
    // A search text with a line break is refused as a value and not searched for.
    EXPECT_EQ(failureOf(history.searchClips("a\nb", 20, false)), AutomationError::Case::invalidArgument);

    library.host->setLocked(true);
    // Empties the log of reads made so far, so that the check after the locked request sees only
    // what that request did. It must find no read at all.
    library.clips->takeRecentReads();
    EXPECT_EQ(failureOf(history.getRecentClips(5, false)), AutomationError::Case::locked);
    EXPECT_TRUE(library.clips->takeRecentReads().empty());
    // The refused request is still in the ledger with the count it asked for.
    EXPECT_EQ(library.ledgerDetails().back(), "shortcuts:getClips count:5");
}

TEST_F(IntentsTest, PasteActionsRunTheirCommandsAndPasteSensitiveClipsTheUserAllows)
{
    const ClipID secret = library.addText("  secret  ", Sensitivity::sensitive);
    const TransformChain chain{TransformChainID(testing::numberedUUID(1)), "Trim", {{"text.trim"}}};
    syncWait(library.profiles->saveChain(chain));

    // Without the user's yes the paste fails outright, and no request reaches the paste service.
    EXPECT_EQ(failureOf(paste.pasteClip(secret, std::nullopt, {})), AutomationError::Case::sensitiveClip);
    EXPECT_TRUE(library.host->pasteService().requests().empty());
    library.host->setAllowsSensitiveText(true);
    // Chains and single transforms can be mixed and run in the given order: "  secret  " is
    // trimmed to "secret" by the chain and then becomes "SECRET".
    syncWait(paste.pasteClip(secret, std::nullopt, {"chain:" + chain.id.uuid().uuidString(), "case.upper"}));
    const std::vector<PasteRequest> requests = library.host->pasteService().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(AutomationActions::plainText(requests.front().payload), "SECRET");
    // No shape was given, so the request carries the original one.
    EXPECT_EQ(requests.front().shape, PasteShape::original);
    // The transforms are resolved before anything is pasted, so an unknown chain leaves the number
    // of paste requests at 1.
    EXPECT_EQ(failureOf(paste.pasteClip(secret, PasteShape::plainText, {"chain:" + testing::numberedUUID(9).uuidString()})),
              AutomationError::Case::notFound);
    EXPECT_EQ(library.host->pasteService().requests().size(), 1u);

    // Both values lie just outside the accepted range: 1440 passes below, and a pause without
    // minutes is allowed as well.
    for (std::int64_t minutes : {0, 1441})
        EXPECT_EQ(failureOf(paste.pauseCapture(minutes)), AutomationError::Case::invalidArgument) << minutes;
    library.host->setLocked(true);
    // Pasting a stored clip needs the library unlocked. Pausing, resuming, the queue and pasting
    // the clipboard do not, as the calls after it show.
    EXPECT_EQ(failureOf(paste.pasteClip(secret, std::nullopt, {})), AutomationError::Case::locked);
    syncWait(paste.pauseCapture(std::nullopt));
    syncWait(paste.pauseCapture(1440));
    syncWait(paste.resumeCapture());
    syncWait(paste.startQueue());
    syncWait(paste.stopQueue());
    syncWait(paste.pasteClipboard());
    // Stopping the queue arrives as ClearQueue. The refused pauses sent no command, and pasting a
    // clip goes through the paste service, so neither appears here.
    EXPECT_EQ(library.host->takeCommands(),
              (std::vector<C>{C{C::Pause{std::nullopt}}, C{C::Pause{1440}}, C{C::Resume{}}, C{C::StartQueue{}}, C{C::ClearQueue{}},
                              C{C::PasteClipboard{}}}));
    const std::vector<std::string> details = library.ledgerDetails();
    // Compares the last seven entries only: the paste refused by the lock, then the six commands.
    // Pauses are recorded without their minutes.
    EXPECT_EQ(std::vector<std::string>(details.end() - 7, details.end()),
              (std::vector<std::string>{"shortcuts:paste count:1", "shortcuts:pause", "shortcuts:pause", "shortcuts:resume",
                                        "shortcuts:startQueue", "shortcuts:clearQueue", "shortcuts:pasteClipboard"}));
}

// The application owns its host: once it lets the host go, the registry neither finds it nor keeps
// it (and the library its services hold) open until the process ends.
TEST(AutomationHostRegistry, ActionsFindTheHostOnlyWhileTheApplicationHoldsIt)
{
    // The inner catch checks the error case and rethrows, because EXPECT_THROW only sees an
    // exception that leaves its block.
    const auto expectNoHost = [] {
        EXPECT_THROW(
            {
                try {
                    AutomationHostRegistry::host();
                } catch (const AutomationError& error) {
                    EXPECT_EQ(error.errorCase(), AutomationError::Case::failed);
                    throw;
                }
            },
            AutomationError);
    };
    // Holds only if no earlier test in this process has left a registered host alive.
    expectNoHost();
    // Watches the host without owning it, so this test cannot be what keeps it alive.
    std::weak_ptr<AutomationHost> released;
    {
        // The inner scope ends the library's life, and with it the last owner the host should
        // have.
        testing::AutomationLibrary library;
        AutomationHostRegistry::registerHost(library.host);
        EXPECT_EQ(AutomationHostRegistry::host(), library.host);
        released = library.host;
    }
    // Would fail if the registry kept an owning pointer to the host.
    EXPECT_TRUE(released.expired());
    expectNoHost();
}

} // namespace
} // namespace tavlo
