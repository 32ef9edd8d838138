// What the machine can authenticate the user with now.
#pragma once

namespace tavlo {

enum class AuthenticationAvailability {
    biometricsOrPassword, // biometrics with the account password as fall-back
    passwordOnly,
    unavailable,
};

} // namespace tavlo
