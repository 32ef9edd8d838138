#include "Platform/UI/Element.h"

#include <atomic>

namespace tavlo::ui {

std::uint64_t Element::nextSerial()
{
    // Only that no two are the same matters, not their order across threads.
    static std::atomic<std::uint64_t> made{0};
    return made.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace tavlo::ui
