// A running tap of the paste key, taken down with remove(); later calls do nothing.
#pragma once

namespace tavlo {

class InstalledEventTap {
public:
    virtual ~InstalledEventTap() = default;
    virtual void remove() = 0;
};

} // namespace tavlo
