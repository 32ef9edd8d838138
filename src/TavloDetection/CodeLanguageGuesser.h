// Which programming, markup or query language a copied text is written in, with a score that the
// text analyser weighs against the text's Markdown signals.
//
// The guess reads the first 4096 bytes only (a cut may fall inside a character): it adds up the
// weights of the fixed signals that hold there, gives TypeScript the JavaScript score too once it
// has any, and takes the best language, ties going to the one declared first. The best score is
// accepted when it is at least 6, at least 4 with lines that look 15 % code-like, or at least 2
// with 40 %; a score of 1 never is.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>

namespace tavlo::CodeLanguageGuesser {

// The declaration order is the tie-break order of a guess.
enum class Language {
    swift,
    javascript,
    typescript,
    python,
    go,
    rust,
    java,
    kotlin,
    c,
    cpp,
    objectiveC,
    csharp,
    ruby,
    php,
    sql,
    shell,
    html,
    css,
};

struct Guess {
    Language language;
    int score; // positive
};

// The language of the text's first 4096 bytes, or none when no language is likely enough. Safe on
// any thread.
std::optional<Guess> guess(std::string_view text);

} // namespace tavlo::CodeLanguageGuesser

namespace tavlo {

// The raw value is the codeLanguage facet's value.
template <> struct RawValues<CodeLanguageGuesser::Language> {
    static constexpr std::array<std::string_view, 18> texts{
        "swift", "javascript",  "typescript", "python", "go",  "rust", "java",  "kotlin", "c",
        "cpp",   "objective-c", "csharp",     "ruby",   "php", "sql",  "shell", "html",   "css",
    };
};

} // namespace tavlo
