#include "TavloAutomation/ScriptingLedgerWindow.h"

namespace tavlo {

// A refused read leaves the noted instant alone, so polling every 10 seconds still records at 0,
// 60 and 120.
bool ScriptingLedgerWindow::shouldRecord(const std::string& key, Duration now)
{
    const auto last = lastRecorded_.find(key);
    if (last != lastRecorded_.end() && now - last->second < window)
        return false;
    lastRecorded_.insert_or_assign(key, now);
    return true;
}

} // namespace tavlo
