#include "TavloCapture/CaptureConfiguration.h"

#include "Platform/Text/Folding.h"
#include "Platform/Text/RegularExpression.h"
#include "Platform/Text/TextError.h"
#include "Platform/Text/Trimming.h"
#include "TavloCapture/CaptureTypes.h"

#include <optional>

namespace tavlo {

namespace {

constexpr FoldingOptions caseAndDiacritics{.caseInsensitive = true, .diacriticInsensitive = true};

// Whether one regular expression is found in the text; none when the pattern does not compile.
std::optional<bool> regularExpressionFound(std::string_view text, std::string_view pattern)
{
    std::optional<RegularExpression> expression;
    try {
        expression.emplace(pattern, RegularExpressionOptions{.caseInsensitive = true});
    } catch (const TextError&) {
        return std::nullopt;
    }
    try {
        return expression->search(text, RegularExpression::userPatternTimeLimit) == RegularExpressionSearch::matched;
    } catch (const TextError&) {
        return false;  // a search that fails counts as no match; the next pattern is tried
    }
}

// Types that the content switches never treat as "other formats".
bool isKnownFormat(const std::string& type)
{
    return CaptureTypes::textTypes().contains(type) || CaptureTypes::metadataTypes().contains(type)
           || CaptureTypes::isImageType(type) || CaptureTypes::isRichTextType(type) || CaptureTypes::isPDFType(type)
           || type == "public.file-url" || type == "NSFilenamesPboardType" || CaptureTypes::legacyAliases().contains(type);
}

} // namespace

CaptureConfiguration::CaptureConfiguration(PollCadence cadence, ReadPolicy readPolicy, bool captureImages,
                                           bool captureFiles, bool captureRichText, Duration keepConcealedInMemory,
                                           bool readWhenAccessUndetermined, bool textOnly)
    : cadence(cadence), readPolicy(std::move(readPolicy)), captureImages(captureImages), captureFiles(captureFiles),
      captureRichText(captureRichText), keepConcealedInMemory(keepConcealedInMemory),
      readWhenAccessUndetermined(readWhenAccessUndetermined), textOnly(textOnly)
{
}

std::set<std::string> CaptureConfiguration::skipTypes(const std::set<std::string>& declared) const
{
    std::set<std::string> skipped = readPolicy.skipTypes;
    for (const std::string& type : declared) {
        const bool isText = CaptureTypes::textTypes().contains(type);
        const bool isMetadata = CaptureTypes::metadataTypes().contains(type);
        const bool excluded = (!captureImages && CaptureTypes::isImageType(type))
                              || (!captureRichText && CaptureTypes::isRichTextType(type))
                              || (textOnly && !isText && !isMetadata) || (!capturePDFs && CaptureTypes::isPDFType(type))
                              || (!captureText && isText && !isMetadata) || (!captureOtherFormats && !isKnownFormat(type));
        if (excluded)
            skipped.insert(type);
    }
    return skipped;
}

bool CaptureConfiguration::matchesAny(std::string_view text, const std::vector<std::string>& patterns)
{
    std::optional<std::string> foldedText;  // made once, for the first pattern that needs it
    for (const std::string& pattern : patterns) {
        const std::string_view trimmedPattern = trimmed(pattern, isSpaceOrTab);
        if (trimmedPattern.empty())
            continue;
        if (const std::optional<bool> found = regularExpressionFound(text, trimmedPattern)) {
            if (*found)
                return true;
            continue;
        }
        if (!foldedText)
            foldedText = folded(text, caseAndDiacritics);
        if (foldedText->find(folded(trimmedPattern, caseAndDiacritics)) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace tavlo
