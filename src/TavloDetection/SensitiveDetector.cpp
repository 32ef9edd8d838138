// No secret scanner yet: no text holds a secret.
#include "TavloDetection/SensitiveDetector.h"

namespace tavlo::SensitiveDetector {

std::vector<SensitiveMatch> detect(std::string_view, const DetectionRules&)
{
    return {};
}

} // namespace tavlo::SensitiveDetector
