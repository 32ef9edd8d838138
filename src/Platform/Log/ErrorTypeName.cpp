// Demangling the type of the exception in flight.
#include "Platform/Log/ErrorTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace tavlo {

std::string currentErrorTypeName()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr)
        return "unknown error";
    int status = 0;
    // The demangler allocates its text with malloc, hence std::free as the deleter. When it fails,
    // status is nonzero and the mangled name is returned, so the caller still gets something
    // specific.
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type->name());
}

} // namespace tavlo
