// The design-time factories: each builds one model from the sample data of a preview scenario,
// connected to no store, port, clock, checker or authenticator and running no task, for the views'
// previews. Nothing in the running application calls them. Each builds its own sample data; the
// executors they take are only those the models need to exist.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PreviewScenario.h"
#include "TavloAppCore/SnippetsModel.h"

#include <memory>

namespace tavlo {

class CaptureStatusModel;
class DataTransferModel;
class LedgerModel;
class OrganizationModel;
class PermissionsModel;
class ProfilesModel;
class QueueModel;

namespace ModelPreviews {

std::shared_ptr<QueueModel> queue(PreviewScenario scenario, MainExecutor& main, ContinuousClock& clock);
std::shared_ptr<PermissionsModel> permissions(PreviewScenario scenario);
std::shared_ptr<CaptureStatusModel> capture(PreviewScenario scenario);
std::shared_ptr<OrganizationModel> organization(PreviewScenario scenario, MainExecutor& main);
std::shared_ptr<SnippetsModel> snippets(PreviewScenario scenario, SnippetsModel::Links links = {});
std::shared_ptr<LedgerModel> ledger(PreviewScenario scenario);
// On the scenario's step, or finished when it has none.
std::shared_ptr<OnboardingModel> onboarding(PreviewScenario scenario, MainExecutor& main, ContinuousClock& clock,
                                            OnboardingModel::Links links = {});
// Sample profiles, a chain, a per-clip shortcut and a small catalogue; empty without clips.
std::shared_ptr<ProfilesModel> profiles(PreviewScenario scenario, MainExecutor& main);
std::shared_ptr<AppLockModel> appLock(PreviewScenario scenario, MainExecutor& main, Executor& authentication,
                                      AppLockModel::Links links = {});
std::shared_ptr<DataTransferModel> dataTransfer(PreviewScenario scenario, MainExecutor& main, Executor& utility);

} // namespace ModelPreviews

} // namespace tavlo
