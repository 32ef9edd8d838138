// The room a lazy list keeps for rows it has not built stands in, to assistive technologies, for
// the items of the list among those rows: one unnamed item each, without area. A screen reader
// reads an item's place from its index among its list's children and their number ("3 of 81"),
// so a list that offered only the rows it built would be heard as only as long as its window, with
// the first row on screen as its first item.
#pragma once

#include "Platform/UI/View.h"

#include <cstddef>

namespace tavlo::ui {

// `room` as it lays out and draws, standing for `items` items of its list.
View standingInForUnbuiltItems(View room, std::size_t items);

} // namespace tavlo::ui
