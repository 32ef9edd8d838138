// How a link reaches the running application: "/com/pemtar/Tavlo", interface
// "com.pemtar.Tavlo.Links1", Open(s link). A copy started for a link calls it (LinkForwarding).
//
// Links come from any web page, so Open takes only links of the "tavlo" scheme (anything else is
// InvalidArgs) and runs nothing itself: it hands the link to the shell on the main executor and
// answers at once, before the shell has asked the user anything.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Desktop/DBusObject.h"
#include "TavloAutomation/LinkHandling.h"

#include <memory>
#include <string_view>

namespace tavlo {

class LinksBusObject {
public:
    static constexpr std::string_view path = "/com/pemtar/Tavlo";
    static constexpr std::string_view interface = "com.pemtar.Tavlo.Links1";

    // `main` must outlive the object.
    static DBusObject make(std::shared_ptr<LinkHandling> links, Executor& main);
};

} // namespace tavlo
