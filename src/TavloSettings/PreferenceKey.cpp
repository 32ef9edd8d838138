// The keys under which the settings are stored.
#include "TavloSettings/PreferenceKey.h"

#include <algorithm>

namespace tavlo {

std::vector<PreferenceKey> transferablePreferenceKeys()
{
    std::vector<PreferenceKey> keys;
    for (const auto key : allCases<PreferenceKey>()) {
        if (std::find(deviceLocalPreferenceKeys.begin(), deviceLocalPreferenceKeys.end(), key) == deviceLocalPreferenceKeys.end())
            keys.push_back(key);
    }
    return keys;
}

} // namespace tavlo
