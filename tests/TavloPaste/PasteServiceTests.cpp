// The paste service on fakes of the system and a real library: the early decision, the target,
// the use recorded, one paste at a time, cancellation, the waits, the concealed marker, files and
// failures.
#include "PasteServiceFixture.h"

#include "Platform/Text/URL.h"

namespace tavlo {
namespace {

using testing::browserProcess;
using testing::editorProcess;
using testing::FakePasteboard;
using testing::requestFor;
using testing::Started;
using testing::textOf;
using testing::textPayload;
using testing::apps::browser;
using testing::apps::editor;

constexpr std::string_view concealedType = "org.nspasteboard.ConcealedType";

class PasteServiceTest : public testing::PasteServiceTest {
protected:
    // Sets the front application and the last one in front that is not this program.
    void placeApps(std::optional<RunningAppHandle> current, std::optional<RunningAppHandle> previous)
    {
        frontmost->terminate(editorProcess);
        frontmost->terminate(browserProcess);
        if (previous)
            frontmost->activate(previous);
        if (current != previous)
            frontmost->activate(current, true);
    }
};

TEST_F(PasteServiceTest, TheEarlyDecisionAsksOnlyWhatItNeeds)
{
    struct Case {
        const char* name;
        PasteRequest::Mode mode;
        PermissionStatus permissions;
        bool secureInput;
        bool pastesDuringSecureInput;
        PasteOutcome outcome;
        int trustQuestions;
        int secureInputQuestions;
    };
    const PermissionStatus denied{true, false, PasteboardAccessState::allowed};
    const PermissionStatus allowed{true, true, PasteboardAccessState::allowed};
    const PermissionStatus withoutAssistiveTechnologies{false, true, PasteboardAccessState::allowed};
    const std::vector<Case> cases{
        {"copy only by preference", PasteRequest::Mode::copyOnly, denied, true, false,
         PasteOutcome::copiedOnly(CopyOnlyReason::userPreference), 0, 0},
        {"posting keys not allowed", PasteRequest::Mode::direct, denied, true, false,
         PasteOutcome::copiedOnly(CopyOnlyReason::accessibilityNotGranted), 1, 0},
        {"secure input on", PasteRequest::Mode::direct, allowed, true, false, PasteOutcome::copiedOnly(CopyOnlyReason::secureInputActive),
         1, 1},
        {"secure input on, pasting anyway", PasteRequest::Mode::direct, allowed, true, true, PasteOutcome::pasted(), 1, 1},
        {"allowed", PasteRequest::Mode::direct, allowed, false, false, PasteOutcome::pasted(), 1, 1},
        {"allowed, assistive technologies off", PasteRequest::Mode::direct, withoutAssistiveTechnologies, false, false,
         PasteOutcome::pasted(), 1, 1},
    };
    const ClipID clip = storedClip("decided");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        permissions->setStatus(testCase.permissions);
        activity->setReadings({.secureInput = testCase.secureInput});
        const int trustBefore = permissions->trustSnapshotQuestions();
        const int secureBefore = activity->secureInputQuestions();
        const std::size_t keystrokesBefore = keystrokes();

        PasteRequest request = requestFor("decided", clip);
        request.mode = testCase.mode;
        request.pastesDuringSecureInput = testCase.pastesDuringSecureInput;
        EXPECT_EQ(perform(request), testCase.outcome);

        EXPECT_EQ(permissions->trustSnapshotQuestions() - trustBefore, testCase.trustQuestions);
        EXPECT_EQ(activity->secureInputQuestions() - secureBefore, testCase.secureInputQuestions);
        const bool pasted = testCase.outcome == PasteOutcome::pasted();
        EXPECT_EQ(keystrokes() - keystrokesBefore, pasted ? 1u : 0u);
        const FakePasteboard::Write written = pasteboard->writes().back();
        EXPECT_EQ(textOf(written.payload), "decided");
        EXPECT_EQ(written.marker, OwnWriteMarker::standard);
        EXPECT_EQ(ownWrites->matches(pasteboard->currentChangeCount()), OwnWrite{clip});
        const ClipEvent event = lastEvent(clip);
        EXPECT_EQ(event.kind, pasted ? ClipEvent::Kind::pasted : ClipEvent::Kind::copied);
        EXPECT_EQ(event.app, editor);
    }
    EXPECT_TRUE(activator->activations().empty());
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"Copied only: userPreference", "Copied only: accessibilityNotGranted",
                                        "Copied only: secureInputActive", "Pasted", "Pasted", "Pasted"}));
}

