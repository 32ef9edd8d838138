// The scan of a bounded prefix; the scanner's byte offsets are already offsets into the text.
#include "TavloDetection/SensitiveDetector.h"

#include "TavloDetection/SecretScanner.h"

#include <algorithm>
#include <cassert>

namespace tavlo::SensitiveDetector {

std::vector<SensitiveMatch> detect(std::string_view text, const DetectionRules& rules)
{
    // A negative limit becomes 0, since the cast to an unsigned type would turn it into a huge
    // one; the scanner then gets an empty text.
    const auto limit = static_cast<std::size_t>(std::max<std::int64_t>(rules.maxTextLengthForSecretScan, 0));
    const std::string_view scanned = text.substr(0, std::min(limit, text.size()));
    std::vector<SecretScanner::Found> finds = SecretScanner(scanned, rules.entropyThresholdBitsPerChar).scan();
    std::vector<SensitiveMatch> matches;
    matches.reserve(finds.size());
    for (SecretScanner::Found& found : finds) {
        // The scan owes its caller non-empty ranges, sorted and disjoint: after a find ending at
        // 10 the next may start at 10, not at 9. Defining NDEBUG removes both checks.
        assert(found.range.lower < found.range.upper && found.range.upper <= scanned.size());
        assert((matches.empty() || matches.back().end <= found.range.lower) && "in ascending order, without overlaps");
        matches.push_back({std::move(found.kind), found.range.lower, found.range.upper});
    }
    return matches;
}

std::vector<SensitiveMatch> detect(std::string_view text)
{
    return detect(text, DetectionRules::default_());
}

} // namespace tavlo::SensitiveDetector
