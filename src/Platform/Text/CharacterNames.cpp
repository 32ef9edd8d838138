// Making a transliterator parses its rules, which costs far more than running it; each thread
// keeps one, since a transliterator may not be used from two threads at once.
#include "Platform/Text/CharacterNames.h"

#include "Platform/Text/IcuString.h"

#include <unicode/translit.h>

#include <memory>

namespace tavlo {

std::optional<std::string> characterNamesWritten(std::string_view text)
{
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance("Any-Name", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (!transliterator)
        return std::nullopt;
    icu::UnicodeString transformed = icuText::fromUTF8(text);
    transliterator->transliterate(transformed);
    return icuText::toUTF8(transformed);
}

} // namespace tavlo
