// The facade the front ends share, on a real library: the growing window of recent clips, the
// bounds of a search, pasting with shapes and steps and every way it refuses, taking a clip off
// the history, the transform choices, and filling and clearing pinboards.
#include "AutomationLibrary.h"

#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/AutomationError.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::bytes;

class AutomationActionsTest : public ::testing::Test {
protected:
    // Runs the task to its end and returns the case of the AutomationError it threw. A task that
    // succeeds is recorded as a failure before the fallback value is returned, so even a test
    // expecting "failed" cannot pass by accident. Other exceptions are not caught and fail the
    // test themselves.
    template <typename T> AutomationError::Case failureOf(Task<T> task)
    {
        try {
            syncWait(std::move(task));
        } catch (const AutomationError& error) {
            return error.errorCase();
        }
        ADD_FAILURE() << "no automation error";
        return AutomationError::Case::failed;
    }

    // Keeps the order of the summaries, so comparing the texts also checks the sorting.
    std::vector<std::string> previews(const std::vector<ClipSummary>& summaries)
    {
        std::vector<std::string> texts;
        for (const ClipSummary& summary : summaries)
            texts.push_back(summary.previewText);
        return texts;
    }

    // Must stay above "actions": members are initialised in the order they are declared, and
    // "actions" is built from library.host.
    testing::AutomationLibrary library;
    AutomationActions actions{library.host};
};

TEST_F(AutomationActionsTest, RecentClipsWidenTheirWindowOnlyWhileTooFewPass)
{
    // 500 clips, oldest first; the newest 50 hold 5 that pass, the newest 200 hold 12.
    std::vector<std::string> passing;
    for (int age = 499; age >= 0; --age) {
        // Ages 0, 10, 20, 30 and 40 give the first 5, and 60, 80 and so on up to 180 give 7 more,
        // 12 in all. Nothing older than that passes.
        const bool passes = (age < 50 && age % 10 == 0) || (age >= 50 && age < 200 && age % 20 == 0);
        const std::string text = (passes ? "pass " : "skip ") + std::to_string(age);
        library.addText(text, Sensitivity::none, 499 - age);
        // Clips are added oldest first but expected newest first, so each match goes to the front.
        if (passes)
            passing.insert(passing.begin(), text);
    }
    ASSERT_EQ(passing.size(), 12u);
    auto passes = [](const ClipSummary& summary) { return summary.previewText.starts_with("pass"); };

    // Asking for nothing answers at once, without reading the history.
    EXPECT_TRUE(syncWait(actions.recentClips(0, passes)).empty());
    EXPECT_EQ(library.clips->takeRecentReads(), std::vector<std::int64_t>{});

    // The window of 50 yields 5 clips, too few for 10; the window of 200 yields 12, so reading
    // stops there and the surplus 2 are cut off.
    EXPECT_EQ(previews(syncWait(actions.recentClips(10, passes))), std::vector(passing.begin(), passing.begin() + 10));
    EXPECT_EQ(library.clips->takeRecentReads(), (std::vector<std::int64_t>{50, 200}));

    // A window the history cannot fill ends the search; a large count starts at its own size.
    EXPECT_EQ(syncWait(actions.recentClips(20, passes)).size(), 12u);
    // Each window is four times the one before. With 500 clips the window of 800 comes back short,
    // which proves there is nothing more to read, and the 12 found are returned although 20 were
    // wanted.
    EXPECT_EQ(library.clips->takeRecentReads(), (std::vector<std::int64_t>{50, 200, 800}));
    // 120 is more than the usual first window of 50, so the first read already asks for 120. No
    // clip here is sensitive, so all of them pass and no second read follows.
    EXPECT_EQ(syncWait(actions.recentClips(120, AutomationActions::excludesSensitive)).size(), 120u);
    EXPECT_EQ(library.clips->takeRecentReads(), std::vector<std::int64_t>{120});
}

