/*
 * Composes the whole message before the base class is built, so what() names owner and link.
 */
#include "TavloAppCore/MissingLink.h"

#include <string>

namespace tavlo {

MissingLink::MissingLink(std::string_view owner, std::string_view link)
    : std::logic_error(std::string(owner) + " needs its link \"" + std::string(link) + "\", which was not given where it is assembled.")
{
}

} // namespace tavlo
