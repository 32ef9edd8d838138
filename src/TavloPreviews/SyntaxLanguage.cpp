/*
 * Maps language names to enum values, and enum values to display names, through one table that
 * both lookups scan in order until the first match.
 */
#include "TavloPreviews/SyntaxLanguage.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Trimming.h"

#include <array>
#include <vector>

namespace tavlo {

namespace {

struct LanguageNames {
    SyntaxLanguage language;
    std::vector<std::string_view> aliases;
    // None means a known language without a name to show, as for shell.
    std::optional<std::string_view> displayName;
};

// Built on the first call and shared afterwards. The array size must follow the rows: too many do
// not compile, while too few leave empty entries whose language is the enum's first value, swift.
const std::array<LanguageNames, 20>& languageTable()
{
    static const std::array<LanguageNames, 20> table{{
        {SyntaxLanguage::swift, {"swift"}, "Swift"},
        {SyntaxLanguage::javascript, {"javascript", "js", "jsx", "node"}, "JavaScript"},
        {SyntaxLanguage::typescript, {"typescript", "ts", "tsx"}, "TypeScript"},
        {SyntaxLanguage::python, {"python", "py"}, "Python"},
        {SyntaxLanguage::go, {"go", "golang"}, "Go"},
        {SyntaxLanguage::rust, {"rust", "rs"}, "Rust"},
        {SyntaxLanguage::java, {"java"}, "Java"},
        {SyntaxLanguage::kotlin, {"kotlin", "kt"}, "Kotlin"},
        {SyntaxLanguage::c, {"c", "objective-c", "objc", "h"}, "C"},
        {SyntaxLanguage::cpp, {"cpp", "c++", "cxx", "hpp"}, "C++"},
        {SyntaxLanguage::csharp, {"csharp", "c#", "cs"}, "C#"},
        {SyntaxLanguage::ruby, {"ruby", "rb"}, "Ruby"},
        {SyntaxLanguage::php, {"php"}, "PHP"},
        {SyntaxLanguage::shell, {"shell", "bash", "sh", "zsh", "fish", "console"}, std::nullopt},
        {SyntaxLanguage::sql, {"sql", "postgres", "mysql", "sqlite"}, "SQL"},
        {SyntaxLanguage::json, {"json"}, "JSON"},
        {SyntaxLanguage::yaml, {"yaml", "yml"}, "YAML"},
        {SyntaxLanguage::xml, {"xml", "plist", "svg"}, "XML"},
        {SyntaxLanguage::html, {"html", "htm"}, "HTML"},
        {SyntaxLanguage::css, {"css", "scss", "less"}, "CSS"},
    }};
    return table;
}

} // namespace

SyntaxLanguage syntaxLanguageNamed(std::string_view name)
{
    const std::string lowered = lowercased(name);
    // A view into `lowered`, which therefore has to stay a named local. " C++ " becomes "c++" and
    // gives cpp; since names arrive here in lower case, an alias with a capital would never match.
    const std::string_view wanted = trimmed(lowered, isSpaceOrTab);
    for (const LanguageNames& entry : languageTable())
        for (const std::string_view alias : entry.aliases)
            if (alias == wanted)
                return entry.language;
    return SyntaxLanguage::plain;
}

std::optional<std::string_view> displayName(SyntaxLanguage language)
{
    for (const LanguageNames& entry : languageTable())
        if (entry.language == language)
            return entry.displayName;
    // Reached by plain, which has no row.
    return std::nullopt;
}

} // namespace tavlo
