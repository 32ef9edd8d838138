// Syntax highlighting: small snippets of every language as runs and roles, the language names
// and aliases, and the language of a clip.
#include "TavloPreviews/SyntaxRun.h"

#include "Platform/Text/UTF8.h"
#include "PreviewsTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Runs = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<Runs>;

// Runs the tokenizer over the text's code points with the language's own keyword list, then turns
// each line of runs into (text, role) pairs of strings, which the cases can spell out and a failed
// comparison can print.
Lines highlighted(std::string_view text, SyntaxLanguage language)
{
    Lines lines;
    for (const SyntaxRun::Line& line : SyntaxRun::tokenize(codePoints(text), language, SyntaxRun::keywords(language)))
        lines.push_back(testing::described(line));
    return lines;
}

// The expected result has one entry per line of the snippet. The empty text still has one line,
// without runs, and "a\n" has a second, empty line after its break.
struct SnippetCase {
    SyntaxLanguage language;
    std::string text;
    Lines lines;
};

// The cases pin which rule wins where several could apply. A keyword beats a call, so "if (x)"
// starts with a keyword; a call beats the capital letter, so "View()" is a function, while
// "System;" is a type. In JSON a string before a colon is a type and one after it a string.
// Keywords match by case: in SQL "SELECT" is a keyword but "Select" falls through to type. Inside
// a tag the first name is the keyword and later names are attributes, even "if".
TEST(SyntaxRunTests, ColoursSnippetsOfEveryLanguage)
{
    // Trailing spaces belong to the run before them, as in "let ", while leading ones form a plain
    // run. Neighbours of one role join: "0x1F 1.2.3 10px 1e" is a single number run, which ends at
    // the minus sign because that is punctuation. In shell and YAML a "#" inside a word, as in
    // "a#b", starts no comment. Only the line feed breaks a line here, so "a\r\nb" keeps its "\r"
    // in the first run. An open quote ends with its line unless a backslash stands before the
    // break; an open block comment carries on into the next line.
    const std::vector<SnippetCase> cases{
        {SyntaxLanguage::plain, "", {{}}},
        {SyntaxLanguage::plain, "a\n", {{{"a", "plain"}}, {}}},
        {SyntaxLanguage::swift, "'word'", {{{"'word'", "plain"}}}},
        {SyntaxLanguage::swift,
         "let view = View() // done",
         {{{"let ", "keyword"},
           {"view ", "plain"},
           {"= ", "punctuation"},
           {"View", "function"},
           {"() ", "punctuation"},
           {"// done", "comment"}}}},
        {SyntaxLanguage::json,
         R"({"a": 1, "b": true, "c": "x"})",
         {{{"{", "punctuation"},
           {"\"a\"", "type"},
           {": ", "punctuation"},
           {"1", "number"},
           {", ", "punctuation"},
           {"\"b\"", "type"},
           {": ", "punctuation"},
           {"true", "number"},
           {", ", "punctuation"},
           {"\"c\"", "type"},
           {": ", "punctuation"},
           {"\"x\"", "string"},
           {"}", "punctuation"}}}},
        {SyntaxLanguage::json, "null", {{{"null", "number"}}}},
        {SyntaxLanguage::shell,
         "sudo apt install $HOME # note",
         {{{"sudo ", "keyword"}, {"apt install ", "plain"}, {"$HOME ", "type"}, {"# note", "comment"}}}},
        {SyntaxLanguage::shell, "echo a#b", {{{"echo ", "function"}, {"a#b", "plain"}}}},
        {SyntaxLanguage::shell, "ls `pwd`", {{{"ls ", "function"}, {"`pwd`", "string"}}}},
        {SyntaxLanguage::yaml,
         "key: value\n- name: x",
         {{{"key", "type"}, {": ", "punctuation"}, {"value", "plain"}},
          {{"- ", "punctuation"}, {"name", "plain"}, {": ", "punctuation"}, {"x", "plain"}}}},
        {SyntaxLanguage::yaml, "a: b#c # d", {{{"a", "type"}, {": ", "punctuation"}, {"b#c ", "plain"}, {"# d", "comment"}}}},
        {SyntaxLanguage::html,
         "<a href=\"x\">t</a> <!-- c\nd -->",
         {{{"<", "punctuation"},
           {"a ", "keyword"},
           {"href", "attribute"},
           {"=", "punctuation"},
           {"\"x\"", "string"},
           {">", "punctuation"},
           {"t", "plain"},
           {"</", "punctuation"},
           {"a", "keyword"},
           {"> ", "punctuation"},
           {"<!-- c", "comment"}},
          {{"d -->", "comment"}}}},
        {SyntaxLanguage::xml,
         "<data-set if=\"1\"/>",
         {{{"<", "punctuation"},
           {"data-set ", "keyword"},
           {"if", "attribute"},
           {"=", "punctuation"},
           {"\"1\"", "string"},
           {"/>", "punctuation"}}}},
        {SyntaxLanguage::css, "@media print", {{{"@media ", "attribute"}, {"print", "plain"}}}},
        {SyntaxLanguage::css,
         "color: rgb(0)",
         {{{"color", "attribute"},
           {": ", "punctuation"},
           {"rgb", "function"},
           {"(", "punctuation"},
           {"0", "number"},
           {")", "punctuation"}}}},
        {SyntaxLanguage::python,
         "def f (x): # c",
         {{{"def ", "keyword"}, {"f ", "function"}, {"(", "punctuation"}, {"x", "plain"}, {"): ", "punctuation"}, {"# c", "comment"}}}},
        {SyntaxLanguage::python, "f\n(x)", {{{"f", "plain"}}, {{"(", "punctuation"}, {"x", "plain"}, {")", "punctuation"}}}},
        {SyntaxLanguage::python,
         "None if 'a' else True",
         {{{"None ", "number"}, {"if ", "keyword"}, {"'a' ", "string"}, {"else ", "keyword"}, {"True", "number"}}}},
        {SyntaxLanguage::c, "if (x)", {{{"if ", "keyword"}, {"(", "punctuation"}, {"x", "plain"}, {")", "punctuation"}}}},
        {SyntaxLanguage::c, "0x1F 1.2.3 10px 1e-5", {{{"0x1F 1.2.3 10px 1e", "number"}, {"-", "punctuation"}, {"5", "number"}}}},
        {SyntaxLanguage::c, "\"abc\nx", {{{"\"abc", "string"}}, {{"x", "plain"}}}},
        {SyntaxLanguage::c, "\"ab\\\ncd\" x", {{{"\"ab\\", "string"}}, {{"cd\" ", "string"}, {"x", "plain"}}}},
        {SyntaxLanguage::c, "/* a\nb", {{{"/* a", "comment"}}, {{"b", "comment"}}}},
        {SyntaxLanguage::c, "  if", {{{"  ", "plain"}, {"if", "keyword"}}}},
        {SyntaxLanguage::cpp, "@Override $x .5", {{{"@Override ", "attribute"}, {"$x ", "plain"}, {".5", "number"}}}},
        {SyntaxLanguage::sql, "SELECT Select -- c", {{{"SELECT ", "keyword"}, {"Select ", "type"}, {"-- c", "comment"}}}},
        {SyntaxLanguage::javascript, "const s = `t`", {{{"const ", "keyword"}, {"s ", "plain"}, {"= ", "punctuation"}, {"`t`", "string"}}}},
        {SyntaxLanguage::typescript,
         "type A = `x` // c",
         {{{"type ", "keyword"}, {"A ", "type"}, {"= ", "punctuation"}, {"`x` ", "string"}, {"// c", "comment"}}}},
        {SyntaxLanguage::java, "public void run() {}", {{{"public void ", "keyword"}, {"run", "function"}, {"() {}", "punctuation"}}}},
        {SyntaxLanguage::kotlin, "val s = 'c'", {{{"val ", "keyword"}, {"s ", "plain"}, {"= ", "punctuation"}, {"'c'", "string"}}}},
        {SyntaxLanguage::csharp,
         "using System; /* x */",
         {{{"using ", "keyword"}, {"System", "type"}, {"; ", "punctuation"}, {"/* x */", "comment"}}}},
        {SyntaxLanguage::go, "func main() {}", {{{"func ", "keyword"}, {"main", "function"}, {"() {}", "punctuation"}}}},
        {SyntaxLanguage::rust, "fn x() -> Self", {{{"fn ", "keyword"}, {"x", "function"}, {"() -> ", "punctuation"}, {"Self", "keyword"}}}},
        {SyntaxLanguage::ruby, "def greet # hi", {{{"def ", "keyword"}, {"greet ", "plain"}, {"# hi", "comment"}}}},
        {SyntaxLanguage::php, "echo $a; # c", {{{"echo $a", "plain"}, {"; ", "punctuation"}, {"# c", "comment"}}}},
        {SyntaxLanguage::plain, "\"k\" : v", {{{"\"k\" ", "type"}, {": ", "punctuation"}, {"v", "plain"}}}},
        {SyntaxLanguage::plain, "a\r\nb", {{{"a\r", "plain"}}, {{"b", "plain"}}}},
    };
    for (const SnippetCase& test : cases) {
        // The cases have no names, so the snippet itself marks a failure.
        SCOPED_TRACE(test.text);
        const Lines lines = highlighted(test.text, test.language);
        EXPECT_EQ(lines, test.lines);
        // Whatever the table says, two neighbouring runs of the tokenizer's result must differ in
        // role, or they should have been one run. Starting at 1 keeps index - 1 in range and makes
        // lines with no run or a single run pass without a comparison.
        for (const Runs& line : lines)
            for (std::size_t index = 1; index < line.size(); ++index)
                EXPECT_NE(line[index - 1].second, line[index].second);
    }
}

