// The controller's Lifts over a working panel model: opening each Lift and what it starts from,
// the Edit Lift's saves (never of a cut text), closing under an overlay, pending transform
// requests, chains, the previews and their fallbacks, the preview note and the original link.
#include "MountedPanelViews.h"
#include "PanelCommandTesting.h"

#include "TavloAppCore/ProfilesModel.h"
#include "TavloDomain/TransformChain.h"
#include "TavloPanelUI/Lifts/InfoLiftBody.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftFallbacks.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Preview/PreviewNoteField.h"
#include "TestSupport/PendingTask.h"

namespace tavlo::testing {
namespace {

// The clip comes in by value, so the caller's summary stays as it was and a changed copy goes
// back. Only kind and sensitivity are replaced; with the third argument left out, the sensitivity
// becomes none even if the clip passed in had another.
ClipSummary kindOf(ClipSummary clip, ContentKind kind, Sensitivity sensitivity = Sensitivity::none)
{
    clip.kind = kind;
    clip.sensitivity = sensitivity;
    return clip;
}

// The text is 2,000 times the five characters of "word ", so it ends in a space. It has to stay
// longer than ClipSummary::previewLimit: if the listed text held all of it, a save made from the
// listed text would lose nothing and the first test would prove nothing.
std::string longText()
{
    std::string text;
    for (int word = 0; word < 2'000; ++word)
        text += "word ";
    return text; // 10,000 characters
}

// Replaces the base fixture's controller with one whose background work waits in a second
// executor. A test that expects a transform preview must therefore call settle(); running the main
// executor alone leaves that work queued.
class PanelLiftTest : public PanelCommandTest {
protected:
    // The word differences run on an executor the test drives, not on the shared pool, so none is
    // still running when the test's main executor goes.
    PanelLiftTest()
    {
        // A copy of the base platform in which the background executor alone is exchanged. The
        // platform gets its address, so the executor has to stay alive as long as the controller
        // may post to it.
        PanelPlatform withBackground = platform();
        withBackground.background = &background;
        controller = PanelController::make(app, PanelTiming::standard(clock), withBackground);
    }

    // Runs the main and background executors until neither has work.
    void settle()
    {
        // Main goes first because its tasks may queue background work, and finished background
        // work may post back to main. The loop ends when a background pass right after an idle
        // main had nothing to run. One pass of each could leave a result waiting on main.
        do {
            main.runUntilIdle();
        } while (background.runUntilIdle() > 0);
    }

    // Gives the kind of the open Lift without what it carries, such as the parts of a merge. No
    // open Lift gives nullopt, so one EXPECT_EQ covers both an expected Lift and an expected
    // absence.
    std::optional<PanelLift::Case> liftCase() const
    {
        const std::optional<PanelLift> lift = app->panel->lift.get();
        return lift ? std::optional(lift->liftCase) : std::nullopt;
    }

    std::string storedText(ClipID id)
    {
        Pending<std::optional<std::string>> read(main, panel().renderShape(id, PasteShape::original));
        main.runUntilIdle();
        return read.result().value_or("<none>");
    }

    // Changes the draft in the controller's state, as typing would, without mounting a text field.
    // No executor runs here, so a read of the whole text that was already queued is still pending
    // afterwards.
    void editDraft(std::string text)
    {
        controller->lifts().change<EditLiftState>([&](EditLiftState& edit) { edit.draft = std::move(text); });
    }
};

TEST_F(PanelLiftTest, AnEarlySaveOfALongClipStoresNothingAndALaterOneTheWholeEditedText)
{
    const std::string whole = longText();
    // The summary carries the first previewLimit characters, while the content set next holds all
    // 10,000. The Edit Lift starts from the short one and has to fetch the long one.
    openOver({summary(1, whole.substr(0, ClipSummary::previewLimit))});
    clips->setContent(clip(1), {{"public.utf8-plain-text", std::vector<std::uint8_t>(whole.begin(), whole.end())}});
    panel().focusClip(clip(1));

    controller->lifts().openEditLift();
    controller->lifts().commitEdit(false); // before the whole text is read
    main.runUntilIdle();
    EXPECT_EQ(liftCase(), PanelLift::Case::edit);
    // Had the early save gone through, the store would now hold the cut text and the read would
    // have returned that.
    EXPECT_EQ(controller->lifts().current<EditLiftState>().draft, whole) << "the early save cut the clip";

    editDraft(whole + "!");
    // With the whole text read, the same call stores the draft. Passing false leaves the Lift
    // open, as the last expectation checks.
    controller->lifts().commitEdit(false);
    main.runUntilIdle();
    EXPECT_EQ(storedText(clip(1)), whole + "!");
    // Once stored, the draft becomes the state that later edits are measured against.
    EXPECT_FALSE(controller->lifts().current<EditLiftState>().hasEdits());
    EXPECT_EQ(liftCase(), PanelLift::Case::edit);
}

TEST_F(PanelLiftTest, ALateWholeTextIsDroppedOnceTheUserTypedOrMovedOn)
{
    openOver({summary(1, "one"), summary(2, "two")});
    panel().focusClip(clip(1));
    controller->lifts().openEditLift();
    // Typed after the read was queued and before main ran, so the whole text arrives when the
    // draft is already the user's. Putting it in would wipe out "typed".
    editDraft("typed");
    main.runUntilIdle();
    EXPECT_EQ(controller->lifts().current<EditLiftState>().draft, "typed");

    // The second race: the Lift opens for clip 1 and, before its read can finish, for clip 2. Both
    // reads then complete in one run of main, and the text of clip 1 must not end up in the draft
    // for clip 2.
    panel().focusClip(clip(1));
    controller->lifts().openEditLift();
    panel().focusClip(clip(2));
    controller->lifts().openEditLift();
    main.runUntilIdle();
    EXPECT_EQ(controller->lifts().current<EditLiftState>().draft, storedText(clip(2)));
}

TEST_F(PanelLiftTest, OpeningTheEditLiftDependsOnTheClip)
{
    // An empty lift means that the Edit command opens no Lift. The linkTitle is compared just for
    // the rows that do open one: nullopt stands for a clip that is no link, an empty string for a
    // link that has no title yet.
    struct Case {
        const char* name;
        ClipSummary clip;
        std::optional<PanelLift::Case> lift;
        std::optional<std::string> linkTitle;
    };
    const std::vector<Case> cases{
        {"text", summary(1, "a"), PanelLift::Case::edit, std::nullopt},
        {"image opens its source", kindOf(summary(1, "a"), ContentKind::image), std::nullopt, std::nullopt},
        {"file opens its source", kindOf(summary(1, "a"), ContentKind::file), std::nullopt, std::nullopt},
        {"pdf opens its source", kindOf(summary(1, "a"), ContentKind::pdf), std::nullopt, std::nullopt},
        {"sensitive", kindOf(summary(1, "a"), ContentKind::text, Sensitivity::sensitive), std::nullopt, std::nullopt},
        {"concealed", kindOf(summary(1, "a"), ContentKind::text, Sensitivity::concealed), std::nullopt, std::nullopt},
        {"link without title", kindOf(summary(1, "https://a.example"), ContentKind::link), PanelLift::Case::edit, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Without this a refused Edit would look like a success: the "text" row leaves the Edit
        // Lift open, and the image row after it would still find that Lift instead of none.
        app->panel->closeLift();
        clips->add(each.clip);
        panel().setWarm({each.clip});
        panel().open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        main.runUntilIdle();
        if (!controller)
            controller = make();
        panel().focusClip(clip(1));
        perform(PanelCommand::Case::edit);
        EXPECT_EQ(liftCase(), each.lift);
        if (each.lift) {
            EXPECT_EQ(controller->lifts().current<EditLiftState>().linkTitle, each.linkTitle);
            // Holds for the untitled link too: the empty title field it starts with is no change
            // from the missing title.
            EXPECT_FALSE(controller->lifts().current<EditLiftState>().hasEdits());
        }
    }
}

TEST_F(PanelLiftTest, ThePreviewToggles)
{
    openOver(numberedClips(2));
    // The same command opens the preview and, given again, closes it; there is no separate command
    // for closing.
    perform(PanelCommand::Case::preview);
    EXPECT_EQ(liftCase(), PanelLift::Case::preview);
    perform(PanelCommand::Case::preview);
    EXPECT_EQ(liftCase(), std::nullopt);
}

TEST_F(PanelLiftTest, EscapeAsksBeforeDiscardingEditsThenCloses)
{
    openOver(numberedClips(1));
    panel().focusClip(clip(1));
    perform(PanelCommand::Case::edit);
    editDraft("changed");
    // With an unsaved draft the first Escape raises the question and leaves the Lift open. The
    // second, with the question showing, is taken as the answer and discards the draft.
    key(pressed(KeyCase::escape, noModifier));
    EXPECT_TRUE(controller->lifts().current<EditLiftState>().showsDiscardPrompt);
    EXPECT_EQ(liftCase(), PanelLift::Case::edit);
    key(pressed(KeyCase::escape, noModifier));
    EXPECT_EQ(liftCase(), std::nullopt);
    // The closed Lift's state must not keep the question; otherwise it would still be marked as
    // showing with no edit behind it.
    EXPECT_FALSE(controller->lifts().current<EditLiftState>().showsDiscardPrompt);
    EXPECT_EQ(storedText(clip(1)), "clip 1");
}

// The Edit Lift under the overlay stays as it was: forgetting its original would make what the
// user types next no edit at all, thrown away by Escape without a question.
TEST_F(PanelLiftTest, ClosingUnderAnOverlayTakesOnlyTheOverlayAndTheEditGoesOn)
{
    openOver(numberedClips(1));
    panel().focusClip(clip(1));
    perform(PanelCommand::Case::edit);
    panel().setOverlay(PanelOverlay::actions(false));
    // With an overlay over the Lift, one close takes away the overlay. It would need a second call
    // to reach the Lift.
    controller->lifts().closeLift();
    EXPECT_EQ(panel().overlay.get(), std::nullopt);
    EXPECT_EQ(liftCase(), PanelLift::Case::edit);
    EXPECT_EQ(controller->lifts().current<EditLiftState>().original, "clip 1");

    // The draft "changed" is an edit only because the original is still "clip 1". That makes this
    // Escape the check that closing the overlay left the original alone.
    editDraft("changed");
    key(pressed(KeyCase::escape, noModifier));
    EXPECT_EQ(liftCase(), PanelLift::Case::edit);
    EXPECT_TRUE(controller->lifts().current<EditLiftState>().showsDiscardPrompt) << "the edit is asked about, not lost";
}

TEST_F(PanelLiftTest, SavingALinkTrimsItAndSendsOnlyWhatChanged)
{
    openOver({kindOf(summary(1, "https://a.example"), ContentKind::link)});
    panel().focusClip(clip(1));
    perform(PanelCommand::Case::edit);
    // The Lift shows a missing title as an empty string. A save that sent it regardless would
    // replace the missing title with an empty one, which the next expectation would catch.
    controller->lifts().commitEdit(false);
    main.runUntilIdle();
    EXPECT_EQ(clips->live().front().title, std::nullopt) << "an unchanged link sends nothing";

    editDraft("https://b.example\n");
    controller->lifts().change<EditLiftState>([](EditLiftState& edit) { edit.linkTitle = "  Home "; });
    controller->lifts().commitEdit(false);
    main.runUntilIdle();
    EXPECT_EQ(controller->lifts().current<EditLiftState>().draft, "https://b.example");
    EXPECT_EQ(storedText(clip(1)), "https://b.example");
    EXPECT_EQ(clips->live().front().title, "Home");
}

TEST_F(PanelLiftTest, APendingRequestIsDroppedOverAnotherLiftAndClosesAnOverlay)
{
    openOver(numberedClips(2));
    panel().focusClip(clip(1));
    // Opens another Lift first, so the request that follows finds the place taken.
    perform(PanelCommand::Case::merge);
    panel().setTransformRequest(std::vector<TransformID>{TransformID("upper")});
    controller->lifts().applyPendingRequest();
    // The request is cleared although it wasn't carried out. Left in place, it could start a
    // transform later, when the user no longer expects it.
    EXPECT_EQ(panel().transformRequest.get(), std::nullopt);
    EXPECT_EQ(liftCase(), PanelLift::Case::merge);

    app->panel->closeLift();
    // An overlay, unlike another Lift, gives way: applying the request closes it and opens the
    // Transform Lift with the requested step.
    panel().setOverlay(PanelOverlay::actions(false));
    panel().setTransformRequest(std::vector<TransformID>{TransformID("upper")});
    controller->lifts().applyPendingRequest();
    settle();
    EXPECT_EQ(panel().overlay.get(), std::nullopt);
    EXPECT_EQ(liftCase(), PanelLift::Case::transform);
    EXPECT_EQ(controller->lifts().current<TransformLiftState>().steps, std::vector<TransformID>{TransformID("upper")});
}

TEST_F(PanelLiftTest, TheTransformLiftAppendsStepsSavesItsResultAndClosesWithItsLastStep)
{
    openOver(numberedClips(1));
    panel().focusClip(clip(1));
    controller->lifts().openTransformLift({TransformID("upper")});
    // Saving needs a computed result. Neither executor has run since the Lift opened, so this call
    // does nothing and the Lift stays.
    controller->lifts().saveTransformResult(); // no preview yet
    EXPECT_EQ(liftCase(), PanelLift::Case::transform);
    settle();
    // Opening with a step while the Transform Lift is already showing adds to its list: "upper"
    // stays and "trim" comes after it. The order matters, since the steps run one after the other.
    controller->lifts().openTransformLift({TransformID("trim")});
    settle();
    EXPECT_EQ(controller->lifts().current<TransformLiftState>().steps,
              (std::vector<TransformID>{TransformID("upper"), TransformID("trim")}));
    ASSERT_TRUE(controller->lifts().current<TransformLiftState>().diff.has_value());

    // Index 1 is "trim", so "upper" is left and the Lift stays open. The preview has to be
    // computed again before the save below has something to store, hence the settle in between.
    controller->lifts().removeTransformStep(1);
    settle();
    controller->lifts().saveTransformResult();
    settle();
    EXPECT_EQ(liftCase(), std::nullopt);
    EXPECT_EQ(storedText(clip(1)), "clip 1") << "the source clip stays as it was";

    panel().focusClip(clip(1));
    controller->lifts().openTransformLift({TransformID("upper")});
    // Removing the one remaining step closes the Lift at once, without waiting for either
    // executor.
    controller->lifts().removeTransformStep(0);
    EXPECT_EQ(liftCase(), std::nullopt);
}

TEST_F(PanelLiftTest, ChainsAreOfferedOnlyWithoutSensitiveClipsAndReplaceTheSteps)
{
    openOver({summary(1, "one"), kindOf(summary(2, "two"), ContentKind::text, Sensitivity::sensitive)});
    panel().focusClip(clip(1));
    EXPECT_TRUE(controller->canRunChains()) << "the focused clip alone is the selection";
    // The selection and its order are set separately and have to name the same clips. One
    // sensitive clip among the two is enough to rule out chains.
    panel().setSelection({clip(1), clip(2)});
    panel().selectionOrder.set({clip(1), clip(2)});
    EXPECT_FALSE(controller->canRunChains());
    // Both are emptied again so that the focused clip 1, which isn't sensitive, is once more what
    // the commands act on.
    panel().setSelection({});
    panel().selectionOrder.set({});

    const TransformChainID chainID(numberedUUID(7));
    const TransformChainID emptyID(numberedUUID(8));
    app->profiles->chains.set(
        {TransformChain{chainID, "Tidy", {TransformID("trim"), TransformID("upper")}}, TransformChain{emptyID, "Nothing", {}}});
    // No chain has the identifier made from 9, and the one made from 8 has no steps. Neither may
    // open a Transform Lift, which would have nothing to show.
    controller->lifts().openChainLift(TransformChainID(numberedUUID(9)));
    controller->lifts().openChainLift(emptyID);
    EXPECT_EQ(liftCase(), std::nullopt);

    controller->lifts().openTransformLift({TransformID("lower")});
    // A chain replaces the open Lift's list where a single step would be added: "lower" disappears
    // and the chain's "trim" and "upper" remain, under the chain's name.
    controller->lifts().openChainLift(chainID);
    settle();
    EXPECT_EQ(controller->lifts().current<TransformLiftState>().steps,
              (std::vector<TransformID>{TransformID("trim"), TransformID("upper")}));
    EXPECT_EQ(controller->lifts().current<TransformLiftState>().chainName, "Tidy");
}

TEST_F(PanelLiftTest, MergeSeparatorsWalkRoundAndSplitRulesToo)
{
    openOver(numberedClips(2));
    panel().focusClip(clip(1));
    perform(PanelCommand::Case::merge);
    const std::int64_t start = controller->lifts().current<MergeLiftState>().separator;
    // There are nine separators, so nine steps forward end where they began, whichever one the
    // Lift starts with.
    for (int step = 0; step < 9; ++step)
        controller->lifts().cycleMergeSeparator(true);
    EXPECT_EQ(controller->lifts().current<MergeLiftState>().separator, start);
    // Starts the backward step from index 0 whatever the default is, so that it must wrap to the
    // last index, 8, and not go to -1.
    controller->lifts().change<MergeLiftState>([](MergeLiftState& merge) { merge.separator = 0; });
    controller->lifts().cycleMergeSeparator(false);
    EXPECT_EQ(controller->lifts().current<MergeLiftState>().separator, 8);

    controller->lifts().closeLift();
    controller->lifts().openSplitLift();
    std::vector<std::int64_t> walked;
    for (int step = 0; step < 4; ++step) {
        controller->lifts().cycleSplitRule(true);
        walked.push_back(controller->lifts().current<SplitLiftState>().rule);
    }
    // Four rules, starting from index 0: forward visits 1, 2, 3 and wraps to 0. One step back from
    // there wraps to 3.
    EXPECT_EQ(walked, (std::vector<std::int64_t>{1, 2, 3, 0}));
    controller->lifts().cycleSplitRule(false);
    EXPECT_EQ(controller->lifts().current<SplitLiftState>().rule, 3);
}

TEST_F(PanelLiftTest, MergePartsMoveReverseAndGoWithTheirLastRemoval)
{
    openOver(numberedClips(3));
    panel().setSelection({clip(1), clip(2), clip(3)});
    panel().selectionOrder.set({clip(1), clip(2), clip(3)});
    perform(PanelCommand::Case::merge);
    // Reads the state anew at each call, so it shows the parts after the latest change and not a
    // copy from the start.
    const auto parts = [&] { return controller->lifts().current<MergeLiftState>().parts; };
    // The highlight is on the first part. Moving stops at either end and doesn't wrap round,
    // unlike the walk through the separators.
    controller->lifts().moveMergePart(-1); // the first part cannot go up
    EXPECT_EQ(parts(), (std::vector<ClipID>{clip(1), clip(2), clip(3)}));
    controller->lifts().reverseMergeParts();
    EXPECT_EQ(parts(), (std::vector<ClipID>{clip(3), clip(2), clip(1)}));
    EXPECT_EQ(controller->lifts().current<MergeLiftState>().highlight, 0);
    controller->lifts().moveMergePart(5); // beyond the last part
    // The order is 3, 2, 1 with the highlight on 3. Moving that part down one place swaps it with
    // 2 and gives 2, 3, 1.
    controller->lifts().moveMergePart(1);
    EXPECT_EQ(parts(), (std::vector<ClipID>{clip(2), clip(3), clip(1)}));
    // The parts are kept twice, in the controller's merge state and in the panel's lift value. A
    // change to one that missed the other would fail here.
    EXPECT_EQ(panel().lift.get(), (PanelLift{PanelLift::Case::merge, parts()})) << "the Lift follows the parts";
    // Three parts, three removals; the last leaves nothing to merge, so the Lift closes too.
    for (int removal = 0; removal < 3; ++removal)
        controller->lifts().removeMergePart();
    EXPECT_EQ(liftCase(), std::nullopt);
}

TEST_F(PanelLiftTest, SplitPreviewsFollowTheCurrentRuleAndFallBackOnTheListedText)
{
    openOver({summary(1, " a , b,,c ")});
    // Forces the fallback: with no parts from the model, the preview has to be cut from the text
    // in the clip's summary.
    clips->setRepresentationsUnreadable(true); // the model answers no parts
    panel().focusClip(clip(1));
    controller->lifts().openSplitLift();
    // The rule changes three times before main runs, so computations for rules already left may
    // still be pending. If a late one for lines won, the parts would be the single piece "a ,
    // b,,c" under the comma rule.
    controller->lifts().cycleSplitRule(true); // comma, still computing
    controller->lifts().cycleSplitRule(false); // back to lines
    controller->lifts().cycleSplitRule(true); // comma again
    main.runUntilIdle();
    EXPECT_EQ(controller->lifts().current<SplitLiftState>().rule, 1);
    EXPECT_EQ(controller->lifts().current<SplitLiftState>().parts, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(LiftFallbacks, MergePreviewJoinsTheListedTextsAsTheSeparatorDoes)
{
    using Case = MergeOptions::Separator::Case;
    const std::vector<std::string> texts{"a", "b"};
    // The separators don't all go between the texts: the list forms mark each line, and the table
    // row and the JSON array enclose the whole. A comma is followed by a space.
    const std::vector<std::pair<Case, std::string>> cases{
        {Case::newline, "a\nb"},
        {Case::blankLine, "a\n\nb"},
        {Case::space, "a b"},
        {Case::comma, "a, b"},
        {Case::tab, "a\tb"},
        {Case::bulletList, "\u2022 a\n\u2022 b"},
        {Case::numberedList, "1. a\n2. b"},
        {Case::markdownTableRow, "| a | b |"},
        {Case::jsonArray, "[\"a\", \"b\"]"},
    };
    for (const auto& [separator, expected] : cases)
        EXPECT_EQ(fallbackMergePreview(texts, MergeOptions::Separator(separator)), expected);
    // With no texts the result is empty, without a stray separator.
    EXPECT_EQ(fallbackMergePreview({}, MergeOptions::Separator(Case::comma)), "");
}

TEST(LiftFallbacks, SplitTrimsPiecesAndDropsEmptyOnes)
{
    // Cutting at the commas gives " a ", " b", an empty piece and "c "; trimming and dropping the
    // empty one leaves a, b, c.
    EXPECT_EQ(fallbackSplitParts(" a , b,,c ", SplitRule::separator(",")), (std::vector<std::string>{"a", "b", "c"}));
    // A carriage return with line feed and the Unicode line separator U+2028 both end a line. The
    // two line feeds at the end add no empty parts.
    EXPECT_EQ(fallbackSplitParts("a\r\nb\u2028c\n\n", SplitRule(SplitRule::Case::nonEmptyLines)),
              (std::vector<std::string>{"a", "b", "c"}));
    // Text of nothing but white space gives no parts at all, not one empty part.
    EXPECT_EQ(fallbackSplitParts("\t \n", SplitRule(SplitRule::Case::nonEmptyLines)), std::vector<std::string>{});
}

TEST_F(PanelLiftTest, ThePreviewNoteSavesTheTrimmedDraftOnceAndKeepsTypingOverLoads)
{
    openOver(numberedClips(2));
    controller->lifts().loadPreviewNote(clip(1));
    // The state is read as a copy, changed and set back as a whole. Marking it as being edited is
    // what protects the draft from the load that follows for the same clip.
    PreviewNoteState note = controller->lifts().previewNote.get();
    note.draft = "  word  ";
    note.isEditing = true;
    controller->lifts().previewNote.set(note);
    controller->lifts().loadPreviewNote(clip(1));
    EXPECT_EQ(controller->lifts().previewNote.get().draft, "  word  ") << "a load for the edited clip changes nothing";

    // Starts without focus on the search field, so that finding it focused later shows that Return
    // gave it back.
    controller->queryFocused.set(false);
    {
        // The field lives just for this block. What is checked after it is the controller's state
        // and the store, which have to be right with the field already gone.
        MountedPanelViews field(PreviewNoteField{sharedLifts(controller), clip(1)}, main);
        EXPECT_TRUE(field.press(pressed(KeyCase::returnKey, noModifier)));
    }
    // Trimming applies to what is stored: the note becomes "word", while the draft keeps its
    // spaces.
    EXPECT_EQ(controller->lifts().previewNote.get().draft, "  word  ");
    EXPECT_FALSE(controller->lifts().previewNote.get().isEditing);
    EXPECT_TRUE(controller->queryFocused.get());
    Pending<std::optional<ClipDetail>> detail(main, clips->detail(clip(1)));
    main.runUntilIdle();
    EXPECT_EQ(detail.result()->note, "word");

    // With editing over, a load for another clip replaces the state. Clip 2 has no note, so its
    // draft is empty.
    controller->lifts().loadPreviewNote(clip(2));
    EXPECT_EQ(controller->lifts().previewNote.get().clip, clip(2));
    EXPECT_EQ(controller->lifts().previewNote.get().draft, "");
}

// The Info Lift's buttons reach the panel through the LiftController: Lock and then Unlock change
// only the Lift's clip; Change commits the drafts, then opens the pinboard list over the Lift.
TEST_F(PanelLiftTest, TheInfoLiftsButtonsLockItsClipAndCommitBeforeThePinboardList)
{
    openOver(numberedClips(2));
    panel().focusClip(clip(1));
    controller->lifts().openInfoLift();
    // Looks the clip up in the store anew at each call and returns a copy, since the list it
    // searches ends with the call. A missing clip fails the test and yields a stand-alone summary,
    // so the end iterator is never dereferenced.
    const auto live = [&](const ClipID& id) {
        const std::vector<ClipSummary> stored = clips->live();
        const auto found = std::ranges::find(stored, id, &ClipSummary::id);
        EXPECT_NE(found, stored.end());
        return found == stored.end() ? testing::summary(99, "") : *found;
    };
    MountedPanelViews info(InfoLiftBody{sharedLifts(controller), controller->previewCache, clip(1)}, main);

    ASSERT_TRUE(info.pressButton("Lock"));
    EXPECT_TRUE(live(clip(1)).isLocked);
    EXPECT_FALSE(live(clip(2)).isLocked);
    // As the next search would list it.
    panel().results.set({live(clip(1)), live(clip(2))});
    // Lets the mounted view take in the new results; the button that said Lock has to say Unlock
    // before it can be pressed under that name.
    info.settle();
    ASSERT_TRUE(info.pressButton("Unlock"));
    EXPECT_FALSE(live(clip(1)).isLocked);

    // A title changed in the Lift but not yet stored. If Change opened the pinboard list without
    // committing, the stored title would still be the old one.
    controller->lifts().change<InfoLiftState>([](InfoLiftState& state) { state.title = "Renamed"; });
    ASSERT_TRUE(info.pressButton("Change"));
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::addToPinboard));
    EXPECT_EQ(live(clip(1)).title, std::optional<std::string>("Renamed"));
}

TEST_F(PanelLiftTest, TheOriginalLinkIsPastedOnlyWhenTheDetailKeepsIt)
{
    openOver({kindOf(summary(1, "https://a.example/"), ContentKind::link)});
    const std::string original = "https://a.example/?utm_source=x";
    // The plain text is just "h" and the listed link lacks the query, so the three texts differ
    // and the final expectation shows which one was pasted.
    clips->setContent(clip(1),
                      {{"public.utf8-plain-text", {'h'}},
                       {"com.pemtar.tavlo.original-link", std::vector<std::uint8_t>(original.begin(), original.end())}});
    panel().focusClip(clip(1));
    // The command looks for the original link in the loaded detail and doesn't fetch it. It does
    // nothing here, and this attempt isn't made up for later: the final list holds one paste.
    perform(PanelCommand::Case::pasteOriginalLink);
    EXPECT_TRUE(pastedTexts().empty()) << "no detail loaded yet";

    main.runUntilIdle();
    Pending<void> loading(main, controller->loadDetail(clip(1)));
    main.runUntilIdle();
    perform(PanelCommand::Case::pasteOriginalLink);
    EXPECT_EQ(pastedTexts(), std::vector<std::string>{original});
}

} // namespace
} // namespace tavlo::testing
