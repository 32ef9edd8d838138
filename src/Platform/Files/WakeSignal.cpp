/*
 * wake() adds one to an eventfd counter and drain() reads it back to zero.
 */
#include "Platform/Files/WakeSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace tavlo {

WakeSignal::WakeSignal() : descriptor_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

void WakeSignal::wake() const
{
    if (!isOpen())
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(descriptor_.get(), &one, sizeof one);
}

void WakeSignal::drain() const
{
    std::uint64_t count = 0;
    // The descriptor is non-blocking, so reading a zero counter fails at once instead of sleeping.
    [[maybe_unused]] const ssize_t consumed = ::read(descriptor_.get(), &count, sizeof count);
}

} // namespace tavlo
