// The failure of assembling a model without a link it cannot work without. Such a link is checked
// once, where the model is built, so a forgotten one stops the launch with its name instead of
// silently leaving out what the model would have done.
#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

namespace tavlo {

class MissingLink final : public std::logic_error {
public:
    // `owner` is what was being built, `link` the name of the member that was not given.
    MissingLink(std::string_view owner, std::string_view link);
};

// Throws MissingLink when `link` is empty.
template <typename T> void requireLink(const std::shared_ptr<T>& link, std::string_view owner, std::string_view name)
{
    if (!link)
        throw MissingLink(owner, name);
}

} // namespace tavlo
