// The bodies of "quotes.smart" and "quotes.straight": straight quotation marks made the typographic
// ones of a language, and typographic ones (and primes) made straight again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::QuoteTransforms {

// One language's quotation marks.
struct Style {
    std::string_view doubleOpen;
    std::string_view doubleClose;
    std::string_view singleOpen;
    std::string_view singleClose;

    bool operator==(const Style&) const = default;
};

// By the locale's language code (the part before "_", "-" or "@": "de_CH" is "de"): „low-nine“ for
// German and ten more languages of central and eastern Europe, «guillemets» for French, Russian,
// Spanish, Italian and nine more, “English” marks for every other language and for no locale.
Style style(std::optional<std::string_view> locale);

// Each " opens at the start, after white space or after one of ( [ { < - – — / “ ‘ „ ‚ « ‹, and
// closes elsewhere; so does each ', except that one after a letter or number is the apostrophe ’
// in every style. Nothing else changes. The input must be valid UTF-8.
std::string smartQuotes(std::string_view text, std::optional<std::string_view> locale);

// “ ” „ ‟ ″ « » 〝 〞 ＂ become " and ‘ ’ ‚ ‛ ′ ‹ › ＇ become '.
std::string straightQuotes(std::string_view text);

} // namespace tavlo::QuoteTransforms
