// The sample data of the design-time previews and the factories that build models from it: what
// each scenario changes, the details of sample clips, and the sample profiles and onboarding.
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloAppCore/ModelPreviews.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/QueueModel.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::sample;

// The fixture adds nothing of its own; the main executor and the clock that the factories take
// come from AppCoreTest.
class PreviewDataTest : public testing::AppCoreTest { };

TEST_F(PreviewDataTest, ScenariosAreNamedByTheirCaseNamesExactly)
{
    // Each scenario has to survive the trip to its name and back. If two shared a name, the lookup
    // could return only one of them and the loop would fail for the other.
    for (const PreviewScenario scenario : allPreviewScenarios)
        EXPECT_EQ(fromRawValue<PreviewScenario>(rawValue(scenario)), scenario);
    EXPECT_EQ(fromRawValue<PreviewScenario>("edgeStates"), PreviewScenario::edgeStates);
    // The lookup is case-sensitive, and an unknown name gives nullopt instead of falling back to
    // some default scenario.
    EXPECT_EQ(fromRawValue<PreviewScenario>("EdgeStates"), std::nullopt);
    EXPECT_EQ(fromRawValue<PreviewScenario>("busy"), std::nullopt);
    // The number lands in the last digits of an otherwise fixed UUID, so sample identifiers are
    // the same on every run and can be compared across scenarios.
    EXPECT_EQ(PreviewData::sampleID(1).uuidString(), "00000000-0000-7000-8000-000000000001");
}

TEST_F(PreviewDataTest, EachScenarioChangesItsOwnFieldsOfItsBase)
{
    const PreviewData typical = PreviewData::typical();
    // Asserted, not just expected, because the queue checks below read the front clip and
    // dereference its title.
    ASSERT_EQ(typical.clips.size(), 12u);
    EXPECT_EQ(typical.pinboards.size(), 3u);
    EXPECT_EQ(typical.snippets.front().body, "Best,\n{input:Name}");

    // Both scenarios have empty lists; the onboarding step is what tells them apart.
    for (const PreviewScenario scenario : {PreviewScenario::empty, PreviewScenario::onboarding}) {
        const PreviewData data = PreviewData::of(scenario);
        EXPECT_TRUE(data.clips.empty() && data.pinboards.empty() && data.tags.empty() && data.snippets.empty() && data.ledger.empty());
        EXPECT_EQ(data.onboardingStep.has_value(), scenario == PreviewScenario::onboarding);
    }
    const PreviewData missing = PreviewData::of(PreviewScenario::permissionsMissing);
    EXPECT_EQ(missing.permissions, (PermissionStatus{false, false, PasteboardAccessState::ask}));
    // The missing accessibility permission also shows in the paste outcome: the clip is only
    // copied, with that permission as the reason.
    EXPECT_EQ(missing.pasteOutcome, PasteOutcome::copiedOnly(CopyOnlyReason::accessibilityNotGranted));

    const QueueState active = PreviewData::of(PreviewScenario::queueActive).queue;
    EXPECT_EQ(active.entries.size(), 4u);
    // A cursor of 1 in a queue of four entries is what the queue model reports as delivering(1, 4)
    // in the factories test, so the two have to change together.
    EXPECT_EQ(active.cursor, 1);
    // Queue entries reuse the identifier and title of a typical clip. The entry holds the bare
    // UUID, which is why the clip's identifier is unwrapped before the comparison.
    EXPECT_EQ(active.entries.front().id, typical.clips.front().id.uuid());
    EXPECT_EQ(active.entries.front().label, *typical.clips.front().title);
    const QueueState collecting = PreviewData::of(PreviewScenario::collecting).queue;
    EXPECT_TRUE(collecting.isCollecting);
    EXPECT_EQ(collecting.entries.size(), 3u);
    EXPECT_EQ(collecting.afterPaste, QueueState::AfterPasteAction::tab);

    // Vector equality compares the order too: the selection stays 5, 2, 7 and is not sorted by
    // identifier.
    EXPECT_EQ(PreviewData::of(PreviewScenario::multiSelection).selection, (std::vector<ClipID>{sample(5), sample(2), sample(7)}));
    EXPECT_TRUE(PreviewData::of(PreviewScenario::copyOnly).copyOnly);
    EXPECT_TRUE(PreviewData::of(PreviewScenario::peek).peekActive);
    EXPECT_TRUE(PreviewData::of(PreviewScenario::appLocked).appLocked);
    // Kept in a named local because get_if returns a pointer into the variant, which has to
    // outlive the checks that read through it.
    const CaptureState pausedState = PreviewData::of(PreviewScenario::capturePaused).capture;
    const auto* paused = std::get_if<CaptureState::Paused>(&pausedState.state);
    // A null pointer means that the variant holds another state, so the test stops before reading
    // the reason.
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->reason, CaptureState::PauseReason::user);
}