TEST_F(AutomationActionsTest, SearchesAreBoundedAndLeaveSensitiveClipsOutUnlessAsked)
{
    library.addText("invoice one");
    library.addText("invoice secret", Sensitivity::sensitive, 1);
    struct Case {
        std::string text;
        std::int64_t count;
        bool refused;
    };
    // The cases sit on both sides of each bound: 1,000 characters pass and 1,001 don't, and a
    // count must lie from 1 to 200. The accented text has 1,001 code points in 1,002 bytes and
    // still passes, so neither of those is what is counted. A tab is allowed in the text; a line
    // feed or carriage return is not.
    const Case cases[] = {
        {std::string(1000, 'a'), 10, false},
        {std::string(1001, 'a'), 10, true},
        {std::string(999, 'a') + "e\xCC\x81", 10, false}, // an accent joins its letter: 1,000 characters
        {"", 1, false},
        {"invoice", 0, true},
        {"invoice", 201, true},
        {"invoice", 200, false},
        {"tab\tseparated", 10, false},
        {"line\nfeed", 10, true},
        {"carriage\rreturn", 10, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text.substr(0, 20) + " " + std::to_string(testCase.count));
        if (testCase.refused)
            EXPECT_EQ(failureOf(actions.searchClips(testCase.text, testCase.count, false)), AutomationError::Case::invalidArgument);
        else
            EXPECT_NO_THROW(syncWait(actions.searchClips(testCase.text, testCase.count, false)));
    }
    // An empty text matches all clips, so only the flag decides whether the sensitive one is
    // listed.
    EXPECT_EQ(previews(syncWait(actions.searchClips("", 10, false))), std::vector<std::string>{"invoice one"});
    EXPECT_EQ(syncWait(actions.searchClips("", 10, true)).size(), 2u);
}

TEST_F(AutomationActionsTest, PastingSendsTheStoredFormatsOrTheShapedOrTransformedText)
{
    const ClipID clip = library.addText("hello");
    // Taken before pasting, as the reference for a paste that must send the stored formats
    // unchanged.
    const PasteboardPayload stored = syncWait(library.repository->snapshot(clip));

    syncWait(actions.pasteClip(clip, std::nullopt, {}, false));
    syncWait(actions.pasteClip(clip, std::nullopt, {{"case.upper"}}, false));
    syncWait(actions.pasteClip(clip, PasteShape::quote, {}, false));
    const std::vector<PasteRequest> requests = library.host->pasteService().requests();
    // Checked with ASSERT because the lines below index the three requests.
    ASSERT_EQ(requests.size(), 3u);

    EXPECT_EQ(requests[0].payload, stored);
    EXPECT_EQ(requests[0].clip, clip);
    EXPECT_EQ(requests[0].kind, ContentKind::text);
    // Naming no shape arrives at the paste service as the original shape, not as an absent one.
    EXPECT_EQ(requests[0].shape, PasteShape::original);
    EXPECT_EQ(requests[0].target, std::nullopt);
    EXPECT_EQ(requests[0].mode, PasteRequest::Mode::direct);
    EXPECT_FALSE(requests[0].restorePreviousClipboard);
    EXPECT_TRUE(requests[0].remembersShape);
    EXPECT_FALSE(requests[0].pastesDuringSecureInput);

    // Steps replace the stored formats: the request carries the transformed text as a plain text
    // payload.
    EXPECT_EQ(requests[1].payload, AutomationActions::textPayload("HELLO"));
    EXPECT_EQ(requests[2].shape, PasteShape::quote);
    // The shape has already been applied to the payload when the request is made, so the quote
    // mark is part of the text.
    EXPECT_EQ(AutomationActions::plainText(requests[2].payload), "> hello");
}

TEST_F(AutomationActionsTest, PastingRefusesBeforeAnythingIsPasted)
{
    // The space and the exclamation mark are outside the Base64 alphabet, which makes
    // decode.base64 fail on this clip.
    const ClipID text = library.addText("not base64!");
    const ClipID concealed = library.addText("hunter2", Sensitivity::concealed, 1);
    const ClipID image = library.addItems({PasteboardItemSnapshot{{{"public.png", bytes("\x89PNG")}}}}, ContentKind::image);
    struct Case {
        const char* name;
        ClipID clip;
        std::vector<TransformID> steps;
        bool allowSensitive;
        AutomationError::Case error;
    };
    // The unknown step follows a valid one, so a list is refused as a whole even when its
    // beginning could run. Unknown clips and unknown steps share notFound, while a step that
    // exists but cannot handle the text is an invalid argument.
    const Case cases[] = {
        {"unknown clip", testing::clip(99), {}, false, AutomationError::Case::notFound},
        {"unknown step", text, {{"case.upper"}, {"no.such"}}, false, AutomationError::Case::notFound},
        {"failing step", text, {{"decode.base64"}}, false, AutomationError::Case::invalidArgument},
        {"steps without text", image, {{"case.upper"}}, false, AutomationError::Case::noText},
        {"sensitive", concealed, {}, false, AutomationError::Case::sensitiveClip},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(failureOf(actions.pasteClip(testCase.clip, std::nullopt, testCase.steps, testCase.allowSensitive)), testCase.error);
    }
    // Holds for all the refusals above together: none of them reached the paste service.
    EXPECT_TRUE(library.host->pasteService().requests().empty());

    // Allowed, a sensitive clip pastes; a copy for want of permission is reported, other copies are not.
    syncWait(actions.pasteClip(concealed, std::nullopt, {}, true));
    // The outcome stays set for later pastes until it is replaced, so each check below sets its
    // own.
    library.host->pasteService().setOutcome(PasteOutcome::copiedOnly(CopyOnlyReason::accessibilityNotGranted));
    EXPECT_EQ(failureOf(actions.pasteClip(text, std::nullopt, {}, false)), AutomationError::Case::permissionRequired);
    for (CopyOnlyReason reason : {CopyOnlyReason::userPreference, CopyOnlyReason::secureInputActive, CopyOnlyReason::targetUnavailable,
                                  CopyOnlyReason::explicitCopy}) {
        library.host->pasteService().setOutcome(PasteOutcome::copiedOnly(reason));
        EXPECT_NO_THROW(syncWait(actions.pasteClip(text, std::nullopt, {}, false)));
    }
    // One allowed paste, one without permission and four with other reasons make 6. The paste that
    // ended in permissionRequired counts too, since that error is raised after the service was
    // asked.
    EXPECT_EQ(library.host->pasteService().requests().size(), 6u);
}

