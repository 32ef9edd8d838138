/*
 * Writes the count whenever one is present, so a count of zero still gives " count:0".
 */
#include "TavloAutomation/AutomationAccess.h"

namespace tavlo {

std::string AutomationAccess::ledgerDetail() const
{
    std::string detail = std::string(rawValue(client)) + ":" + verb;
    if (count)
        detail += " count:" + std::to_string(*count);
    return detail;
}

} // namespace tavlo
