// Syntax highlighting for code, JSON and token previews: a text becomes lines of runs, each run a
// stretch of the source with one syntax role, whose colour comes from the design tokens.
//
// There is no grammar and no nesting: one forward pass over the text's scalars with a handful of
// rules per language (comments, strings, numbers, identifiers by keyword tables, markup tags) and
// fixed tables (SyntaxTokenizer.h holds the scan). Consecutive runs of a line always differ in
// role; whitespace after a run takes that run's role. A text with n line feeds gives n + 1 lines.
#pragma once

#include "TavloDesign/TavloSyntaxColor.h"
#include "TavloPreviews/SyntaxLanguage.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tavlo {

struct ClipSummary;

// A keyword set that answers for a string_view without making a string.
struct SyntaxKeywordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};
using SyntaxKeywords = std::unordered_set<std::string, SyntaxKeywordHash, std::equal_to<>>;

struct SyntaxRun {
    std::string text; // as in the source, never holding a line feed
    TavloSyntaxColor role = TavloSyntaxColor::plain;

    using Line = std::vector<SyntaxRun>;

    // The language of a clip: its primary facet's code language, JSON, YAML, XML or shell; else
    // JSON for a JSON clip and plain for anything else.
    static SyntaxLanguage language(const ClipSummary& summary);
    // The keyword set of a language, matched case-sensitively against whole identifiers.
    static SyntaxKeywords keywords(SyntaxLanguage language);
    static std::vector<Line> tokenize(std::u32string_view scalars, SyntaxLanguage language, const SyntaxKeywords& keywords);

    bool operator==(const SyntaxRun&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::SyntaxRun> {
    std::size_t operator()(const tavlo::SyntaxRun& run) const noexcept
    {
        return std::hash<std::string>{}(run.text) * 31 + static_cast<std::size_t>(run.role);
    }
};
