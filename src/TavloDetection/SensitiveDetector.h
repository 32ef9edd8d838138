// The text-facing entry of secret detection: every secret in a copied text as a SensitiveMatch, in
// ascending order of start and without overlaps, reading at most the rules'
// maxTextLengthForSecretScan bytes.
//
// Until the secret scanner is built it finds nothing, and the classifier's secret steps see an
// empty list.
#pragma once

#include "TavloDetection/DetectionRules.h"
#include "TavloDetection/SensitiveMatch.h"

#include <string_view>
#include <vector>

namespace tavlo::SensitiveDetector {

std::vector<SensitiveMatch> detect(std::string_view text, const DetectionRules& rules);

} // namespace tavlo::SensitiveDetector