TEST_F(PasteServiceTest, TheTargetIsTheFrontApplicationOrTheLastOneActivatedFirst)
{
    struct Case {
        const char* name;
        std::optional<AppIdentity> requested;
        std::optional<RunningAppHandle> current;
        std::optional<RunningAppHandle> previous;
        PasteOutcome outcome;
        std::vector<RunningAppHandle> activated;
        ClipEvent::Kind recorded;
        std::optional<AppIdentity> recordedApp;
    };
    const AppIdentity renamedEditor{editor.bundleID, "Another Name"};
    const std::vector<Case> cases{
        {"the requested application in front",
         renamedEditor,
         editorProcess,
         browserProcess,
         PasteOutcome::pasted(),
         {},
         ClipEvent::Kind::pasted,
         renamedEditor},
        {"the requested application was in front last",
         editor,
         browserProcess,
         editorProcess,
         PasteOutcome::pasted(),
         {editorProcess},
         ClipEvent::Kind::pasted,
         editor},
        {"the requested application is gone",
         editor,
         browserProcess,
         browserProcess,
         PasteOutcome::copiedOnly(CopyOnlyReason::targetUnavailable),
         {},
         ClipEvent::Kind::copied,
         editor},
        {"the requested application, nothing known",
         editor,
         std::nullopt,
         std::nullopt,
         PasteOutcome::copiedOnly(CopyOnlyReason::targetUnavailable),
         {},
         ClipEvent::Kind::copied,
         editor},
        {"no request: the front application",
         std::nullopt,
         browserProcess,
         editorProcess,
         PasteOutcome::pasted(),
         {},
         ClipEvent::Kind::pasted,
         browser},
        {"no request, only an earlier application",
         std::nullopt,
         std::nullopt,
         editorProcess,
         PasteOutcome::pasted(),
         {},
         ClipEvent::Kind::pasted,
         std::nullopt},
        {"no request, nothing known",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         PasteOutcome::copiedOnly(CopyOnlyReason::targetUnavailable),
         {},
         ClipEvent::Kind::copied,
         std::nullopt},
    };
    const ClipID clip = storedClip("targeted");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        placeApps(testCase.current, testCase.previous);
        const std::size_t activationsBefore = activator->activations().size();
        const std::size_t writesBefore = writeCount();
        const std::size_t keystrokesBefore = keystrokes();

        PasteRequest request = requestFor("targeted", clip);
        request.target = testCase.requested;
        EXPECT_EQ(performThroughWaits(request), testCase.outcome);

        const std::vector<RunningAppHandle> activations = activator->activations();
        EXPECT_EQ(std::vector<RunningAppHandle>(activations.begin() + static_cast<std::ptrdiff_t>(activationsBefore), activations.end()),
                  testCase.activated);
        EXPECT_EQ(writeCount() - writesBefore, 1u) << "the clip reaches the clipboard either way";
        EXPECT_EQ(keystrokes() - keystrokesBefore, testCase.outcome == PasteOutcome::pasted() ? 1u : 0u);
        const ClipEvent event = lastEvent(clip);
        EXPECT_EQ(event.kind, testCase.recorded);
        EXPECT_EQ(event.app, testCase.recordedApp);
    }
    EXPECT_EQ(activator->timeouts(), std::vector<Duration>{Duration::milliseconds(500)});
}

TEST_F(PasteServiceTest, ATargetThatDoesNotComeForwardGetsACopy)
{
    placeApps(browserProcess, editorProcess);
    activator->setSucceeds(false);
    const ClipID clip = storedClip("refused");
    EXPECT_EQ(perform(requestFor("refused", clip)), PasteOutcome::copiedOnly(CopyOnlyReason::targetUnavailable));
    EXPECT_EQ(writeCount(), 1u);
    EXPECT_EQ(keystrokes(), 0u);
    EXPECT_EQ(lastEvent(clip).kind, ClipEvent::Kind::copied);
    EXPECT_EQ(logged(), (std::vector<std::string>{"Paste target did not come to the front", "Copied only: targetUnavailable"}));
}

