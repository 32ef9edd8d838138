// The view of one onboarding step, as the root view shows it in its column.
#pragma once

#include "TavloAppCore/OnboardingModel.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class OnboardingFlow;

ui::View onboardingStepView(const std::shared_ptr<OnboardingFlow>& flow, OnboardingModel::Step step);

} // namespace tavlo