TEST_F(PreviewDataTest, TheSensitiveScenarioPutsTheSecretFirstAndKeepsTheCodeApart)
{
    const PreviewData data = PreviewData::of(PreviewScenario::sensitive);
    // Thirteen is the twelve typical clips plus the secret, which goes in front and moves sample 1
    // to index 1.
    ASSERT_EQ(data.clips.size(), 13u);
    EXPECT_EQ(data.clips.front().id, sample(90));
    EXPECT_EQ(data.clips.front().sensitivity, Sensitivity::sensitive);
    // size() counts bytes, not characters, so any edit to the sample secret that changes its
    // encoded length fails here.
    EXPECT_EQ(data.clips.front().previewText.size(), 38u);
    EXPECT_EQ(data.clips[1].id, sample(1));
    // Two more than the three entries that the ledger model shows for the typical scenario.
    EXPECT_EQ(data.ledger.size(), 5u);

    // The one-time code is reached by its identifier; the count above has no room for it beside
    // the typical clips and the secret.
    const std::optional<ClipDetail> code = data.detail(sample(91));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->summary.sensitivity, Sensitivity::oneTimeCode);
}

TEST_F(PreviewDataTest, DetailsComeFromTheSampleClipsAndTheirPinboards)
{
    const PreviewData data = PreviewData::typical();
    const std::optional<ClipDetail> link = data.detail(sample(1));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->provenance.windowTitle, "Safari window");
    EXPECT_TRUE(link->provenance.url.has_value());
    // The facet list is exactly the primary facet, so this sample clip must have one for the
    // dereference to be valid.
    EXPECT_EQ(link->facets, std::vector<Facet>{*link->summary.primaryFacet});
    ASSERT_EQ(link->tags.size(), 1u);
    EXPECT_EQ(link->tags.front().name, "invoice");
    EXPECT_EQ(link->pinboards, std::vector<PinboardID>{PinboardID(PreviewData::sampleID(203))});
    EXPECT_EQ(link->history.size(), 1u);

    const std::optional<ClipDetail> text = data.detail(sample(2));
    ASSERT_TRUE(text);
    // Sample 2 is the opposite case to the link: without a URL or tags, and with an empty facet
    // list.
    EXPECT_FALSE(text->provenance.url.has_value());
    EXPECT_TRUE(text->facets.empty());
    EXPECT_TRUE(text->tags.empty());
    EXPECT_EQ(text->pinboards, std::vector<PinboardID>{PinboardID(PreviewData::sampleID(201))});
    // An identifier that no sample uses gives nullopt, not a detail with empty fields.
    EXPECT_EQ(data.detail(sample(77)), std::nullopt);
}