TEST_F(PasteServiceTest, ARefusedKeystrokeLeavesTheClipCopiedAndRestoresNothing)
{
    struct Case {
        SynthesisError::Code refusal;
        CopyOnlyReason reason;
    };
    const std::vector<Case> cases{
        {SynthesisError::Code::notTrusted, CopyOnlyReason::accessibilityNotGranted},
        {SynthesisError::Code::eventCreationFailed, CopyOnlyReason::accessibilityNotGranted},
        {SynthesisError::Code::secureInputActive, CopyOnlyReason::secureInputActive},
    };
    const ClipID clip = storedClip("refused");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(caseName(testCase.reason));
        pasteboard->copy(textPayload("before").items);
        synthesizer->setRefusal(SynthesisError(testCase.refusal));
        PasteRequest request = requestFor("refused", clip);
        request.restorePreviousClipboard = true;
        EXPECT_EQ(perform(request), PasteOutcome::copiedOnly(testCase.reason));
        EXPECT_EQ(textOf(pasteboard->writes().back().payload), "refused");
        EXPECT_EQ(lastEvent(clip).kind, ClipEvent::Kind::copied);
        EXPECT_EQ(lastEvent(clip).app, editor);
        EXPECT_EQ(library.clock.pendingTimerCount(), 0u) << "no restore is scheduled";
        const std::vector<std::string> lines = logged();
        EXPECT_EQ(lines.end()[-2], "Posting Ctrl+V failed: " + std::string(caseName(testCase.reason)));
    }
}

TEST_F(PasteServiceTest, CopyingWritesAndRecordsACopyWithoutAnyQuestion)
{
    const ClipID clip = storedClip("copied");
    run(paster().copyToClipboard(textPayload("copied"), clip));
    EXPECT_EQ(textOf(pasteboard->writes().back().payload), "copied");
    EXPECT_EQ(ownWrites->matches(pasteboard->currentChangeCount()), OwnWrite{clip});
    EXPECT_EQ(lastEvent(clip).kind, ClipEvent::Kind::copied);
    EXPECT_EQ(lastEvent(clip).app, std::nullopt);
    EXPECT_EQ(permissions->trustSnapshotQuestions(), 0);
    EXPECT_EQ(keystrokes(), 0u);
    EXPECT_TRUE(logged().empty());
}

TEST_F(PasteServiceTest, PastesRunOneAtATimeInOrderOfArrival)
{
    // The editor must come forward first, so each paste holds its turn through the activation wait.
    placeApps(browserProcess, editorProcess);
    std::vector<Started<PasteOutcome>> pastes;
    pastes.push_back(start(paster().perform(requestFor("1"))));
    driveUntil([&] { return library.clock.pendingTimerCount() > 0; });
    for (const char* text : {"2", "3", "4"})
        pastes.push_back(start(paster().perform(requestFor(text))));
    driveUntil([&] { return library.executor.pendingCount() == 0; });
    EXPECT_EQ(writeCount(), 0u);

    timeUntil([&] { return std::all_of(pastes.begin(), pastes.end(), [](const auto& paste) { return paste.isDone(); }); });
    std::vector<std::string> written;
    for (const FakePasteboard::Write& write : pasteboard->writes())
        written.push_back(textOf(write.payload));
    EXPECT_EQ(written, (std::vector<std::string>{"1", "2", "3", "4"}));

    // Each paste's interval ends before the next one's begins.
    std::vector<std::pair<SignpostPhase, std::uint64_t>> marks;
    for (const LogEntry& entry : log.entries("paste")) {
        if (entry.signpost && entry.signpost->name == "Paste")
            marks.emplace_back(entry.signpost->phase, entry.signpost->id);
    }
    ASSERT_EQ(marks.size(), 8u);
    for (std::size_t paste = 0; paste < 4; ++paste) {
        EXPECT_EQ(marks[paste * 2].first, SignpostPhase::begin);
        EXPECT_EQ(marks[paste * 2 + 1], std::make_pair(SignpostPhase::end, marks[paste * 2].second));
    }
}

