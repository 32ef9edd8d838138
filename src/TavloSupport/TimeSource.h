// The wall-clock port every service reads, so that tests can set the time.
#pragma once

#include "TavloSupport/Timestamp.h"

namespace tavlo {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual Timestamp now() const = 0;
};

// The system's wall clock, floored to the millisecond.
class SystemTimeSource final : public TimeSource {
public:
    Timestamp now() const override;
};

} // namespace tavlo
