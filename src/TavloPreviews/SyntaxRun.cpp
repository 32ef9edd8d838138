/*
 * Supplies what the tokenizer needs and starts it. A clip's summary gives the language, the
 * language gives the keyword set, and both go with the text into one run of the tokenizer. The
 * three functions share no state, so a caller may skip the first or keep a keyword set for many
 * texts, but has to pass the set that belongs to the language, as nothing here checks it.
 */
#include "TavloPreviews/SyntaxRun.h"

#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/SyntaxTokenizer.h"

namespace tavlo {

SyntaxLanguage SyntaxRun::language(const ClipSummary& summary)
{
    if (summary.primaryFacet) {
        switch (summary.primaryFacet->kind) {
        case FacetKind::codeLanguage:
            // Returns even for a name that no alias matches, so the clip's kind is not consulted.
            // A value of "yml" gives yaml; an unknown one gives plain, on a JSON clip too.
            return syntaxLanguageNamed(summary.primaryFacet->value);
        case FacetKind::json:
            return SyntaxLanguage::json;
        case FacetKind::yaml:
            return SyntaxLanguage::yaml;
        case FacetKind::xml:
            return SyntaxLanguage::xml;
        case FacetKind::shellCommand:
            return SyntaxLanguage::shell;
        // Other facets name no language here and leave the choice to the clip's kind below.
        default:
            break;
        }
    }
    return summary.kind == ContentKind::json ? SyntaxLanguage::json : SyntaxLanguage::plain;
}

// Builds a new set on each call, so the result is worth keeping when several texts share a
// language.
SyntaxKeywords SyntaxRun::keywords(SyntaxLanguage language)
{
    switch (language) {
    case SyntaxLanguage::swift:
        return {"actor",     "any",         "as",          "associatedtype", "async",    "await",    "break",     "case",
                "catch",     "class",       "continue",    "default",        "defer",    "deinit",   "do",        "else",
                "enum",      "extension",   "fallthrough", "fileprivate",    "final",    "for",      "func",      "guard",
                "if",        "import",      "in",          "init",           "inout",    "internal", "is",        "let",
                "mutating",  "nonisolated", "open",        "operator",       "override", "private",  "protocol",  "public",
                "repeat",    "rethrows",    "return",      "self",           "Self",     "some",     "static",    "struct",
                "subscript", "super",       "switch",      "throw",          "throws",   "try",      "typealias", "var",
                "where",     "while"};
    case SyntaxLanguage::javascript:
    // One set serves both, so TypeScript words such as readonly and type count in JavaScript as
    // well.
    case SyntaxLanguage::typescript:
        return {"async",     "await",      "break",    "case",   "catch",      "class",     "const",   "continue", "debugger", "default",
                "delete",    "do",         "else",     "enum",   "export",     "extends",   "finally", "for",      "from",     "function",
                "if",        "implements", "import",   "in",     "instanceof", "interface", "let",     "new",      "of",       "private",
                "protected", "public",     "readonly", "return", "static",     "super",     "switch",  "this",     "throw",    "try",
                "type",      "typeof",     "var",      "void",   "while",      "yield"};
    case SyntaxLanguage::python:
        return {"and",      "as",     "assert",  "async", "await", "break",  "class", "continue", "def",   "del",  "elif",
                "else",     "except", "finally", "for",   "from",  "global", "if",    "import",   "in",    "is",   "lambda",
                "nonlocal", "not",    "or",      "pass",  "raise", "return", "self",  "try",      "while", "with", "yield"};
    case SyntaxLanguage::go:
        // Go's 25 reserved words; predeclared names such as nil, true and string are not in the
        // set.
        return {"break", "case",   "chan",   "const",  "continue", "default", "defer",     "else", "fallthrough",
                "for",   "func",   "go",     "goto",   "if",       "import",  "interface", "map",  "package",
                "range", "return", "select", "struct", "switch",   "type",    "var"};
    case SyntaxLanguage::rust:
        return {"as",     "async", "await", "break",  "const",  "continue", "crate", "dyn",  "else",   "enum", "extern", "fn",
                "for",    "if",    "impl",  "in",     "let",    "loop",     "match", "mod",  "move",   "mut",  "pub",    "ref",
                "return", "self",  "Self",  "static", "struct", "super",    "trait", "type", "unsafe", "use",  "where",  "while"};
    case SyntaxLanguage::ruby:
        return {"alias",  "and",    "begin", "break", "case",   "class",  "def",   "do",   "else",  "elsif",   "end",
                "ensure", "for",    "if",    "in",    "module", "next",   "not",   "or",   "redo",  "require", "rescue",
                "retry",  "return", "self",  "super", "then",   "unless", "until", "when", "while", "yield"};
    case SyntaxLanguage::shell:
        // sudo is a command and not a reserved word of the shell, but being listed it counts as a
        // keyword.
        return {"case",     "do", "done", "elif",  "else",   "esac", "export", "fi",    "for",
                "function", "if", "in",   "local", "return", "then", "until",  "while", "sudo"};
    case SyntaxLanguage::sql:
        // SQL itself ignores case in its keywords while the set does not, so common words stand in
        // upper and lower case. SELECT and select match, Select does not; a new word needs an
        // entry for each spelling it should match.
        return {"SELECT", "FROM",  "WHERE", "AND",   "OR",     "NOT",      "INSERT", "INTO",   "VALUES", "UPDATE", "SET",    "DELETE",
                "CREATE", "TABLE", "INDEX", "DROP",  "ALTER",  "JOIN",     "LEFT",   "RIGHT",  "INNER",  "OUTER",  "ON",     "AS",
                "GROUP",  "BY",    "ORDER", "LIMIT", "HAVING", "DISTINCT", "UNION",  "WITH",   "IS",     "IN",     "LIKE",   "select",
                "from",   "where", "and",   "or",    "not",    "insert",   "into",   "values", "update", "set",    "delete", "create",
                "table",  "join",  "left",  "on",    "as",     "group",    "by",     "order",  "limit",  "with"};
    case SyntaxLanguage::css:
        // Written without the @ or ! that precedes some of them in a stylesheet, as in @media and
        // !important, because entries are plain identifiers.
        return {"important", "media", "import", "keyframes", "from", "to"};
    case SyntaxLanguage::java:
    case SyntaxLanguage::kotlin:
    case SyntaxLanguage::c:
    case SyntaxLanguage::cpp:
    case SyntaxLanguage::csharp:
    case SyntaxLanguage::php:
        // Six languages share one mixed set, so some words match outside their own language: fun
        // and val come from Kotlin, foreach from C# and PHP, yet all three count in C.
        return {"abstract",  "auto",      "break",   "case",      "catch",    "char",     "class",      "const",   "continue",
                "data",      "default",   "do",      "double",    "else",     "enum",     "extends",    "extern",  "final",
                "float",     "for",       "foreach", "fun",       "function", "if",       "implements", "import",  "include",
                "int",       "interface", "long",    "namespace", "new",      "object",   "override",   "package", "private",
                "protected", "public",    "return",  "short",     "signed",   "sizeof",   "static",     "struct",  "switch",
                "template",  "this",      "throw",   "throws",    "try",      "typedef",  "typename",   "union",   "unsigned",
                "using",     "val",       "var",     "virtual",   "void",     "volatile", "when",       "while"};
    // These get the general set below. Naming them instead of writing a default lets the compiler
    // warn when a new language is left out of the switch.
    case SyntaxLanguage::json:
    case SyntaxLanguage::yaml:
    case SyntaxLanguage::xml:
    case SyntaxLanguage::html:
    case SyntaxLanguage::plain:
        break;
    }
    return {"if",     "else",   "for",    "while",   "return", "function", "func", "def",   "class", "struct", "let",  "var",   "const",
            "import", "export", "public", "private", "static", "new",      "try",  "catch", "throw", "switch", "case", "break", "continue"};
}

// Expects text already decoded to UTF-32, one element for each scalar; the tokenizer object is
// made for this call alone and is gone when it returns.
std::vector<SyntaxRun::Line> SyntaxRun::tokenize(std::u32string_view scalars, SyntaxLanguage language, const SyntaxKeywords& keywords)
{
    return SyntaxTokenizer(scalars, language, keywords).run();
}

} // namespace tavlo
