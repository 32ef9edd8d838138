// The "Sort By" submenu of the pinned clips: one checkable entry per pinboard sort, checked for the
// panel's pinned-section sort; choosing one makes it that sort, and the Pinned list and the pinned
// block of the recent list take the new order at once.
#pragma once

#include "Platform/UI/Controls/MenuItem.h"

#include <memory>

namespace tavlo {

class AppModel;
class Locale;

struct PinnedSortMenu {
    static ui::MenuItem item(const std::shared_ptr<AppModel>& app, const Locale& locale);
};

} // namespace tavlo
