// A stored snippet's body shown the way the user wrote it, its placeholders drawn as pills, in the
// card, row or detail style. Only the body's first 4096 characters are parsed, drawn and counted.
//
// The card fits the body into the card metrics of the environment's density, text scale and card
// size: the preset's lines (4 compact, else 8), inside the card frame, its last 16 points fading.
// The row is the snippet badge beside the title and, except at the compact density, the summary,
// 44 points high or 32 compact, at the text scale. The detail is the whole body, at most 640 points
// wide, scrolled vertically unless previews render statically. Each style is one accessibility
// element labelled with the summary: title, keyword when there is one, and the field count, joined
// by " · ".
//
// Not the application core's rendered snippet of the same name: this is its view.
#pragma once

#include "TavloDomain/Snippet.h"
#include "TavloPreviews/PreviewStyle.h"
#include "TavloPreviews/TemplatePiece.h"

#include "Platform/UI/View.h"

#include <string>
#include <vector>

namespace tavlo {
class Locale;
}

namespace tavlo::previews {

struct SnippetPreview {
    Snippet snippet;
    PreviewStyle style = PreviewStyle::card;

    static constexpr std::size_t bodyCharacterLimit = 4096;
    static constexpr double detailMaxWidth = 640;
    static constexpr double fadeLength = 16;

    // The pieces of the body's first characters, the only ones any style shows or counts.
    std::vector<TemplatePiece> pieces() const;
    std::string summaryText(const std::vector<TemplatePiece>& pieces, bool includesTitle, const Locale& locale) const;

    ui::View body(ui::Context& context) const;

    bool operator==(const SnippetPreview&) const = default;
};

} // namespace tavlo::previews
