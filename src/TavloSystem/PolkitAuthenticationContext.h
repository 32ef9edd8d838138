// Local authentication through polkit: the user proves who they are to polkit's authentication
// agent (their password, or whatever PAM asks for), for the application's own action.
//
// The action "com.pemtar.Tavlo.authenticate" is installed with the application
// (com.pemtar.Tavlo.policy beside this file, in polkit's actions folder) and asks the user
// themselves to authenticate each time. Polkit cannot tell whether biometrics stand behind PAM,
// so only the policy that accepts biometrics or the password is ever available.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TavloSystem/AuthenticationContext.h"

#include <string>

namespace tavlo {

class PolkitAuthenticationContext final : public AuthenticationContext {
public:
    static constexpr const char* actionID = "com.pemtar.Tavlo.authenticate";

    // Polkit on the bus at `busAddress`; the blocking checks run on `blockingExecutor`.
    explicit PolkitAuthenticationContext(std::string busAddress = DBusConnection::systemBusAddress());
    PolkitAuthenticationContext(std::string busAddress, Executor& blockingExecutor);

    // True for the password policy when polkit would authorise us, at once or after the user
    // authenticates; false when polkit, its agent or our action is missing.
    bool canEvaluatePolicy(AuthenticationPolicy policy) override;
    // Fails with AuthenticationContextError: userCancel when the user dismissed the dialog,
    // appCancel when the check was cancelled, notInteractive when polkit cannot be reached,
    // authenticationFailed otherwise.
    Task<bool> evaluatePolicy(AuthenticationPolicy policy, std::string localizedReason) override;

private:
    std::string busAddress_;
    Executor& blockingExecutor_;
};

} // namespace tavlo
