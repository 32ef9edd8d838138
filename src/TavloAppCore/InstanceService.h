// The running copy's side of the single-instance handoff: the object other copies call on the
// session bus.
//
// At "/com/pemtar/Tavlo", the interface "com.pemtar.Tavlo.Instance1" has four methods without
// arguments: "Reopen" (a newcomer of the same installation started: show ourselves), "Quit" (a
// newer copy takes over: quit the normal way), "Version" and "Executable" (our InstanceIdentity,
// an unknown version as the empty text). Reopen and Quit only schedule their handler on the main
// executor and answer at once. Only callers running as our user reach it (DBusObject).
//
// The object is exported before the name is claimed (SingleInstance), so whoever finds the name
// owned finds the object too.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TavloAppCore/InstanceIdentity.h"

#include <functional>
#include <string_view>

namespace tavlo {

class InstanceService {
public:
    static constexpr std::string_view objectPath = "/com/pemtar/Tavlo";
    static constexpr std::string_view interfaceName = "com.pemtar.Tavlo.Instance1";

    struct Handlers {
        std::function<void()> reopen;
        std::function<void()> quit;
    };

    // `main` must outlive the service; the handlers run there.
    InstanceService(DBusConnection& connection, InstanceIdentity identity, Executor& main, Handlers handlers);

private:
    Subscription exported_;
};

} // namespace tavlo
