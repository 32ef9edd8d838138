// The organization repository's fan-out of pinboard, membership and tag notices.
//
// It is the library's change broadcaster over OrganizationChange: a new unbounded stream per
// subscriber from changes(), publish() that never waits, subscribers that leave by dropping
// their stream. Its publishes are serialised, so even notices published at once by different
// tasks reach every subscriber in one order.
#pragma once

#include "TavloDomain/OrganizationChange.h"
#include "TavloStorage/ChangeBroadcaster.h"

namespace tavlo {

using OrganizationChangeBroadcaster = ChangeBroadcaster<OrganizationChange>;

} // namespace tavlo
