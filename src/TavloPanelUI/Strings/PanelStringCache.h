// The process's one cache of the panel texts that take no argument but the locale. It is made on
// first use and lives as long as the process.
#pragma once

#include "Platform/Text/LocalizedTextCache.h"

namespace tavlo {

class PanelStringCache : public LocalizedTextCache {
public:
    static PanelStringCache& shared()
    {
        // Never destroyed: a view may still ask for a text while the process exits.
        static PanelStringCache* const cache = new PanelStringCache();
        return *cache;
    }

private:
    PanelStringCache() = default;
};

} // namespace tavlo
