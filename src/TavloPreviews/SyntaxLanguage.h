// The languages the previews colour, and the names and aliases that select them.
//
// A name is lower-cased (without a locale), trimmed of spaces and tabs and compared exactly with
// the aliases ("js", "c++", "yml", ...); any other name is `plain`. Every language name the
// content detector writes into a code-language facet is among the aliases.
#pragma once

#include <optional>
#include <string_view>

namespace tavlo {

enum class SyntaxLanguage {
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
    csharp,
    ruby,
    php,
    shell,
    sql,
    json,
    yaml,
    xml,
    html,
    css,
    plain,
};

SyntaxLanguage syntaxLanguageNamed(std::string_view name);
// "JavaScript", "C++", ...; none for shell and plain.
std::optional<std::string_view> displayName(SyntaxLanguage language);

} // namespace tavlo
