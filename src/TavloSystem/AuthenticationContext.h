// One local-authentication request context; the authenticator makes one per request.
#pragma once

#include "Platform/Concurrency/Task.h"

#include <string>

namespace tavlo {

enum class AuthenticationPolicy {
    deviceOwnerAuthenticationWithBiometrics = 1,
    deviceOwnerAuthentication = 2, // biometrics or the account password
};

class AuthenticationContext {
public:
    virtual ~AuthenticationContext() = default;

    // Whether the policy can be evaluated; the reason when not is not passed on.
    virtual bool canEvaluatePolicy(AuthenticationPolicy policy) = 0;
    // Whether the user authenticated; fails with the authentication service's error.
    virtual Task<bool> evaluatePolicy(AuthenticationPolicy policy, std::string localizedReason) = 0;
};

} // namespace tavlo
