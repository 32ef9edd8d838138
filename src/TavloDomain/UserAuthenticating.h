// Local authentication of the user, which unlocks the locked application.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/AuthenticationAvailability.h"

#include <string>

namespace tavlo {

class UserAuthenticating {
public:
    virtual ~UserAuthenticating() = default;

    // What the machine can authenticate with now. Never throws.
    virtual Task<AuthenticationAvailability> availability() = 0;
    // Asks the user to authenticate, showing the reason; gives whether the user did. Throws when
    // authentication cannot be evaluated or fails.
    virtual Task<bool> authenticate(std::string reason) = 0;
};

} // namespace tavlo
