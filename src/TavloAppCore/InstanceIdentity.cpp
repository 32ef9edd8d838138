/*
 * Fills both identity fields for this process; the version is always set here, though its type
 * allows none.
 */
#include "TavloAppCore/InstanceIdentity.h"

#include "Platform/Process/OwnProgram.h"
#include "TavloAppCore/BuildVersion.h"

namespace tavlo {

InstanceIdentity InstanceIdentity::current()
{
    return InstanceIdentity{std::string(BuildVersion::build), OwnProgram::executable()};
}

} // namespace tavlo
