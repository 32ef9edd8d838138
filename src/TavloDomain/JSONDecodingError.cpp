// Composition of decoding-error paths and messages.
#include "TavloDomain/JSONDecodingError.h"

namespace tavlo {

namespace {

std::string message(const std::string& description, const std::string& codingPath)
{
    if (codingPath.empty())
        return description;
    return "Cannot decode the value at \"" + codingPath + "\": " + description;
}

// The path of a value inside `head` (a key or "[index]"): keys are joined with a dot, an index
// follows directly.
std::string joinedPath(std::string head, const std::string& inner)
{
    if (!inner.empty() && inner.front() != '[')
        head += '.';
    return head + inner;
}

} // namespace

JSONDecodingError::JSONDecodingError(Kind kind, std::string description, std::string codingPath)
    : std::runtime_error(message(description, codingPath)), kind_(kind), description_(std::move(description)),
      codingPath_(std::move(codingPath))
{
}

JSONDecodingError JSONDecodingError::underKey(std::string_view key) const
{
    return JSONDecodingError(kind_, description_, joinedPath(std::string(key), codingPath_));
}

JSONDecodingError JSONDecodingError::atIndex(std::size_t index) const
{
    return JSONDecodingError(kind_, description_, joinedPath("[" + std::to_string(index) + "]", codingPath_));
}

} // namespace tavlo
