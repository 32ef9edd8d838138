// How a clip preview is presented: as a list row, a card, or the large detail view.
#pragma once

namespace tavlo {

enum class PreviewStyle {
    row,
    card,
    detail,
};

} // namespace tavlo
