// Locale case mapping with ICU's string case mapping, which reads only the locale's language.
#include "Platform/Text/LocaleCaseMapper.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuString.h"

namespace tavlo {

struct LocaleCaseMapper::Implementation {
    icu::Locale locale;
};

LocaleCaseMapper::LocaleCaseMapper(std::string_view localeIdentifier)
    : implementation_(std::make_unique<Implementation>(Implementation{icuText::localeNamed(localeIdentifier)}))
{
}

LocaleCaseMapper::~LocaleCaseMapper() = default;
LocaleCaseMapper::LocaleCaseMapper(LocaleCaseMapper&&) noexcept = default;
LocaleCaseMapper& LocaleCaseMapper::operator=(LocaleCaseMapper&&) noexcept = default;

std::string LocaleCaseMapper::uppercased(std::string_view text) const
{
    return icuText::toUTF8(icuText::fromUTF8(text).toUpper(implementation_->locale));
}

std::string LocaleCaseMapper::lowercased(std::string_view text) const
{
    return icuText::toUTF8(icuText::fromUTF8(text).toLower(implementation_->locale));
}

std::string LocaleCaseMapper::titlecasedInitial(std::string_view text) const
{
    const std::string_view initial = characterPrefix(text, 1);
    if (initial.empty())
        return {};
    // One grapheme is at most one word, so the default word breaks title-case it whole.
    icu::UnicodeString title = icuText::fromUTF8(initial);
    title.toTitle(nullptr, implementation_->locale, U_TITLECASE_NO_LOWERCASE);
    return icuText::toUTF8(title);
}

} // namespace tavlo
