// The text-facing entry of secret detection: every secret in a copied text as a SensitiveMatch,
// in ascending order of start and without overlaps.
//
// At most the rules' maxTextLengthForSecretScan bytes of the text are scanned, cut on bytes: a
// cut inside a multi-byte character scans its leading bytes like any others, and a secret that
// begins beyond the cut, or straddles it, is not reported or is reported cut short. A match's
// offsets are UTF-8 byte offsets into the text that was passed in. Nothing fails, nothing is
// logged, and any number of calls may run at once on any threads.
#pragma once

#include "TavloDetection/DetectionRules.h"
#include "TavloDetection/SensitiveMatch.h"

#include <string_view>
#include <vector>

namespace tavlo::SensitiveDetector {

std::vector<SensitiveMatch> detect(std::string_view text, const DetectionRules& rules);
// The same under the default rules.
std::vector<SensitiveMatch> detect(std::string_view text);

} // namespace tavlo::SensitiveDetector
