// ICU regular expressions: one shared compiled pattern, one matcher per search (matchers hold
// match state and cannot be shared), run directly over the UTF-8 text.
#include "Platform/Text/RegularExpression.h"

#include "Platform/Text/IcuString.h"
#include "Platform/Text/TextError.h"

#include <unicode/regex.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <string>

namespace tavlo {

// Defined here so that the header needs no ICU types.
struct RegularExpression::Implementation {
    std::unique_ptr<icu::RegexPattern> pattern;
};

RegularExpression::RegularExpression(std::string_view pattern, RegularExpressionOptions options)
    : implementation_(std::make_unique<Implementation>())
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    uint32_t flags = options.caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
    implementation_->pattern.reset(icu::RegexPattern::compile(icuText::fromUTF8(pattern), flags, parseError, status));
    // Throwing from the constructor means that no object exists without a compiled pattern.
    if (U_FAILURE(status)) {
        throw TextError("The regular expression does not compile (" + std::string(u_errorName(status)) + " at line "
                        + std::to_string(parseError.line) + ", offset " + std::to_string(parseError.offset)
                        + "); check the pattern's syntax");
    }
}

// These are defaulted here, where Implementation is complete, because unique_ptr must see the
// whole type to delete it. A moved-from expression holds no implementation and must not be
// searched until it is assigned again.
RegularExpression::~RegularExpression() = default;
RegularExpression::RegularExpression(RegularExpression&&) noexcept = default;
RegularExpression& RegularExpression::operator=(RegularExpression&&) noexcept = default;

RegularExpressionSearch RegularExpression::search(std::string_view text, Duration timeLimit) const
{
    assert(timeLimit > Duration::zero() && "a search from outside input needs a time limit");
    UErrorCode status = U_ZERO_ERROR;
    // The UText reads the caller's bytes in place, so the text must stay alive and unchanged until
    // the search returns. It is declared before the matcher, which is therefore destroyed first.
    icuText::UTextHandle subject(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    std::unique_ptr<icu::RegexMatcher> matcher(implementation_->pattern->matcher(status));
    // ICU calls do nothing once the status holds a failure, so one check covers both opening the
    // text and making the matcher.
    if (U_FAILURE(status))
        throw TextError(std::string("Could not start a regular-expression search: ") + u_errorName(status));
    matcher->reset(subject.get());
    // ICU reads 0 as "no limit", so a limit below one step still allows one.
    auto steps = static_cast<int32_t>(std::clamp<std::int64_t>(timeLimit.wholeMilliseconds(), 1, INT32_MAX));
    // A limit of 50 ms becomes 50 steps; one of less than a millisecond counts as 0 whole
    // milliseconds and is raised to 1.
    matcher->setTimeLimit(steps, status);
    bool found = U_SUCCESS(status) && matcher->find(status);
    // Both codes are failures to U_FAILURE as well, so they must be picked out before the check
    // that throws.
    if (status == U_REGEX_TIME_OUT || status == U_REGEX_STACK_OVERFLOW)
        return RegularExpressionSearch::timedOut;
    if (U_FAILURE(status))
        throw TextError(std::string("A regular-expression search failed: ") + u_errorName(status));
    return found ? RegularExpressionSearch::matched : RegularExpressionSearch::notMatched;
}

} // namespace tavlo
