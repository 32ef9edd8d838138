// The "Sort By" submenu of the pinned clips: one checkable entry per pinboard sort, checked for the
// panel's pinned-section sort; choosing one makes it that sort. Stands in until the organization
// views bring the full menu.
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
