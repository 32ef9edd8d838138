// Numeric collation with ICU's collation service.
#include "Platform/Text/Collator.h"

#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/TextError.h"

#include <unicode/coll.h>

#include <string>

namespace tavlo {

// Holds the ICU type here, so Collator.h needs no ICU header.
struct Collator::Implementation {
    std::unique_ptr<icu::Collator> collator;
};

Collator::Collator(std::string_view localeIdentifier, Strength strength) : implementation_(std::make_unique<Implementation>())
{
    UErrorCode status = U_ZERO_ERROR;
    implementation_->collator.reset(icu::Collator::createInstance(icuText::localeNamed(localeIdentifier), status));
    // An unknown locale sets only a warning, which U_SUCCESS accepts. After a real failure the
    // collator may be null, so the attributes are set only on success, and the one check at the
    // end reports whichever step failed first.
    if (U_SUCCESS(status))
        implementation_->collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    if (U_SUCCESS(status))
        implementation_->collator->setAttribute(UCOL_STRENGTH, strength == Strength::secondary ? UCOL_SECONDARY : UCOL_TERTIARY, status);
    if (U_FAILURE(status))
        throw TextError("Could not make a collator for the locale \"" + std::string(localeIdentifier) + "\": " + u_errorName(status));
}

// Defaulted here because unique_ptr needs the complete Implementation to delete it. A moved-from
// collator holds none and must not compare until it is assigned again.
Collator::~Collator() = default;
Collator::Collator(Collator&&) noexcept = default;
Collator& Collator::operator=(Collator&&) noexcept = default;

std::weak_ordering Collator::compare(std::string_view left, std::string_view right) const
{
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result =
        implementation_->collator->compareUTF8(icu::StringPiece(left.data(), static_cast<int32_t>(left.size())),
                                               icu::StringPiece(right.data(), static_cast<int32_t>(right.size())), status);
    if (U_FAILURE(status))
        throw TextError(std::string("Could not compare two texts: ") + u_errorName(status));
    if (result == UCOL_LESS)
        return std::weak_ordering::less;
    if (result == UCOL_GREATER)
        return std::weak_ordering::greater;
    // Equivalent texts may differ in bytes: at secondary strength "a" and "A" are one key in an
    // ordered container.
    return std::weak_ordering::equivalent;
}

} // namespace tavlo