TEST_F(AutomationActionsTest, PayloadTextAndClipboardCopies)
{
    // The first item also offers HTML, but its plain text is the one used. The second ends in a
    // byte that is not valid UTF-8, which becomes the replacement character U+FFFD. The items are
    // joined with a line feed.
    const PasteboardPayload twoTexts{{PasteboardItemSnapshot{{{"public.html", bytes("<b>a</b>")}, {"public.utf8-plain-text", bytes("a")}}},
                                      PasteboardItemSnapshot{{{"public.utf8-plain-text", bytes("b\xff")}}}}};
    EXPECT_EQ(AutomationActions::plainText(twoTexts), "a\nb\xEF\xBF\xBD");
    // A payload without text gives no value, which callers can tell apart from an empty text.
    EXPECT_EQ(AutomationActions::plainText(PasteboardPayload{{PasteboardItemSnapshot{{{"public.png", bytes("png")}}}}}), std::nullopt);

    // Only the empty text is refused; a single space is content and is copied.
    EXPECT_EQ(failureOf(actions.copyText("")), AutomationError::Case::invalidArgument);
    syncWait(actions.copyText(" "));
    EXPECT_EQ(failureOf(actions.copyClip(testing::clip(5))), AutomationError::Case::notFound);
    // Unlike pasteClip, copyClip has no parameter for allowing sensitive clips, and this one is
    // copied in its stored formats.
    const ClipID clip = library.addText("copied", Sensitivity::sensitive);
    syncWait(actions.copyClip(clip));
    // The two refused copies left nothing behind, so the space and the clip are the whole list, in
    // order.
    EXPECT_EQ(library.host->pasteService().copies(),
              (std::vector{AutomationActions::textPayload(" "), syncWait(library.repository->snapshot(clip))}));
}

TEST_F(AutomationActionsTest, PopTakesTheNewestPlainClipOffTheHistory)
{
    // The plain clip is the oldest of the four, so pop has to pass over a one-time code, a pinned
    // clip and one on a board to reach it.
    const ClipID plain = library.addText("plain", Sensitivity::none, 0);
    const ClipID onBoard = library.addText("on a board", Sensitivity::none, 1);
    const ClipID pinned = library.addText("pinned", Sensitivity::none, 2);
    const ClipID secret = library.addText("secret", Sensitivity::oneTimeCode, 3);
    library.pin(pinned);
    library.addToBoard({onBoard}, library.addPinboard("Board"));

    EXPECT_EQ(syncWait(actions.pop()), "plain");
    EXPECT_FALSE(library.isLive(plain));
    // With the plain clip gone, the three that remain are not candidates, and pop reports notFound
    // instead of taking one of them.
    EXPECT_EQ(failureOf(actions.pop()), AutomationError::Case::notFound);
    for (const ClipID& kept : {onBoard, pinned, secret})
        EXPECT_TRUE(library.isLive(kept));

    // A clip without text stays where it is.
    const ClipID image = library.addItems({PasteboardItemSnapshot{{{"public.png", bytes("png")}}}}, ContentKind::image);
    // The image is a candidate, but it has no text to return, so pop fails before removing it.
    EXPECT_EQ(failureOf(actions.pop()), AutomationError::Case::noText);
    EXPECT_TRUE(library.isLive(image));
}

TEST_F(AutomationActionsTest, PopLooksNoFurtherThanTheFiftyNewestCandidates)
{
    library.addText("older plain clip", Sensitivity::none, 0);
    const Pinboard board = library.addPinboard("Full");
    std::vector<ClipID> boarded;
    // Fifty newer clips, all on a board, fill the whole range that pop looks at. The plain clip is
    // the 51st, so it is not reached although it would qualify.
    for (int index = 1; index <= 50; ++index)
        boarded.push_back(library.addText("boarded " + std::to_string(index), Sensitivity::none, index));
    library.addToBoard(boarded, board);
    EXPECT_EQ(failureOf(actions.pop()), AutomationError::Case::notFound);
}

