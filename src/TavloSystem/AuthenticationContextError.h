// Why an authentication context did not authenticate the user, by the codes the authenticator
// decides on (user and system cancellations, unavailability, failure).
#pragma once

#include <exception>
#include <string>

namespace tavlo {

class AuthenticationContextError final : public std::exception {
public:
    static constexpr long authenticationFailed = -1;
    static constexpr long userCancel = -2;
    static constexpr long userFallback = -3;
    static constexpr long systemCancel = -4;
    static constexpr long passcodeNotSet = -5;
    static constexpr long biometryNotAvailable = -6;
    static constexpr long appCancel = -9;
    static constexpr long companionNotAvailable = -11;
    static constexpr long notInteractive = -1004;

    AuthenticationContextError(long code, std::string detail) : code_(code), detail_(std::move(detail)) { }

    long code() const { return code_; }
    const char* what() const noexcept override { return detail_.c_str(); }

private:
    long code_;
    std::string detail_;
};

} // namespace tavlo
