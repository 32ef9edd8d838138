/*
 * Checks what leaves the panel when a clip is pasted or copied. A test opens a panel over sample
 * clips, performs an action on named clips or on the focused one, and then reads the paste fake,
 * which keeps paste requests and plain clipboard copies in separate lists. The target, its window
 * class, the clip's kind and the settings decide the payload, the mode and the status. The fake's
 * outcome is set beforehand to show what follows a real paste and what follows a mere copy.
 */
#include "DomainFakes/SampleApps.h"
#include "PanelActionTesting.h"

#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSystem/PasteKeystroke.h"
#include "TavloTransforms/PayloadReader.h"
#include "TestSupport/Bytes.h"

namespace tavlo::testing {
namespace {

using Simple = ClipAction::Simple;

using testing::apps::editor;

// Takes the first representation of each item as text. An item without representations makes at()
// throw, which fails the test rather than reading past the end.
std::vector<std::string> itemTexts(const PasteboardPayload& payload)
{
    std::vector<std::string> texts;
    for (const PasteboardItemSnapshot& item : payload.items) {
        const auto& bytes = item.representations.at(0).data;
        texts.emplace_back(bytes.begin(), bytes.end());
    }
    return texts;
}

// A paste counts as altered when a shape, a transform or a merge changed the stored payload, and
// under afterAlteredPastes that decides whether the clipboard is restored. The shape is applied
// before the profile's chain, which gives second(first(markdown: one)). The merged pastes carry no
// clip ID, since no single clip stands behind them.
TEST_F(PanelActionTest, PasteBuildsItsRequestFromTheShapeTheTransformsAndTheSettings)
{
    // One chain serves two roles: the editor's profile names it when profileChain is set, and the
    // last case runs it directly.
    const TransformChainID chain{numberedUUID(50)};
    const struct {
        const char* name;
        ClipAction action;
        std::vector<ClipID> targets;
        ClipboardRestorePolicy restore;
        bool profileChain;
        std::vector<std::string> texts;
        PasteShape shape;
        bool restores;
        std::optional<ClipID> clip;
    } cases[] = {
        {"the stored payload unchanged",
         ClipAction::paste(),
         {clip(1)},
         ClipboardRestorePolicy::afterAlteredPastes,
         false,
         {"one"},
         PasteShape::original,
         false,
         clip(1)},
        {"always restores",
         ClipAction::paste(),
         {clip(1)},
         ClipboardRestorePolicy::always,
         false,
         {"one"},
         PasteShape::original,
         true,
         clip(1)},
        {"never restores, even altered",
         ClipAction::paste(std::nullopt, {TransformID{"upper"}}),
         {clip(1)},
         ClipboardRestorePolicy::never,
         false,
         {"upper(one)"},
         PasteShape::original,
         false,
         clip(1)},
        {"the profile chain runs on the Markdown rendering",
         ClipAction::paste(PasteShape::markdown),
         {clip(1)},
         ClipboardRestorePolicy::afterAlteredPastes,
         true,
         {"second(first(markdown: one))"},
         PasteShape::markdown,
         true,
         clip(1)},
        {"a plain paste leaves the chain out",
         ClipAction::simple(Simple::pastePlain),
         {clip(1)},
         ClipboardRestorePolicy::afterAlteredPastes,
         true,
         {"plainText: one"},
         PasteShape::plainText,
         true,
         clip(1)},
        {"several clips merge in the given order and ignore the shape",
         ClipAction::paste(PasteShape::quote),
         {clip(3), clip(1), clip(2)},
         ClipboardRestorePolicy::afterAlteredPastes,
         true,
         {"three", "one", "two"},
         PasteShape::original,
         true,
         std::nullopt},
        {"a chain on several clips runs once on the merged text",
         ClipAction{ClipAction::RunChain{chain}},
         {clip(2), clip(1)},
         ClipboardRestorePolicy::afterAlteredPastes,
         false,
         {"second(first(two))"},
         PasteShape::original,
         true,
         std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The old model is dropped first, then new fakes are put in place for openOver to build
        // on. Otherwise a profile saved by one case would still add its chain in the next, and the
        // request count would keep growing.
        model.reset();
        clips = std::make_shared<FakeClipStore>();
        profiles = std::make_shared<FakeProfileStore>();
        paste = std::make_shared<FakePasteService>();
        preferences->clipboardRestore.set(item.restore);
        preferences->mergeSeparator.set(MergeSeparatorPreference(MergeSeparatorPreference::Case::comma));
        // Chain and profile are saved before the panel opens, as opening is when the target's
        // profile is looked up.
        run(profiles->saveChain(TransformChain{chain, "Chain", {TransformID{"first"}, TransformID{"second"}}}));
        if (item.profileChain)
            run(profiles->saveProfile(AppProfile{editor.bundleID, false, std::nullopt, chain, {}, {}, {}}));
        openOver({summary(1, "one"), summary(2, "two"), summary(3, "three")}, editor);
        int pastedCalls = 0;
        // The callback refers to a local of this pass, so the model must not paste again once the
        // pass ends; the next pass begins by dropping the model.
        model->onPasted = [&](bool, bool) { ++pastedCalls; };

        EXPECT_EQ(perform(item.action, item.targets), ActionResult::pasted(PasteOutcome::pasted()));
        // Asserted, not merely expected, because front() on an empty list is undefined behaviour.
        ASSERT_EQ(paste->requests().size(), 1u);
        const PasteRequest request = paste->requests().front();
        EXPECT_EQ(itemTexts(request.payload), item.texts);
        EXPECT_EQ(request.shape, item.shape);
        EXPECT_EQ(request.restorePreviousClipboard, item.restores);
        EXPECT_EQ(request.clip, item.clip);
        EXPECT_EQ(request.kind, ContentKind::text);
        EXPECT_EQ(request.target, editor);
        // Where a shape was given, it came from the action and not from a pick in the panel, so
        // there is nothing to remember.
        EXPECT_FALSE(request.remembersShape);
        EXPECT_EQ(pastedCalls, 1);
        if (item.targets.size() > 1) {
            // The transforms fake is shared by the cases, so its list of merges grows and the last
            // entry belongs to this one.
            EXPECT_EQ(transforms->merges.back().separator.separatorCase(), MergeOptions::Separator::Case::comma);
        }
    }
}

TEST_F(PanelActionTest, KeepingOpenOnceLastsOnePaste)
{
    openOver({summary(1, "one"), summary(2, "two"), summary(3, "three")}, editor);
    // The panel starts with the keyboard, so giving it up shows as isKey turning false and one
    // release on the shell.
    model->setIsKey(true);
    model->focusClip(clip(1));
    model->keepsOpenOnce = true;

    // No clip is named, so the focused one is pasted. This uses up keepsOpenOnce: the panel stays
    // visible now, and the next paste, with the focus on clip 2, hides it.
    perform(ClipAction::paste());
    EXPECT_EQ(model->phase.get(), PanelModel::Phase::visible);
    EXPECT_FALSE(model->isKey.get());
    EXPECT_EQ(shell->keyboardReleases, 1);
    EXPECT_EQ(model->focused.get(), clip(2)) << "the focus moves on to the next clip";

    perform(ClipAction::paste());
    EXPECT_EQ(model->phase.get(), PanelModel::Phase::hidden);
    EXPECT_EQ(shell->hidden, std::vector{PanelCloseReason::pasted});
    EXPECT_EQ(paste->requests().size(), 2u);
}

TEST_F(PanelActionTest, PastingIntoThisApplicationGoesToItsOwnTextInput)
{
    const AppIdentity self{std::string(TavloPaths::bundleIdentifier), "Tavlo"};
    openOver({summary(1, "one")}, self);
    model->activityLedger.emplace(ledger, std::make_shared<FakePermissionChecker>(), time);

    // With none of Tavlo's text inputs focused there is nowhere to put the text, so it ends as a
    // copy. With one focused, the same action counts as a paste.
    EXPECT_EQ(perform(ClipAction::paste()), ActionResult::pasted(PasteOutcome::copiedOnly(CopyOnlyReason::targetUnavailable)));
    shell->ownTextInputHasFocus = true;
    EXPECT_EQ(perform(ClipAction::paste(), std::vector{clip(1)}), ActionResult::pasted(PasteOutcome::pasted()));
    // Neither attempt made a paste request; each wrote the clipboard once, including the one that
    // found no input.
    EXPECT_TRUE(paste->requests().empty());
    EXPECT_EQ(paste->copies().size(), 2u);
    ASSERT_EQ(ledger->appended().size(), 1u) << "only the paste that reached the input is recorded";
    EXPECT_EQ(ledger->appended().front().appBundleID, self.bundleID);

    // An explicit copy-only action takes the request path even with Tavlo as the target, and the
    // request is marked copyOnly.
    perform(Simple::copyOnly, std::vector{clip(1)});
    ASSERT_EQ(paste->requests().size(), 1u);
    EXPECT_EQ(paste->requests().front().mode, PasteRequest::Mode::copyOnly);
}

// A Wayland window in front while Tavlo's keys reach XWayland's windows only: the panel opened
// over it names it as the place to paste by hand and only copies, never pasting into the last
// window the keys could reach; once that window is in front again, pastes go out.
TEST_F(PanelActionTest, AWindowOutOfTheKeystrokesReachOnlyGetsACopy)
{
    const AppIdentity foot{"foot", "Foot"};
    // Set before the panel opens, as further down, where a new open follows a change before the
    // destination is read. Though the editor is given as the front application, foot becomes the
    // target.
    frontmostTracker->setOutOfReach(FrontmostAppTracking::OutOfReach{foot, WindowClass{"foot", "foot"}});
    openOver({summary(1, "one")}, editor);
    EXPECT_EQ(model->destination(), (PanelDestination{PanelDestination::Case::outOfReach, foot}));
    perform(ClipAction::paste());
    ASSERT_EQ(paste->requests().size(), 1u);
    EXPECT_EQ(paste->requests().back().mode, PasteRequest::Mode::copyOnly);
    EXPECT_EQ(paste->requests().back().target, foot);
    EXPECT_FALSE(paste->requests().back().targetPastesFromPrimary) << "only the clipboard reaches a window out of reach";

    // This OutOfReach holds no identity, which still means that a window is out of reach. The
    // empty optional set further down means that none is, and the editor becomes the target again.
    frontmostTracker->setOutOfReach(FrontmostAppTracking::OutOfReach{std::nullopt});
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    EXPECT_EQ(model->destination(), (PanelDestination{PanelDestination::Case::outOfReach, std::nullopt}))
        << "a window the desktop does not name";
    model->close(PanelCloseReason::escape);

    frontmostTracker->setOutOfReach(std::nullopt);
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    EXPECT_EQ(model->destination(), (PanelDestination{PanelDestination::Case::paste, editor}));
    perform(ClipAction::paste());
    EXPECT_EQ(paste->requests().back().mode, PasteRequest::Mode::direct);
    EXPECT_FALSE(paste->requests().back().targetPastesFromPrimary);
    // The class alone turns the flag on: the target is still the editor, and the paste just
    // before, without this class, left the flag off.
    model->pasteTargetWindowClass.set(WindowClass{"xterm", "XTerm"});
    perform(ClipAction::paste(), std::vector{clip(1)});
    EXPECT_TRUE(paste->requests().back().targetPastesFromPrimary) << "an X11 terminal's Shift+Insert reads PRIMARY";
}

// A file manager's copy carries its paths one per line, which a terminal would run line by line:
// the terminal is sent them quoted on one line, in the original shape and as plain text, and any
// other window the copy as it was.
TEST_F(PanelActionTest, FilesPastedIntoATerminalAreQuotedPathsOnOneLine)
{
    ClipSummary files = summary(1, "/home/ada/a b.txt\n/home/ada/c");
    files.kind = ContentKind::file;
    openOver({files}, editor);
    // The content has a file URL for one path, with its space encoded as %20, and plain text
    // listing two paths. The line sent to the terminal follows the URL, so it names "a b.txt" and
    // not "c".
    clips->setContent(
        files.id,
        {{"public.file-url", bytes("file:///home/ada/a%20b.txt")}, {"public.utf8-plain-text", bytes("/home/ada/a b.txt\n/home/ada/c")}});
    const auto sentText = [&] { return PayloadReader(paste->requests().back().payload).plainText(); };
    perform(ClipAction::paste());
    EXPECT_EQ(sentText(), "/home/ada/a b.txt\n/home/ada/c");

    model->pasteTargetWindowClass.set(WindowClass{"xterm", "XTerm"});
    perform(ClipAction::paste(), std::vector{files.id});
    // The quotes keep the space in the name from splitting the path into two arguments, and the
    // trailing space parts it from whatever is typed next.
    EXPECT_EQ(sentText(), "'/home/ada/a b.txt' ");
    // The payload still offers the path as a file, read back without quotes.
    EXPECT_EQ(PayloadReader(paste->requests().back().payload).filePaths(), std::vector<std::string>{"/home/ada/a b.txt"});
    perform(ClipAction::paste(PasteShape::plainText), std::vector{files.id});
    EXPECT_EQ(sentText(), "plainText: '/home/ada/a b.txt' ") << "the shape is made from the quoted line";
}

// The status after a copy names the key the target's window pastes that copy with: a terminal's
// Shift+Insert reads PRIMARY, which only a copy in place of a paste fills too; a plain copy
// reaches its clipboard, which terminals paste with Ctrl+Shift+V; a GTK field pastes with Ctrl+V.
TEST_F(PanelActionTest, TheCopiedStatusNamesTheKeyTheTargetPastesWith)
{
    const WindowClass xterm{"xterm", "XTerm"};
    const WindowClass gtkField{"gtk_field.py", "Gtk_field.py"};
    const struct {
        const char* name;
        WindowClass windowClass;
        ClipAction::Simple action;
        const char* key;
    } cases[] = {
        {"copy in place of a paste, xterm", xterm, Simple::copyOnly, "Shift+Insert"},
        {"copy in place of a paste, GTK field", gtkField, Simple::copyOnly, "Ctrl+V"},
        {"plain copy, xterm", xterm, Simple::copy, "Ctrl+Shift+V"},
        {"plain copy, GTK field", gtkField, Simple::copy, "Ctrl+V"},
    };
    // One outcome serves all four passes, so a difference in the key comes from the window class
    // and the action.
    paste->setOutcome(PasteOutcome::copiedOnly(CopyOnlyReason::explicitCopy));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        openOver({summary(1, "one")}, editor);
        // Set after opening, since opening settles the target together with its window class and
        // could replace a value set earlier.
        model->pasteTargetWindowClass.set(testCase.windowClass);
        perform(testCase.action, std::vector{clip(1)});
        const std::optional<PanelStatus> status = model->status.get();
        // std::get throws when the variant holds another alternative, so the kind of status is
        // checked first.
        ASSERT_TRUE(status && std::holds_alternative<PanelStatus::Copied>(status->status));
        const auto& copied = std::get<PanelStatus::Copied>(status->status);
        EXPECT_EQ(copied.destination, editor);
        EXPECT_EQ(KeyComboText::string(copied.pasteKey), testCase.key);
    }
}

TEST_F(PanelActionTest, APastedOneTimeCodeIsDeletedEvenWhenOnlyCopied)
{
    // Runs once with the setting on and once with it off, over new clip and ledger stores, so that
    // the first pass's deletion and ledger entry are not counted in the second.
    for (const bool deletes : {true, false}) {
        SCOPED_TRACE(deletes);
        model.reset();
        clips = std::make_shared<FakeClipStore>();
        ledger = std::make_shared<FakeLedgerStore>();
        preferences->deleteOneTimeCodesAfterPaste.set(deletes);
        ClipSummary code = summary(1, "123456");
        code.sensitivity = Sensitivity::oneTimeCode;
        code.lastUsedAt = startTime;
        openOver({code}, editor);
        ASSERT_EQ(model->oneTimeCode.get(), code);
        // The code gets no further than the clipboard here, which counts as using it all the same.
        paste->setOutcome(PasteOutcome::copiedOnly(CopyOnlyReason::accessibilityNotGranted));

        perform(ClipAction::paste(), std::vector{code.id});
        // Deletion work may still be queued when perform returns, so the executor is drained
        // before the store is read.
        main.runUntilIdle();
        EXPECT_EQ(run(clips->summaries({code.id})).empty(), deletes);
        EXPECT_EQ(model->oneTimeCode.get().has_value(), !deletes);
        const std::vector<LedgerEntry> entries = ledger->appended();
        // With the setting on, one entry has this detail; with it off there is none, and the code
        // stays both in the store and in the model.
        EXPECT_EQ(std::ranges::count(entries, std::optional<std::string>("oneTimeCodePasted"), &LedgerEntry::detail), deletes ? 1 : 0);
    }
}

TEST_F(PanelActionTest, AShapePickedForTheClipIsRememberedOnlyAfterARealPaste)
{
    // The status is compared whole, so kind, application and shape must all match.
    const PanelStatus remembered{PanelStatus::ShapeRemembered{ContentKind::text, editor, PasteShape::quote}};
    openOver({summary(1, "one"), summary(2, "two")}, editor);
    model->focusClip(clip(1));
    model->setActiveShape(PasteShape::quote);
    paste->setOutcome(PasteOutcome::copiedOnly(CopyOnlyReason::userPreference));
    // Keeps the panel open past the first paste, so the next one can be made without reopening.
    model->keepsOpenOnce = true;
    perform(ClipAction::paste());
    // The request asks for the shape to be remembered because it was picked in the panel, but the
    // status says so just when the outcome is a real paste.
    EXPECT_TRUE(paste->requests().back().remembersShape);
    EXPECT_NE(model->status.get(), remembered);

    paste->setOutcome(PasteOutcome::pasted());
    perform(ClipAction::paste(PasteShape::quote), std::vector{clip(1)});
    EXPECT_FALSE(paste->requests().back().remembersShape) << "a shape the action names is not the user's pick";
    EXPECT_NE(model->status.get(), remembered);

    // The one-time keep-open was spent on the first paste, so the panel is opened again and the
    // shape picked anew before the paste that is meant to be remembered.
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->focusClip(clip(1));
    model->setActiveShape(PasteShape::quote);
    perform(ClipAction::paste());
    EXPECT_TRUE(paste->requests().back().remembersShape);
    EXPECT_EQ(model->status.get(), remembered);

    // Over one of Tavlo's own text fields (onboarding's practice field) nothing is remembered.
    shell->ownTextInputHasFocus = true;
    // The editor is passed as the front application, yet the focused text input makes Tavlo the
    // target, which the assertion confirms before the rest relies on it.
    openOver({summary(1, "one")}, editor);
    ASSERT_TRUE(model->targetIsSelf());
    model->focusClip(clip(1));
    model->setActiveShape(PasteShape::codeBlock);
    perform(ClipAction::paste());
    const AppIdentity self = *model->pasteTarget.get();
    EXPECT_NE(model->status.get(), (PanelStatus{PanelStatus::ShapeRemembered{ContentKind::text, self, PasteShape::codeBlock}}))
        << "Tavlo's own field is no application to remember shapes for";
}

TEST_F(PanelActionTest, CopyWritesTheStoredContentAndSaysWhereAPasteWouldGo)
{
    openOver({summary(1, "one"), summary(2, "two")}, editor);
    EXPECT_TRUE(perform(Simple::copy, std::vector{clip(2)}).isDone());
    // The copy equals the store's own snapshot, so no shape or transform was applied on the way.
    EXPECT_EQ(paste->copies().back(), run(clips->snapshot(clip(2))));
    // No window class was set for the target, so the status names Ctrl+V and not a terminal's key.
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::Copied{editor, pasteCombo(PasteKeystroke::controlV)}}));
    EXPECT_EQ(model->phase.get(), PanelModel::Phase::visible);

    // Two clips are asked for and their content cannot be read, so the action returns a failure.
    // The count of 1 below is the earlier copy of clip 2.
    clips->setRepresentationsUnreadable(true);
    EXPECT_NE(perform(Simple::copy, std::vector{clip(1), clip(2)}).failure(), nullptr);
    EXPECT_EQ(paste->copies().size(), 1u) << "nothing is written when a clip cannot be read";
}

} // namespace
} // namespace tavlo::testing
