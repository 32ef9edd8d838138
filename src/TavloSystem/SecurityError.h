// The error of the key store and of local authentication.
#pragma once

#include "TavloSystem/SecretStoreStatus.h"

#include <cstdint>
#include <exception>
#include <string>

namespace tavlo {

class SecurityError final : public std::exception {
public:
    enum class Kind {
        secretStore, // a key store call failed with `status()`
        authenticationUnavailable, // local authentication cannot be used
        authenticationFailed, // local authentication failed
        keyInvalid, // the stored item is not 32 bytes of data
        randomGenerationFailed, // the secure random generator failed
    };

    static SecurityError secretStore(SecretStoreStatus::Code status) { return SecurityError(Kind::secretStore, status); }
    static SecurityError authenticationUnavailable() { return SecurityError(Kind::authenticationUnavailable, 0); }
    static SecurityError authenticationFailed() { return SecurityError(Kind::authenticationFailed, 0); }
    static SecurityError keyInvalid() { return SecurityError(Kind::keyInvalid, 0); }
    static SecurityError randomGenerationFailed() { return SecurityError(Kind::randomGenerationFailed, 0); }

    Kind kind() const { return kind_; }
    // The status of a secret store error (a SecretStoreStatus); 0 for the other kinds.
    std::int32_t status() const { return status_; }

    const char* what() const noexcept override { return message_.c_str(); }

    bool operator==(const SecurityError& other) const { return kind_ == other.kind_ && status_ == other.status_; }

private:
    SecurityError(Kind kind, std::int32_t status);

    Kind kind_;
    std::int32_t status_;
    std::string message_;
};

} // namespace tavlo