TEST(SyntaxRunTests, NamesAndAliasesSelectLanguages)
{
    // Lookup ignores case ("JS", "C++") and the spaces and tabs around a name (" jsx\t"), but not
    // a line break, so "\npython" is unknown. Unknown and empty names give plain instead of
    // failing. Several names may share a language: "objc" and "h" are both highlighted as C, "svg"
    // and "plist" as XML.
    const std::vector<std::pair<std::string, SyntaxLanguage>> aliases{
        {"swift", SyntaxLanguage::swift},     {"JS", SyntaxLanguage::javascript},  {" jsx\t", SyntaxLanguage::javascript},
        {"node", SyntaxLanguage::javascript}, {"tsx", SyntaxLanguage::typescript}, {"py", SyntaxLanguage::python},
        {"golang", SyntaxLanguage::go},       {"rs", SyntaxLanguage::rust},        {"java", SyntaxLanguage::java},
        {"kt", SyntaxLanguage::kotlin},       {"objc", SyntaxLanguage::c},         {"h", SyntaxLanguage::c},
        {"C++", SyntaxLanguage::cpp},         {"hpp", SyntaxLanguage::cpp},        {"c#", SyntaxLanguage::csharp},
        {"rb", SyntaxLanguage::ruby},         {"php", SyntaxLanguage::php},        {"zsh", SyntaxLanguage::shell},
        {"console", SyntaxLanguage::shell},   {"postgres", SyntaxLanguage::sql},   {"json", SyntaxLanguage::json},
        {"yml", SyntaxLanguage::yaml},        {"svg", SyntaxLanguage::xml},        {"plist", SyntaxLanguage::xml},
        {"htm", SyntaxLanguage::html},        {"scss", SyntaxLanguage::css},       {"less", SyntaxLanguage::css},
        {"cobol", SyntaxLanguage::plain},     {"\npython", SyntaxLanguage::plain}, {"", SyntaxLanguage::plain},
    };
    for (const auto& [name, language] : aliases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(syntaxLanguageNamed(name), language);
    }
    // This loop only proves that the full names are known at all. A name that selected the wrong
    // language would still pass here, so exact pairs belong in the table above.
    for (const std::string name : {"swift", "javascript", "typescript", "python", "go", "rust", "java", "kotlin", "c", "cpp", "objective-c",
                                   "csharp", "ruby", "php", "sql", "shell", "html", "css"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(syntaxLanguageNamed(name), SyntaxLanguage::plain);
    }
    EXPECT_EQ(displayName(SyntaxLanguage::cpp), "C++");
    EXPECT_EQ(displayName(SyntaxLanguage::csharp), "C#");
    // Shell and plain have no name to show, and callers get an empty optional rather than an empty
    // string.
    EXPECT_EQ(displayName(SyntaxLanguage::shell), std::nullopt);
    EXPECT_EQ(displayName(SyntaxLanguage::plain), std::nullopt);
}

// The facet is asked first, and the kind of the clip decides only when the facet says nothing
// about a language.
TEST(SyntaxRunTests, TheLanguageOfAClipComesFromItsFacetThenItsKind)
{
    using testing::classifiedSummary;
    // The facet's value goes through a name lookup that ignores case, so "Rust" selects rust.
    EXPECT_EQ(SyntaxRun::language(classifiedSummary(ContentKind::code, Facet{FacetKind::codeLanguage, "Rust"})), SyntaxLanguage::rust);
    // For shell commands and YAML the kind of facet is enough, and its value may be empty.
    EXPECT_EQ(SyntaxRun::language(classifiedSummary(ContentKind::code, Facet{FacetKind::shellCommand, ""})), SyntaxLanguage::shell);
    EXPECT_EQ(SyntaxRun::language(classifiedSummary(ContentKind::code, Facet{FacetKind::yaml, ""})), SyntaxLanguage::yaml);
    // A link facet names no language, so the JSON kind of the clip decides.
    EXPECT_EQ(SyntaxRun::language(classifiedSummary(ContentKind::json, Facet{FacetKind::link, ""})), SyntaxLanguage::json);
    // Code with no facet is not guessed at: it stays plain.
    EXPECT_EQ(SyntaxRun::language(classifiedSummary(ContentKind::code, std::nullopt)), SyntaxLanguage::plain);
    // The sizes pin the keyword lists, so adding or dropping a word means changing the number here
    // too. They say nothing about the words themselves: Swift and SQL both have 58, and swapping
    // those two lists would go unnoticed by these lines.
    EXPECT_EQ(SyntaxRun::keywords(SyntaxLanguage::swift).size(), 58U);
    EXPECT_EQ(SyntaxRun::keywords(SyntaxLanguage::sql).size(), 58U);
    EXPECT_EQ(SyntaxRun::keywords(SyntaxLanguage::cpp).size(), 62U);
    EXPECT_EQ(SyntaxRun::keywords(SyntaxLanguage::json).size(), 26U);
}

} // namespace
} // namespace tavlo
