// The application core's own texts: the self-test sample, the three practice clips of onboarding
// and the name of the pinboard that receives an import, each in the current locale from the
// core's catalogue, "TavloKit_TavloAppCore.bundle", with its English default built in. The
// self-test sample's only default is its key, so a printed key shows the catalogue was not found.
#pragma once

#include "Platform/Text/CatalogueText.h"

#include <span>
#include <string>
#include <string_view>

namespace tavlo::AppCoreStrings {

// Every text below but the sample, with its key, English default and translator comment.
std::span<const CatalogueText> catalogue();
// "appcore.selftest.sample": printed by the self-test to show the core's texts are in place.
std::string selftestSample();
// "appcore.onboarding.sample.sentence": a friendly sentence the user practises pasting.
std::string onboardingSampleSentence();
// "appcore.onboarding.sample.link": a link to practise with; a valid URL.
std::string onboardingSampleLink();
// "appcore.onboarding.sample.list": three short lines, each becoming one queue entry.
std::string onboardingSampleList();
// "appcore.import.pinboardName %@": the pinboard holding an import's clips, with the name of the
// application whose store was imported in place of the placeholder.
std::string importPinboardName(std::string_view applicationName);

} // namespace tavlo::AppCoreStrings
