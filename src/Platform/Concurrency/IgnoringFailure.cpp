#include "Platform/Concurrency/IgnoringFailure.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Log/ErrorTypeName.h"
#include "Platform/Log/Logger.h"

namespace tavlo {

void ignoringFailure(std::string_view why, std::exception_ptr failure) noexcept
{
    try {
        std::rethrow_exception(failure);
    } catch (const CancellationError&) {
        return;
    } catch (...) {
        try {
            Logger("com.pemtar.Tavlo", "app").debug("Ignored {}: {}", publicValue(currentErrorTypeName()), publicValue(why));
        } catch (...) {
            // Short of memory for the line: the failure was to be ignored anyway.
        }
    }
}

} // namespace tavlo
