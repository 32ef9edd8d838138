#include "Platform/Desktop/XTestEventRegistry.h"

#include <algorithm>

namespace tavlo {

XTestEventRegistry& XTestEventRegistry::shared()
{
    static XTestEventRegistry registry;
    return registry;
}

void XTestEventRegistry::notePosted(std::uint8_t keycode, bool isDown)
{
    std::lock_guard lock(mutex_);
    posted_.push_back({keycode, isDown});
    if (posted_.size() > capacity)
        posted_.pop_front();
}

bool XTestEventRegistry::claim(std::uint8_t keycode, bool isDown)
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(posted_.begin(), posted_.end(), [&](const Stroke& stroke) {
        return stroke.keycode == keycode && stroke.isDown == isDown;
    });
    if (found == posted_.end())
        return false;
    posted_.erase(found);
    return true;
}

} // namespace tavlo
