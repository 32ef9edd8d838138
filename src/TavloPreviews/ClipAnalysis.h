// The render-ready analysis of a clip's text that cards, rows and details draw from: highlighted
// code lines, the JSON parse result, a CSV or TSV table, rendered Markdown, or a token's claims
// with its header and payload as highlighted JSON.
//
// `analyze` reads the summary alone, keeps no state and may run on any thread (the preview cache
// runs it in the background). The clip's presentation kind decides which one group of fields is
// filled; a masked or one-time-code clip, and every kind but markdown, code, shell command, token,
// JSON, YAML, XML, CSV and TSV, gets the empty analysis. Nothing reads more than the first 4,096
// characters of the preview text, except the token decode and the JSON parse, and the JSON parse
// runs only when those characters are the clip's whole text.
#pragma once

#include "Platform/UI/Text/AttributedText.h"
#include "TavloPreviews/CSVTable.h"
#include "TavloPreviews/JSONParseResult.h"
#include "TavloPreviews/JWTClaims.h"
#include "TavloPreviews/SyntaxRun.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct ClipSummary;

struct ClipAnalysis {
    static constexpr std::size_t analysedPrefix = 4096; // characters

    std::optional<std::vector<SyntaxRun::Line>> code;
    std::optional<previews::JSONParseResult> json;
    std::optional<CSVTable> csv;
    std::optional<ui::AttributedText> markdown;
    std::optional<JWTClaims> jwt;
    std::optional<std::vector<SyntaxRun::Line>> jwtHeader;
    std::optional<std::vector<SyntaxRun::Line>> jwtPayload;

    static ClipAnalysis analyze(const ClipSummary& summary);

    // The display text of code: the first `limit` characters, lines split at every newline
    // character (CR LF is one), tabs as two spaces, blank lines at both ends dropped, the common
    // indent of spaces removed, blank lines emptied, joined by line feeds.
    static std::string lines(std::string_view text, std::size_t limit);

    // Markdown as styled text: "#" to "######" headings in bold, "-", "*" and "+" items with a
    // bullet, every line's inline Markdown (strong, emphasis, strike, code) as intents; links keep
    // their text and lose their address; an image shows its alt text.
    static ui::AttributedText renderMarkdown(std::string_view text);

    bool operator==(const ClipAnalysis&) const = default;
};

} // namespace tavlo
