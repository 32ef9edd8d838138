// Summaries of the kinds the previews analyse, and the syntax runs of a highlighted line written
// compactly, for the tests of the previews module.
#pragma once

#include "DomainFakes/SampleSummaries.h"
#include "TavloPreviews/SyntaxRun.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo::testing {

inline ClipSummary classifiedSummary(ContentKind kind, std::optional<Facet> facet, std::string text = "",
                                     Sensitivity sensitivity = Sensitivity::none)
{
    ClipSummary result = summary(1, std::move(text));
    result.kind = kind;
    result.primaryFacet = std::move(facet);
    result.sensitivity = sensitivity;
    result.byteSize = static_cast<std::int64_t>(result.previewText.size());
    return result;
}

inline std::string repeated(std::string_view piece, std::size_t count)
{
    std::string text;
    for (std::size_t index = 0; index < count; ++index)
        text += piece;
    return text;
}

// A line's runs as (text, role name) pairs, which read well in failure messages.
inline std::vector<std::pair<std::string, std::string>> described(const SyntaxRun::Line& line)
{
    std::vector<std::pair<std::string, std::string>> runs;
    for (const SyntaxRun& run : line)
        runs.emplace_back(run.text, std::string(RawValues<TavloSyntaxColor>::texts[static_cast<std::size_t>(run.role)]));
    return runs;
}

} // namespace tavlo::testing
