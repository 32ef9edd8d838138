// Asks the user to authenticate before the locked application opens again.
//
// Each request makes a fresh authentication context (polkit on this desktop). The context's
// refusals are sorted into "the user or the system cancelled" (false), "cannot authenticate here"
// and "authentication failed" (SecurityError).
#pragma once

#include "TavloDomain/UserAuthenticating.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/AuthenticationContext.h"

#include <functional>
#include <memory>

namespace tavlo {

class LocalAuthenticator final : public UserAuthenticating {
public:
    using ContextMaker = std::function<std::unique_ptr<AuthenticationContext>()>;

    LocalAuthenticator();
    explicit LocalAuthenticator(ContextMaker makeContext);

    Task<AuthenticationAvailability> availability() override;
    Task<bool> authenticate(std::string reason) override;

private:
    ContextMaker makeContext_;
    Logger logger_;
};

} // namespace tavlo
