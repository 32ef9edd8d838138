// The dictionaries ("a{sv}") in which clips, pinboards and transforms travel on the session bus.
//
// Script elements carry the properties scripts read: "uniqueID", "content" and "name" (each only
// when there is one), "kind", "pinned", "creationDate" (seconds since 1970) for a clip;
// "uniqueID", "name", "smart" for a board. Entities carry their fields under their own names
// ("id", "text", ...; absent ones left out) and what a picker shows of them, "displayTitle" and,
// where there is one, "displaySubtitle". Lists travel as "aa{sv}".
#pragma once

#include "Platform/Desktop/DBusValue.h"
#include "TavloAutomation/ClipEntity.h"
#include "TavloAutomation/PinboardEntity.h"
#include "TavloAutomation/ScriptingCatalog.h"
#include "TavloAutomation/ScriptingRequests.h"
#include "TavloAutomation/TransformEntity.h"

#include <vector>

namespace tavlo {

class AutomationBusValues {
public:
    static DBusValue of(const ScriptingCatalog::Clip& element);
    static DBusValue of(const ScriptingRequests::Board& board);
    static DBusValue of(const ClipEntity& entity);
    static DBusValue of(const PinboardEntity& entity);
    static DBusValue of(const TransformEntity& entity);

    template <typename Item> static DBusValue list(const std::vector<Item>& items)
    {
        std::vector<DBusValue> dictionaries;
        dictionaries.reserve(items.size());
        for (const Item& item : items)
            dictionaries.push_back(of(item));
        return DBusValue::array("a{sv}", std::move(dictionaries));
    }
};

} // namespace tavlo