TEST_F(PreviewDataTest, LongTurkishTextsAndEdgeStates)
{
    const PreviewData turkish = PreviewData::of(PreviewScenario::longTurkishStrings);
    for (std::size_t index = 0; index < turkish.clips.size(); ++index) {
        // Adds the index to a failure message, which would otherwise not tell which clip was
        // wrong.
        SCOPED_TRACE(index);
        // The last clip in each group of four is an address: index 3 leaves remainder 3, while
        // index 4 leaves 0 and is text again.
        EXPECT_EQ(turkish.clips[index].kind, index % 4 == 3 ? ContentKind::address : ContentKind::text);
        EXPECT_EQ(turkish.clips[index].title.has_value(), index == 0);
    }
    EXPECT_EQ(turkish.pasteTarget, (AppIdentity{"com.apple.iWork.Pages", "Pages Belgesi"}));

    const PreviewData edges = PreviewData::of(PreviewScenario::edgeStates);
    EXPECT_TRUE(edges.clips[0].isLocked);
    EXPECT_TRUE(edges.clips[1].isEdited);
    ASSERT_TRUE(edges.filterCounts);
    EXPECT_EQ(edges.filterCounts->kinds.size(), 12u);
    std::vector<std::string> bundles;
    for (const FilterCounts::AppCount& each : edges.filterCounts->apps) {
        EXPECT_EQ(each.count, 1);
        bundles.push_back(each.app.bundleID);
    }
    EXPECT_EQ(bundles.front(), "com.apple.AddressBook");
    EXPECT_EQ(bundles[1], "com.apple.Maps");
    EXPECT_EQ(bundles[2], "com.apple.Safari");
    EXPECT_EQ(bundles.back(), "com.tinyspeck.slackmacgap");
    // The first three entries and the last are pinned above; the order check covers those between
    // without listing them. The comparison is by plain string order, so capitals sort before small
    // letters.
    EXPECT_TRUE(std::is_sorted(bundles.begin(), bundles.end()));
    EXPECT_EQ(edges.importReport, (DataTransferModel::ImportSummary{3998, 212, 0}));
}

TEST_F(PreviewDataTest, TheFactoriesFillTheirModelsFromTheScenario)
{
    EXPECT_EQ(ModelPreviews::queue(PreviewScenario::queueActive, main, clock)->phase(), QueuePhase::delivering(1, 4));
    EXPECT_FALSE(ModelPreviews::permissions(PreviewScenario::permissionsMissing)->canPostKeystrokes());
    EXPECT_TRUE(ModelPreviews::capture(PreviewScenario::edgeStates)->isLowOnDisk.get());
    EXPECT_TRUE(ModelPreviews::appLock(PreviewScenario::appLocked, main, main)->isLocked.get());
    EXPECT_EQ(ModelPreviews::ledger(PreviewScenario::typical)->entries.get().size(), 3u);
    EXPECT_EQ(ModelPreviews::dataTransfer(PreviewScenario::edgeStates, main, main)->lastReport.get(),
              (DataTransferModel::ImportSummary{3998, 212, 0}));

    const auto onboarding = ModelPreviews::onboarding(PreviewScenario::onboarding, main, clock);
    EXPECT_EQ(onboarding->step.get(), OnboardingModel::Step::pasteboardAccess);
    EXPECT_FALSE(onboarding->isFinished.get());
    // Going through the full scenario list means that a newly added scenario is also expected to
    // start with onboarding finished.
    for (const PreviewScenario scenario : allPreviewScenarios) {
        if (scenario != PreviewScenario::onboarding) {
            EXPECT_TRUE(ModelPreviews::onboarding(scenario, main, clock)->isFinished.get()) << rawValue(scenario);
        }
    }

    for (const PreviewScenario scenario : {PreviewScenario::empty, PreviewScenario::onboarding}) {
        const auto profiles = ModelPreviews::profiles(scenario, main);
        EXPECT_TRUE(profiles->profiles.get().empty() && profiles->chains.get().empty() && profiles->hotkeyBindings.get().empty()
                    && profiles->catalog.get().empty());
    }
    const auto sensitive = ModelPreviews::profiles(PreviewScenario::sensitive, main);
    EXPECT_EQ(sensitive->profiles.get().size(), 2u);
    // Asserted because the next checks dereference begin(), which is not valid on an empty map.
    ASSERT_EQ(sensitive->hotkeyBindings.get().size(), 1u);
    // The shortcut points at sample 90, the secret clip that this scenario puts first, so the
    // identifiers of both samples must stay in step.
    EXPECT_EQ(sensitive->hotkeyBindings.get().begin()->first, HotkeyAction::pasteClip(sample(90)));
    EXPECT_EQ(sensitive->hotkeyBindings.get().begin()->second.modifiers.rawValue, 6144u);
    EXPECT_EQ(ModelPreviews::profiles(PreviewScenario::edgeStates, main)->rememberedShapes.get().size(), 2u);
    // Runs whatever the factories have left queued on the main executor before the test ends.
    main.runUntilIdle();
}

} // namespace
} // namespace tavlo
