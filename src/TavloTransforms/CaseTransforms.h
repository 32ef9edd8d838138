// The letter-case transforms of the catalogue: upper and lower case under a case locale, title and
// sentence case, and the identifier styles (camel, Pascal, snake, kebab, constant).
//
// Characters are grapheme clusters, classified by their first code point: a letter has the
// Alphabetic property, a number a Unicode numeric type. Casing maps whole texts with the full
// Unicode mappings of the locale (one character may become several: "ß" upper-cases to "SS"; in
// Turkish "i" upper-cases to "İ" and "I" lower-cases to "ı"). Locales are ICU or BCP 47
// identifiers, the empty one being the root locale. None of these fails; the input must be valid
// UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::CaseTransforms {

enum class IdentifierStyle { camel, pascal, snake, kebab, constant };

// The locale a text is cased with: the requested one when there is one; otherwise Turkish ("tr")
// when the text holds one of ı İ ğ Ğ ş Ş, so a Turkish text keeps its dotted and dotless i; else
// the root locale.
std::string caseLocale(std::optional<std::string_view> requested, std::string_view text);

// Lower case, then the first letter or number of every word upper-cased. A word starts after any
// character that is neither a letter nor a number, except that an apostrophe (' or ’) after a
// letter continues the word: "don't" becomes "Don't", "well-known" "Well-Known", "3rd" "3rd".
std::string titleCased(std::string_view text, std::string_view locale);

// Lower case, then the first letter of every sentence upper-cased. A sentence starts the text and
// follows ".", "!", "?", "…" or a line feed; a number before the next letter cancels the capital,
// anything else between them (spaces, quotes, brackets) does not.
std::string sentenceCased(std::string_view text, std::string_view locale);

// The words of one line: runs of letters and numbers, cut at every other character, at a humped
// capital ("fooBar", "page2Title") and before the last capital of an acronym ("HTMLParser").
// An apostrophe between two letters joins them ("don't" is the one word "dont").
std::vector<std::string> words(std::string_view line);

// The line as one identifier of the style, cased under the locale; a line without words comes
// back unchanged.
std::string identifier(std::string_view line, IdentifierStyle style, std::string_view locale);

// Every line of the text made an identifier of the style, under the case locale of the requested
// locale and the whole text; the text keeps its line-break style and its final line break.
std::string identifierLines(std::string_view text, IdentifierStyle style, std::optional<std::string_view> requested);

} // namespace tavlo::CaseTransforms
