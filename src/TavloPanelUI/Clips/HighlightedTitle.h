// A clip's title on one line with the words of the search marked, so the user sees why the clip
// was found: matches (case and diacritics folded, filter words, tags and exclusions left out) get
// the highlight colour behind them, and are bold too under increased contrast. The highlight
// colour is resolved once per title, and only when something matches.
#pragma once

#include "Platform/UI/Text/TruncationMode.h"
#include "Platform/UI/View.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"

#include <string>

namespace tavlo {

struct HighlightedTitle {
    std::string text;
    // The free text of the query.
    std::string query;
    TavloTextStyle style;
    TavloColorToken color;
    ui::TruncationMode truncation = ui::TruncationMode::tail;

    ui::View body(ui::Context& context) const;
    bool operator==(const HighlightedTitle&) const = default;
};

} // namespace tavlo
