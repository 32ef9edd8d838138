// The view of one onboarding step, as the root view shows it in its column. Until a step has a
// view of its own, it shows its heading.
#pragma once

#include "TavloAppCore/OnboardingModel.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class OnboardingFlow;

ui::View onboardingStepView(const std::shared_ptr<OnboardingFlow>& flow, OnboardingModel::Step step);

} // namespace tavlo
