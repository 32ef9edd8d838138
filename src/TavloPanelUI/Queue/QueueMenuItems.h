// The menu that drives the paste queue from the panel: the status cluster's queue pill and the
// palette's queue strip show it. In order: "Done Collecting" while collecting, else "Start
// Collecting" (also while the queue is ready or delivering: it starts collecting again and keeps
// the entries still to paste, as its text says, rather than ending the queue); "Paste Next", "Skip
// Next" and "Back One" while an entry remains; the "Order" and "After Each Paste" submenus (plain
// items without check marks; the second disabled in step mode, which sends no keys); and, after a
// separator, the destructive "End Queue" while there is a queue. Rebuilt whenever it opens, so
// it always follows the queue; every item calls the queue model at once.
#pragma once

#include "Platform/UI/Controls/MenuItem.h"

#include <memory>
#include <vector>

namespace tavlo {

class Locale;
class QueueModel;

struct QueueMenuItems {
    std::shared_ptr<QueueModel> queue;

    std::vector<ui::MenuItem> items(const Locale& locale) const;
};

} // namespace tavlo
