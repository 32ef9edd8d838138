#include "TavloAppCore/AppInfo.h"

#include "Platform/Process/OwnProgram.h"
#include "TavloAppCore/BuildVersion.h"

namespace tavlo {

std::string AppInfo::versionText() const
{
    std::string version = shortVersion;
    if (!build.empty())
        version += (version.empty() ? "(" : " (") + build + ")";
    return version.empty() ? "unknown" : version;
}

AppInfo AppInfo::current()
{
    return {std::string(BuildVersion::shortVersion), std::string(BuildVersion::build), OwnProgram::executable()};
}

} // namespace tavlo