TEST_F(PasteServiceTest, ACancelledPasteWritesNothingOnceItGaveUpAndFreesTheTurn)
{
    struct Case {
        const char* name;
        bool needsActivation;
        PasteTiming timing;
        std::size_t writtenWhenCancelled; // the write the cancellation comes after
        std::size_t written;
    };
    const std::vector<Case> cases{
        {"before it started", false, PasteTiming::default_, 0, 0},
        {"during the activation wait", true, PasteTiming::default_, 0, 0},
        {"during the wait before the keystroke", false, PasteTiming{Duration::zero(), Duration::milliseconds(100), Duration::zero()}, 1, 1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        timing = testCase.timing;
        service.reset();
        placeApps(testCase.needsActivation ? browserProcess : editorProcess, editorProcess);
        const std::size_t writesBefore = writeCount();
        const std::size_t keystrokesBefore = keystrokes();

        Started<PasteOutcome> paste = start(paster().perform(requestFor("cancelled")));
        if (testCase.needsActivation || testCase.writtenWhenCancelled > 0) {
            driveUntil(
                [&] { return library.clock.pendingTimerCount() > 0 && writeCount() - writesBefore == testCase.writtenWhenCancelled; });
        }
        paste.cancel();
        driveUntil([&] { return paste.isDone(); });
        EXPECT_TRUE(paste.wasCancelled());
        EXPECT_EQ(writeCount() - writesBefore, testCase.written);
        EXPECT_EQ(keystrokes(), keystrokesBefore);

        placeApps(editorProcess, editorProcess);
        EXPECT_EQ(performThroughWaits(requestFor("next")), PasteOutcome::pasted()) << "the turn is free again";
    }
}

TEST_F(PasteServiceTest, TheWaitsFollowTheTimingAndTheTargetsProfile)
{
    struct Case {
        const char* name;
        bool needsActivation;
        PasteTiming timing;
        std::optional<Duration> profileDelay;
        Duration activationToWrite;
        Duration writeToKeystroke;
        std::optional<Duration> globalDelay = std::nullopt;
    };
    const Duration ms = Duration::milliseconds(1);
    const PasteTiming zero{Duration::zero(), Duration::zero(), Duration::zero()};
    const std::vector<Case> cases{
        {"in front, default timing", false, PasteTiming::default_, std::nullopt, Duration::zero(), Duration::zero()},
        {"activated, default timing", true, PasteTiming::default_, std::nullopt, ms * 60, Duration::zero()},
        {"a profile delay", false, PasteTiming::default_, ms * 200, Duration::zero(), ms * 200},
        {"a longer least wait wins", false, PasteTiming{ms * 60, ms * 300, ms * 500}, ms * 200, Duration::zero(), ms * 300},
        {"a longer profile delay wins", true, PasteTiming{ms * 60, ms * 100, ms * 500}, ms * 200, ms * 60, ms * 200},
        {"zero waits never sleep", true, zero, std::nullopt, Duration::zero(), Duration::zero()},
        {"the global delay where the profile names none", false, PasteTiming::default_, std::nullopt, Duration::zero(), ms * 500, ms * 500},
        {"the profile's delay before the global one", false, PasteTiming::default_, ms * 200, Duration::zero(), ms * 200, ms * 500},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        timing = testCase.timing;
        service.reset();
        syncWait(
            profiles->saveProfile(AppProfile{editor.bundleID, false, std::nullopt, std::nullopt, testCase.profileDelay, std::nullopt, {}}));
        placeApps(testCase.needsActivation ? browserProcess : editorProcess, editorProcess);
        const std::size_t activationsBefore = activator->activations().size();
        const std::size_t writesBefore = writeCount();
        const std::size_t keystrokesBefore = keystrokes();

        paster().setPreferences(PastePreferences{.pasteDelay = testCase.globalDelay});
        PasteRequest request = requestFor("timed");
        request.restorePreviousClipboard = true;
        Started<PasteOutcome> paste = start(paster().perform(request));
        driveUntil([&] { return activator->activations().size() > activationsBefore || writeCount() > writesBefore; });
        EXPECT_EQ(timeUntil([&] { return writeCount() > writesBefore; }), testCase.activationToWrite);
        EXPECT_EQ(timeUntil([&] { return keystrokes() > keystrokesBefore; }), testCase.writeToKeystroke);
        driveUntil([&] { return paste.isDone(); });
        EXPECT_EQ(paste.value(), PasteOutcome::pasted());
        advance(testCase.timing.restoreClipboardAfter);
    }
}

TEST_F(PasteServiceTest, SensitiveClipsAndClipsOfUnknownSensitivityAreMarkedConcealed)
{
    const ClipID plain = storedClip("plain");
    const ClipID secret = storedClip("secret", Sensitivity::sensitive);
    const ClipID code = storedClip("123456", Sensitivity::oneTimeCode);
    const ClipID deleted = storedClip("deleted", Sensitivity::none);
    syncWait(clips->delete_(std::vector<ClipID>{deleted}));
    const PasteboardRepresentation concealed{std::string(concealedType), {}};
    const PasteboardRepresentation alreadyMarked{std::string(concealedType), testing::bytes("secret")};
    const PasteboardPayload twoItems{
        {{{{"public.utf8-plain-text", testing::bytes("a")}, alreadyMarked}}, {{{"public.utf8-plain-text", testing::bytes("b")}}}}};
    PasteboardPayload twoItemsMarked = twoItems;
    twoItemsMarked.items[1].representations.push_back(concealed);

    struct Case {
        const char* name;
        std::optional<ClipID> clip;
        PasteboardPayload written;
    };
    const std::vector<Case> cases{
        {"no clip", std::nullopt, twoItems},
        {"an ordinary clip", plain, twoItems},
        {"a sensitive clip", secret, twoItemsMarked},
        {"a one-time code", code, twoItemsMarked},
        {"a clip deleted since it was chosen", deleted, twoItemsMarked},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PasteRequest request = requestFor("", testCase.clip);
        request.payload = twoItems;
        EXPECT_EQ(perform(request), PasteOutcome::pasted());
        EXPECT_EQ(pasteboard->writes().back().payload, testCase.written);
    }
    // The deleted clip's use has nowhere to go; that is no failure.
    const std::vector<std::string> lines = logged();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "The clip no longer exists; its use is not recorded"), 1);
}

