// The content kind and facets (at most 12) of the plain text of one copy.
//
// A fixed cascade runs cheap checks first and costly ones later, each gated by a detector switch
// and a size limit, and stops at the first stage that answers:
//   1. a text over the rules' maxTextLengthForDeepDetection bytes is cut to that many and, unless
//      the structured-data switch is off, judged first by its first and last non-blank bytes
//      alone (a JSON or XML frame is taken without reading what lies between);
//   2. a text of at most 2048 bytes goes through the single-text tests: emoji, colour, e-mail,
//      "tel:" numbers, link, file path, date, identifier, phone number, then shell command,
//      postal address, and the data detector over the whole text;
//   3. structured data, stack traces, Markdown against source code;
//   4. otherwise plain text, with the links, addresses, data-detector finds, hex colours, UUIDs
//      and IP addresses found inside it.
// Markdown signals and the token scan read at most 8192 bytes, link and e-mail extraction stops
// at 8 of each, and the data detector sees only texts of at most 400 UTF-16 units.
//
// An analyser keeps no state between calls and never fails; the classifier makes one for each
// classification.
#pragma once

#include "TavloDetection/DataDetection.h"
#include "TavloDetection/DateRecognizer.h"
#include "TavloDetection/DetectionRules.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/Facet.h"

#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace tavlo {

struct TextAnalyzer {
    DetectionRules rules;
    std::shared_ptr<const DataDetection> dataDetection;
    DateRecognizer dates;

    struct Analysis {
        ContentKind kind;
        std::vector<Facet> facets;

        bool operator==(const Analysis&) const = default;
    };

    // Kind text without facets for a text that is empty once blanks are trimmed.
    Analysis analyze(std::string_view text) const;

private:
    // The trimmed text of one analysis, with what the data detector found in it once a stage asked,
    // so that the whole-text stage and facet collection ask it only once.
    struct Working {
        std::string_view trimmed;
        std::optional<std::vector<DataDetection::Match>> detected;
    };

    std::optional<Analysis> classifyOversizedText(std::string_view text) const;
    std::optional<Analysis> classifyShortText(Working& text) const;
    std::optional<Analysis> detectWholeTextData(Working& text) const;
    std::optional<Analysis> classifyStructure(Working& text) const;
    Analysis markdownClassification(Working& text) const;
    std::vector<Facet> collectFacets(Working& text) const;
    std::vector<Facet> scanTokenFacets(std::string_view bytes) const;
    const std::vector<DataDetection::Match>& detectedData(Working& text) const;
    std::set<FacetKind> dataDetectionKinds() const;
};

} // namespace tavlo