TEST_F(AutomationActionsTest, TransformChoicesListFindAndMatchExactly)
{
    const TransformChain chain{TransformChainID(testing::numberedUUID(0xBEEF)), "Tidy", {{"text.trim"}}};
    syncWait(library.profiles->saveChain(chain));
    const std::vector<TransformItem> all = syncWait(actions.transformItems());
    // Read from the host instead of written as a number, so adding a transform doesn't break the
    // test. The one item beyond the catalogue is the saved chain, listed last.
    const std::size_t catalogue = library.host->transforms().transformDescriptors().size();
    ASSERT_EQ(all.size(), catalogue + 1);
    EXPECT_EQ(all.back(), TransformItem::chain(chain));

    EXPECT_EQ(syncWait(actions.findTransforms(std::nullopt)).size(), all.size());
    EXPECT_EQ(syncWait(actions.findTransforms("")).size(), all.size());
    // The search covers identifiers as well as names: the prefix "chain:" appears in the chain's
    // identifier, not in its name "Tidy".
    EXPECT_EQ(syncWait(actions.findTransforms("chain:")), std::vector{TransformItem::chain(chain)});
    // Letter case and accents are ignored in a search, so "TÍDY" finds "Tidy".
    EXPECT_EQ(syncWait(actions.findTransforms("TÍDY")), std::vector{TransformItem::chain(chain)});
    const std::vector<TransformItem> upper = syncWait(actions.findTransforms("CASE.UPPER"));
    ASSERT_EQ(upper.size(), 1u);
    EXPECT_EQ(upper.front().id(), "case.upper");

    // Looking up a single item compares the identifier exactly, unlike the search above: the
    // chain's UUID must be in capitals, and "Case.Upper" is not "case.upper".
    EXPECT_EQ(syncWait(actions.transformItem("chain:A0000000-0000-0000-0000-00000000BEEF")), TransformItem::chain(chain));
    EXPECT_EQ(failureOf(actions.transformItem("chain:a0000000-0000-0000-0000-00000000beef")), AutomationError::Case::notFound);
    EXPECT_EQ(failureOf(actions.transformItem("Case.Upper")), AutomationError::Case::notFound);
}

TEST_F(AutomationActionsTest, PinboardsTakeClipsOnlyWhenManualAndEveryClipExists)
{
    const ClipID first = library.addText("first");
    const ClipID second = library.addText("second", Sensitivity::none, 1);
    const Pinboard manual = library.addPinboard("Manual");
    const Pinboard smart = library.addPinboard("Smart", 1, SmartRule::kind(ContentKind::text));

    // The clip doesn't exist either, so this also fixes the order of the checks: a smart pinboard
    // is refused before the clips are looked up.
    EXPECT_EQ(failureOf(actions.addToPinboard({testing::clip(42)}, smart.id)), AutomationError::Case::invalidArgument);
    // The first clip exists, yet one unknown clip refuses the whole list; the count below confirms
    // that nothing was added.
    EXPECT_EQ(failureOf(actions.addToPinboard({first, testing::clip(42)}, manual.id)), AutomationError::Case::notFound);
    EXPECT_EQ(failureOf(actions.addToPinboard({first}, PinboardID(testing::numberedUUID(77)))), AutomationError::Case::notFound);
    EXPECT_EQ(syncWait(library.search->countPinboardClips(manual.id)), 0) << "a refused list adds nothing";
    syncWait(actions.addToPinboard({}, manual.id));

    // Clearing returns how many clips were taken off, so an empty pinboard gives 0, not an error.
    EXPECT_EQ(syncWait(actions.clearPinboard(manual.id)), 0);
    syncWait(actions.addToPinboard({first, second}, manual.id));
    // A concealed clip can be put on a pinboard without any allowance, and it is counted in the 3
    // below.
    syncWait(actions.addToPinboard({library.addText("third", Sensitivity::concealed, 2)}, manual.id));
    EXPECT_EQ(syncWait(actions.clearPinboard(manual.id)), 3);
    EXPECT_EQ(syncWait(library.search->countPinboardClips(manual.id)), 0);
    EXPECT_TRUE(library.isLive(first) && library.isLive(second)) << "cleared clips stay in the history";
    EXPECT_EQ(failureOf(actions.clearPinboard(smart.id)), AutomationError::Case::invalidArgument);
}

} // namespace
} // namespace tavlo
