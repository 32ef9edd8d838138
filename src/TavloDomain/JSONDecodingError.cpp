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

} // namespace

JSONDecodingError::JSONDecodingError(Kind kind, std::string description, std::string codingPath)
    : std::runtime_error(message(description, codingPath))
    , kind_(kind)
    , description_(std::move(description))
    , codingPath_(std::move(codingPath))
{
}

JSONDecodingError JSONDecodingError::underKey(std::string_view key) const
{
    std::string path(key);
    if (!codingPath_.empty() && codingPath_.front() != '[')
        path += '.';
    path += codingPath_;
    return JSONDecodingError(kind_, description_, std::move(path));
}

JSONDecodingError JSONDecodingError::atIndex(std::size_t index) const
{
    std::string path = "[" + std::to_string(index) + "]";
    if (!codingPath_.empty() && codingPath_.front() != '[')
        path += '.';
    path += codingPath_;
    return JSONDecodingError(kind_, description_, std::move(path));
}

} // namespace tavlo
