/*
 * Picks the part of a scenario's sample data that a model needs and hands it to that model's own
 * factory or constructor. Where the factory has no parameter for a value, the value is written
 * into the model's observable afterwards, before the caller receives the model. State is set
 * directly instead of through the models' actions, so a preview shows a situation without the work
 * that would normally lead to it.
 */
#include "TavloAppCore/ModelPreviews.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"

namespace tavlo::ModelPreviews {

std::shared_ptr<QueueModel> queue(PreviewScenario scenario, MainExecutor& main, ContinuousClock& clock)
{
    return QueueModel::preview(PreviewData::of(scenario).queue, main, clock);
}

std::shared_ptr<PermissionsModel> permissions(PreviewScenario scenario)
{
    return PermissionsModel::preview(PreviewData::of(scenario).permissions);
}

std::shared_ptr<CaptureStatusModel> capture(PreviewScenario scenario)
{
    const PreviewData data = PreviewData::of(scenario);
    auto model = CaptureStatusModel::preview(data.capture);
    // Low disk space is a separate field of the sample, not part of its capture state, so it is
    // set once the model exists.
    model->isLowOnDisk.set(data.lowDisk);
    return model;
}

std::shared_ptr<OrganizationModel> organization(PreviewScenario scenario, MainExecutor& main)
{
    // Not const, unlike the other samples here, so that both lists can be moved out of it.
    PreviewData data = PreviewData::of(scenario);
    return OrganizationModel::preview(std::move(data.pinboards), std::move(data.tags), main);
}

std::shared_ptr<SnippetsModel> snippets(PreviewScenario scenario, SnippetsModel::Links links)
{
    return SnippetsModel::preview(PreviewData::of(scenario).snippets, std::move(links));
}

std::shared_ptr<LedgerModel> ledger(PreviewScenario scenario)
{
    return std::make_shared<LedgerModel>(PreviewData::of(scenario).ledger);
}

std::shared_ptr<OnboardingModel> onboarding(PreviewScenario scenario, MainExecutor& main, ContinuousClock& clock,
                                            OnboardingModel::Links links)
{
    auto model = OnboardingModel::make(main, clock, std::move(links));
    // The optional is tested for presence, not for its value: a scenario on the first step,
    // welcome, still takes this branch. The step is set directly because goTo() would start
    // permission polling or add sample clips.
    if (const std::optional<OnboardingModel::Step> step = PreviewData::of(scenario).onboardingStep)
        model->step.set(*step);
    else
        model->isFinished.set(true);
    return model;
}

std::shared_ptr<ProfilesModel> profiles(PreviewScenario scenario, MainExecutor& main)
{
    const PreviewData data = PreviewData::of(scenario);
    // Besides giving the empty model, this return protects the clips.front() below, which needs at
    // least one clip.
    if (data.clips.empty())
        return ProfilesModel::make({}, {}, {}, {}, main);
    const TransformChain chain{
        TransformChainID(PreviewData::sampleID(501)), "Clean and trim", {TransformID{"url.clean"}, TransformID{"whitespace.trim"}}};
    std::vector<AppProfile> profiles{
        AppProfile{"com.apple.Terminal", false, PasteShape::plainText, std::nullopt, std::nullopt, std::nullopt, {}},
        AppProfile{"com.1password.1password", true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}},
    };
    // Bound to the first sample clip, so the shortcut refers to a clip that exists in the same
    // scenario's data.
    ProfilesModel::HotkeyBindings bindings{
        {HotkeyAction::pasteClip(data.clips.front().id), KeyCombo{18, {KeyCombo::Modifiers::control, KeyCombo::Modifiers::option}}},
    };
    std::vector<TransformDescriptor> catalog{
        TransformDescriptor{TransformID{"case.upper"}, "case", false},
        TransformDescriptor{TransformID{"json.prettify"}, "json", true},
    };
    auto model = ProfilesModel::make(std::move(profiles), {chain}, std::move(bindings), std::move(catalog), main);
    model->rememberedShapes.set(data.rememberedShapes);
    return model;
}

std::shared_ptr<AppLockModel> appLock(PreviewScenario scenario, MainExecutor& main, Executor& authentication, AppLockModel::Links links)
{
    // The availability is a fixed value, so the preview looks the same whatever the computer
    // offers.
    return std::make_shared<AppLockModel>(PreviewData::of(scenario).appLocked, AuthenticationAvailability::biometricsOrPassword, main,
                                          authentication, std::move(links));
}

std::shared_ptr<DataTransferModel> dataTransfer(PreviewScenario scenario, MainExecutor& main, Executor& utility)
{
    auto model = DataTransferModel::make(main, utility);
    // The report comes from the sample; no import runs to produce it.
    model->lastReport.set(PreviewData::of(scenario).importReport);
    return model;
}

} // namespace tavlo::ModelPreviews
