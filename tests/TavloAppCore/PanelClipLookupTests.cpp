/*
 * Checks how the panel model looks things up and how it reports a paste that ended as a copy.
 * Chains, payloads, summaries and secret text are read through the model from the fake stores, and
 * the tests pin down the order of those reads and which error a failure turns into. The lock test
 * follows the number of prompts as closely as the text returned. Each test makes its own model
 * after filling the fakes it depends on.
 */
#include "PanelModelTesting.h"
#include "TavloAppCore/PanelModelPaste.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "SystemFakes/FakeAuthenticationContext.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDomain/StorageError.h"
#include "TavloDomain/TransformError.h"
#include "TavloSystem/LocalAuthenticator.h"
#include "TavloSystem/PasteKeystroke.h"

namespace tavlo::testing {
namespace {

PasteboardPayload payloadOf(const std::string& text)
{
    return PasteboardPayload{{PasteboardItemSnapshot{{{"public.utf8-plain-text", {text.begin(), text.end()}}}}}};
}

// An empty chain is a valid answer, while a chain that does not exist throws OpenError. A failure
// of the store itself passes through as StorageError, so a caller can tell the two apart.
TEST_F(PanelModelTest, ChainStepsAreReadAnewAndAMissingChainIsNothingToOpen)
{
    const TransformChainID upper{numberedUUID(1)};
    const TransformChainID empty{numberedUUID(2)};
    run(profiles->saveChain(TransformChain{upper, "Upper", {TransformID{"case.upper"}, TransformID{"trim"}}}));
    run(profiles->saveChain(TransformChain{empty, "Nothing", {}}));
    auto model = makeModel({});

    EXPECT_EQ(run(model->chainSteps(upper)), (std::vector<TransformID>{TransformID{"case.upper"}, TransformID{"trim"}}));
    EXPECT_TRUE(run(model->chainSteps(empty)).empty());
    // The same chain was read successfully just above, so the error shows that the steps come from
    // the store on each request and are not remembered.
    run(profiles->deleteChain(upper));
    EXPECT_THROW(run(model->chainSteps(upper)), PanelModel::OpenError);
    profiles->failOperation("transformChains");
    EXPECT_THROW(run(model->chainSteps(empty)), StorageError);
}

TEST_F(PanelModelTest, MergedPayloadStopsAtTheFirstUnreadableClip)
{
    const MergeOptions lines{MergeOptions::Separator(MergeOptions::Separator::Case::newline), MergeOptions::Order::selection};
    // Clip 2 is left without content on purpose; it is the unreadable one in the middle of the
    // merge below.
    for (std::uint32_t number : {1, 3})
        clips->setContent(clip(number), plainTextContent("clip " + std::to_string(number)));
    auto model = makeModel({});

    EXPECT_EQ(run(model->mergedPayload({clip(1)}, lines)), payloadOf("clip 1"));
    EXPECT_THROW(run(model->mergedPayload({clip(1), clip(2), clip(3)}, lines)), StorageError);
    // The first read belongs to the merge of clip 1 alone. The second merge reads clip 1 again,
    // fails on clip 2 and stops.
    EXPECT_EQ(clips->snapshotReads(), (std::vector<ClipID>{clip(1), clip(1), clip(2)})) << "clip 3 never read";
    // An empty selection is an error of the merge itself, not of the store, and so has its own
    // type.
    EXPECT_THROW(run(model->mergedPayload({}, lines)), TransformError);
}

// A summary is found in four places: the shown list, the clips hidden for deletion, the one-time
// code and, last, the store. Only clip 9 is added to the store here, and clip 5 is nowhere, which
// gives OpenError.
TEST_F(PanelModelTest, SummariesComeFromThePanelBeforeTheStore)
{
    ClipSummary code = summary(1, "123456");
    code.sensitivity = Sensitivity::oneTimeCode;
    code.lastUsedAt = startTime;
    clips->add(summary(9, "only stored"));
    auto model = makeModel({code, summary(2, "shown"), summary(3, "hidden")});
    model->hideForDeletion({clip(3)});
    ASSERT_EQ(model->oneTimeCode.get(), code);

    for (std::uint32_t number : {2, 3, 1, 9}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(run(model->resolveSummary(clip(number))).id, clip(number));
    }
    EXPECT_THROW(run(model->resolveSummary(clip(5))), PanelModel::OpenError);
}

// The order matters: without a lock the text is given at once, with a lock it depends on the
// answer, and with the preference off the lock no longer counts.
TEST_F(PanelModelTest, RevealingAsksTheLockOncePerRequestAndGivesNothingWhenRefused)
{
    ClipSummary secret = summary(1, "••••");
    secret.sensitivity = Sensitivity::concealed;
    clips->setContent(secret.id, plainTextContent("hunter2"));
    auto model = makeModel({secret});
    EXPECT_EQ(run(model->revealedText(secret.id, "Reveal")), "hunter2") << "no lock, no prompt";

    int prompts = 0;
    bool answer = false;
    // `answer` is captured by reference and read when a context is made, so changing it later
    // decides the next prompt. One context is made for each prompt, which is what `prompts`
    // counts.
    const auto authenticator = std::make_shared<LocalAuthenticator>([&] {
        ++prompts;
        auto context = std::make_unique<FakeAuthenticationContext>();
        context->answer = answer;
        return context;
    });
    const auto lock = std::make_shared<AppLockModel>(true, AuthenticationAvailability::biometricsOrPassword, main, ThreadPool::shared());
    lock->preferences = preferences;
    lock->time = time;
    lock->authenticator = authenticator;
    preferences->appLockEnabled.set(true);
    model->appLock = lock;

    EXPECT_EQ(run(model->revealedText(secret.id, "Reveal")), std::nullopt);
    EXPECT_EQ(prompts, 1);
    answer = true;
    EXPECT_EQ(run(model->revealedText(secret.id, "Reveal")), "hunter2");
    EXPECT_EQ(prompts, 2);
    // Clip 7 has no content and gives nothing without asking: the count is 2 before this call and
    // still 2 at the end of the test.
    EXPECT_EQ(run(model->revealedText(clip(7), "Reveal")), std::nullopt) << "no content";

    preferences->appLockEnabled.set(false);
    // Even an explicit lock does not bring up a prompt while the application lock is switched off
    // in the preferences.
    lock->lockNow();
    EXPECT_EQ(run(model->revealedText(secret.id, "Reveal")), "hunter2");
    EXPECT_EQ(prompts, 2);
}

// Lost permission and secure input raise an issue besides their status. The other three reasons
// are ordinary copies and share one status that names the application and the paste keys.
TEST_F(PanelModelTest, ACopyInsteadOfAPasteIsReportedByItsReason)
{
    const AppIdentity editor{"org.example.Editor", "Editor"};
    using Code = UserFacingIssue::Code;
    struct Case {
        CopyOnlyReason reason;
        std::optional<UserFacingIssue> issue;
        PanelStatus status;
        Duration shownFor;
    };
    const PanelStatus copiedForEditor{PanelStatus::Copied{editor, pasteCombo(PasteKeystroke::controlV)}};
    const std::vector<Case> cases{
        {CopyOnlyReason::accessibilityNotGranted, UserFacingIssue{Code::accessibilityMissing, std::nullopt},
         PanelStatus{PanelStatus::CopiedInsteadPermissionLost{}}, Duration::seconds(4)},
        {CopyOnlyReason::secureInputActive, UserFacingIssue{Code::secureInput, std::nullopt},
         PanelStatus{PanelStatus::CopiedSecureInput{editor}}, Duration::seconds(2)},
        {CopyOnlyReason::userPreference, std::nullopt, copiedForEditor, Duration::seconds(2)},
        {CopyOnlyReason::targetUnavailable, std::nullopt, copiedForEditor, Duration::seconds(2)},
        {CopyOnlyReason::explicitCopy, std::nullopt, copiedForEditor, Duration::seconds(2)},
    };
    // A new model for each reason starts with no issue and no status, so nothing is left over from
    // the row before.
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(caseName(item.reason)));
        auto model = makeModel({}, editor);
        model->paste().reportCopyOnly(item.reason, false);
        EXPECT_EQ(model->issue.get(), item.issue);
        EXPECT_EQ(model->status.get(), item.status);
        // The status is checked one second before its end and again at its end. For the lost
        // permission, that is after three seconds, still shown, and after four, gone.
        advance(item.shownFor - Duration::seconds(1));
        EXPECT_EQ(model->status.get(), item.status);
        advance(Duration::seconds(1));
        EXPECT_EQ(model->status.get(), std::nullopt);
    }
    auto model = makeModel({}, editor);
    // Without a reason there is nothing to report, so no status appears.
    model->paste().reportCopyOnly(std::nullopt, false);
    EXPECT_EQ(model->status.get(), std::nullopt);
}

} // namespace
} // namespace tavlo::testing