TEST_F(PasteServiceTest, AnUnreadableLibraryCountsAsSensitiveAndNeverFailsThePaste)
{
    const ClipID clip = storedClip("unreadable");
    syncWait(profiles->rememberShape(PasteShape::original, ContentKind::text, editor.bundleID));
    library.write([](Connection& connection) {
        connection.execute("ALTER TABLE clip RENAME TO clip_elsewhere");
        connection.execute("DROP TABLE shape_memory");
    });
    PasteRequest request = requestFor("unreadable", clip);
    request.remembersShape = true;
    EXPECT_EQ(perform(request), PasteOutcome::pasted());
    const PasteboardPayload written = pasteboard->writes().back().payload;
    EXPECT_EQ(written.items[0].representations.back().type, concealedType);
    EXPECT_EQ(logged(), (std::vector<std::string>{"Could not record the clip's use", "Could not remember the paste shape", "Pasted"}));
}

TEST_F(PasteServiceTest, AShapeIsRememberedForTheTargetOnlyWhenPasted)
{
    PasteRequest request = requestFor("shaped");
    request.remembersShape = true;
    request.shape = PasteShape::markdown;
    request.kind = ContentKind::richText;
    EXPECT_EQ(perform(request), PasteOutcome::pasted());
    request.mode = PasteRequest::Mode::copyOnly;
    request.shape = PasteShape::html;
    perform(request);
    EXPECT_EQ(syncWait(profiles->rememberedShape(ContentKind::richText, editor.bundleID)), PasteShape::markdown);
}

// A terminal pastes with Shift+Insert, from PRIMARY: a copy only for one gives PRIMARY the clip
// too, whatever made the paste copy only, so the key the user is told to press pastes the clip
// and not their last selection. Other targets' PRIMARY is the user's and stays alone.
TEST_F(PasteServiceTest, ACopyOnlyForATerminalGivesPrimaryTheClipToo)
{
    struct Case {
        const char* name;
        PasteRequest::Mode mode;
        PermissionStatus permissions;
        bool terminal;
    };
    const PermissionStatus denied{true, false, PasteboardAccessState::allowed};
    const PermissionStatus allowed{true, true, PasteboardAccessState::allowed};
    for (const Case& testCase : {Case{"copy only by preference", PasteRequest::Mode::copyOnly, allowed, true},
                                 Case{"posting keys not allowed", PasteRequest::Mode::direct, denied, true},
                                 Case{"not a terminal", PasteRequest::Mode::copyOnly, allowed, false}}) {
        SCOPED_TRACE(testCase.name);
        permissions->setStatus(testCase.permissions);
        const std::size_t primaryWritesBefore = primarySelection->writes().size();
        PasteRequest request = requestFor(testCase.name);
        request.mode = testCase.mode;
        request.targetPastesFromPrimary = testCase.terminal;
        EXPECT_TRUE(perform(request).copyOnlyReason());
        EXPECT_EQ(textOf(pasteboard->writes().back().payload), testCase.name);
        ASSERT_EQ(primarySelection->writes().size() - primaryWritesBefore, testCase.terminal ? 1u : 0u);
        if (testCase.terminal) {
            EXPECT_EQ(textOf(primarySelection->writes().back().payload), testCase.name);
        }
    }
    EXPECT_EQ(keystrokes(), 0u);
}

