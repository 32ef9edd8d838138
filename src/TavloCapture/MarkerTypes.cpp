/*
 * Builds the set of ignored pasteboard types from the settings' defaults, once, on first use;
 * later calls share it.
 */
#include "TavloCapture/MarkerTypes.h"

#include "TavloSettings/Preferences.h"

namespace tavlo::MarkerTypes {

const std::set<std::string, std::less<>>& foreignTransient()
{
    static const std::set<std::string, std::less<>> types(defaultIgnoredPasteboardTypes().begin(),
                                                           defaultIgnoredPasteboardTypes().end());
    return types;
}

} // namespace tavlo::MarkerTypes
