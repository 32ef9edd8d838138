/*
 * Rethrows the exception being handled to sort it by type, after a null check, as rethrowing a
 * null pointer is undefined.
 */
#include "Platform/Log/ErrorDescription.h"

#include <exception>

namespace tavlo {

std::string currentErrorDescription()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return "unknown error";
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace tavlo