// With "Move pasted clips to the top" off a paste still counts, but the clip keeps its place.
TEST_F(PasteServiceTest, APasteLiftsTheClipToTheTopOnlyWhileTheSettingIsOn)
{
    const ClipID older = storedClip("older");
    const ClipID newer = storedClip("newer");
    const auto newest = [&] { return syncWait(clips->recentSummaries(1)).front().id; };
    paster().setPreferences(PastePreferences{.movesToTopAfterPaste = false});
    EXPECT_EQ(perform(requestFor("older", older)), PasteOutcome::pasted());
    EXPECT_EQ(newest(), newer);
    EXPECT_EQ(syncWait(clips->detail(older))->pasteCount, 1) << "the paste still counts";

    paster().setPreferences(PastePreferences{.movesToTopAfterPaste = true});
    EXPECT_EQ(perform(requestFor("older", older)), PasteOutcome::pasted());
    EXPECT_EQ(newest(), older);
}

TEST_F(PasteServiceTest, FileItemsArePastedAsFilesOfThePastedFilesFolder)
{
    PasteRequest request = requestFor("");
    request.payload = {
        {{{{std::string(fileNamePasteboardType), testing::bytes("notes.txt")}, {"public.utf8-plain-text", testing::bytes("the notes")}}}}};
    EXPECT_EQ(perform(request), PasteOutcome::pasted());
    const PasteboardItemSnapshot written = pasteboard->writes().back().payload.items.at(0);
    ASSERT_EQ(written.representations.at(0).type, "public.file-url");
    const std::string url = textOf(pasteboard->writes().back().payload);
    ASSERT_EQ(url.rfind("file://", 0), 0u) << url;
    const std::filesystem::path file = percentDecoded(std::string_view(url).substr(7));
    EXPECT_EQ(file.parent_path().parent_path(), files->directory());
    EXPECT_EQ(file.filename(), "notes.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(written.representations.at(1), (PasteboardRepresentation{"public.utf8-plain-text", testing::bytes("notes.txt")}));
}

TEST_F(PasteServiceTest, FailuresAreThrownWithTheTurnReleasedAndNothingMoreWritten)
{
    struct Case {
        const char* name;
        std::function<PasteRequest()> arrange;
        PasteError::Case error;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases{
        {"an empty payload",
         [] {
             PasteRequest request = requestFor("");
             request.payload.items.clear();
             return request;
         },
         PasteError::Case::payloadUnavailable,
         {}},
        {"a file item without content",
         [] {
             PasteRequest request = requestFor("");
             request.payload = {{{{{std::string(fileNamePasteboardType), testing::bytes("empty.txt")}}}}};
             return request;
         },
         PasteError::Case::payloadUnavailable,
         {}},
        {"a pasted-files folder that cannot be made",
         [this] {
             std::filesystem::create_directory_symlink("/", files->directory().parent_path());
             PasteRequest request = requestFor("");
             request.payload = {
                 {{{{std::string(fileNamePasteboardType), testing::bytes("a.txt")}, {"public.utf8-plain-text", testing::bytes("a")}}}}};
             return request;
         },
         PasteError::Case::pasteboardWriteFailed,
         {"Could not create the pasted-file directory"}},
        {"a refused write",
         [this] {
             pasteboard->setRefusesWrites(true);
             return requestFor("refused");
         },
         PasteError::Case::pasteboardWriteFailed,
         {"Pasteboard write failed"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const PasteRequest request = testCase.arrange();
        const std::size_t logBefore = logged().size();
        const std::size_t writesBefore = writeCount();

        Started<PasteOutcome> paste = start(paster().perform(request));
        driveUntil([&] { return paste.isDone(); });
        EXPECT_EQ(paste.pasteError(), testCase.error);
        Started<void> copy = start(paster().copyToClipboard(request.payload, std::nullopt));
        driveUntil([&] { return copy.isDone(); });
        EXPECT_EQ(copy.pasteError(), testCase.error);
        EXPECT_EQ(writeCount(), writesBefore);
        EXPECT_EQ(keystrokes(), 0u);
        const std::vector<std::string> lines = logged();
        std::vector<std::string> expected(testCase.logged); // once for the paste, once for the copy
        expected.insert(expected.end(), testCase.logged.begin(), testCase.logged.end());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(logBefore), lines.end()), expected);

        pasteboard->setRefusesWrites(false);
        std::filesystem::remove_all(files->directory().parent_path());
    }
    EXPECT_EQ(perform(requestFor("fine")), PasteOutcome::pasted()) << "no failure kept the turn";
}

} // namespace
} // namespace tavlo
