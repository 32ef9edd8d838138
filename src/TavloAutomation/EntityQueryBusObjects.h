// The pickers' queries on the session bus, one object per entity, each with the interface
// "com.pemtar.Tavlo.EntityQuery1": "/com/pemtar/Tavlo/Entities/Clip", ".../Pinboard" and
// ".../Transform".
//
//   EntitiesFor(as identifiers) -> aa{sv}   EntitiesMatching(s text) -> aa{sv}   SuggestedEntities() -> aa{sv}
//
// Like the actions, every call takes the registered automation host anew, runs on the given
// executor and fails with the message the user is shown.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Desktop/DBusObject.h"

#include <string_view>
#include <vector>

namespace tavlo {

class EntityQueryBusObjects {
public:
    static constexpr std::string_view clipPath = "/com/pemtar/Tavlo/Entities/Clip";
    static constexpr std::string_view pinboardPath = "/com/pemtar/Tavlo/Entities/Pinboard";
    static constexpr std::string_view transformPath = "/com/pemtar/Tavlo/Entities/Transform";
    static constexpr std::string_view interface = "com.pemtar.Tavlo.EntityQuery1";

    // The three objects; `executor` must outlive them.
    static std::vector<DBusObject> make(Executor& executor);
};

} // namespace tavlo
