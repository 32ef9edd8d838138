/*
 * Builds a bus object with one method, Open, whose handler parses its string, checks the scheme
 * and queues the link on the main executor. The empty reply does not wait for handleLink, so a
 * failure there cannot reach the bus caller.
 */
#include "TavloAutomation/LinksBusObject.h"

#include "TavloAutomation/AutomationBusError.h"
#include "TavloAutomation/BusArguments.h"
#include "TavloAutomation/URLRouter.h"

namespace tavlo {

DBusObject LinksBusObject::make(std::shared_ptr<LinkHandling> links, Executor& main)
{
    DBusObject object{std::string(path), std::string(interface), {}};
    object.methods = {
        {"Open",
         DBusMethod::immediate({{"link", "s"}}, {},
                               [links, &main](const DBusInvocation& call) {
                                   std::optional<URL> link = URL::parse(BusArguments::text(call, 0));
                                   if (!link || !link->hasScheme(URLRouter::scheme))
                                       throw AutomationBusError::invalidArguments("Tavlo opens only links that begin with \"tavlo:\"");
                                   // The closure shares ownership of the handler and owns the
                                   // link, because it may run after this call has returned.
                                   main.execute([links, link = std::move(*link)] { links->handleLink(link); });
                                   return std::vector<DBusValue>{};
                               })},
    };
    return object;
}

} // namespace tavlo
