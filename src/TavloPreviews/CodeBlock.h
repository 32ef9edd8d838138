// The block of syntax-coloured lines that the code card shows, and that the JSON card puts under
// its invalid-line strip, and the builders of coloured text from syntax runs that the JSON and
// token cards and the code details use.
//
// The block shows the first lines of the clip's analysed code, or, without an analysis, the plain
// lines of its text prepared for code (tabs as two spaces, common indentation and blank ends
// removed). A shell command starts with the prompt "$ " in tertiary text. Lines never wrap: the
// block reads left to right in every locale and fades over its last 12 points. Keywords are
// semibold in the block's monospaced style.
#pragma once

#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloPreviews/SyntaxRun.h"

#include "Platform/UI/View.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tavlo::ui {
struct AttributedText;
}

namespace tavlo {

class ClipDescriptor;
struct CardMetrics;
struct TavloEnvironmentTraits;
struct TavloTextStyle;

inline constexpr std::string_view shellPrompt = "$ ";
inline constexpr double codeFade = 12;

// All lines, joined by line feeds; no lines give empty text, without the prompt.
ui::AttributedText highlightedCode(const std::vector<SyntaxRun::Line>& lines, TavloAppearance appearance, const TavloTextStyle& style,
                                   TavloTextScale scale, std::optional<std::string_view> prompt);
// One line, the prompt first even when the line has no runs.
ui::AttributedText highlightedLine(const SyntaxRun::Line& line, TavloAppearance appearance, const TavloTextStyle& style,
                                   TavloTextScale scale, std::optional<std::string_view> prompt);

// The lines a block shows: the analysis's code when there is one (even empty), else the plain
// lines of the text.
std::vector<SyntaxRun::Line> codeBlockLines(const ClipDescriptor& descriptor, std::size_t lineLimit);

// `lineLimit` lines at most, in the monospaced style of `metrics` (small on compact cards), in a
// width of the card's width less the preset's text inset on either side.
ui::View codeBlock(const ClipDescriptor& descriptor, const CardMetrics& metrics, std::size_t lineLimit,
                   const TavloEnvironmentTraits& traits);

} // namespace tavlo
