// The error every cryptographic operation of the platform layer throws.
//
// Its message says which operation failed and why; it never carries key material or plaintext.
#pragma once

#include <stdexcept>
#include <string>

namespace tavlo {

class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) { }
};

} // namespace tavlo
