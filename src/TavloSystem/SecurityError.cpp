/*
 * Chooses the text of a SecurityError from its kind and, for key store failures, its status. The
 * constructor builds the message once and keeps it, so what() only returns a pointer into the
 * object and has nothing to allocate that could throw.
 */
#include "TavloSystem/SecurityError.h"

#include "TavloSystem/SecretStoreStatus.h"

namespace tavlo {
namespace {

std::string secretStoreMessage(SecretStoreStatus::Code status)
{
    switch (status) {
    case SecretStoreStatus::interactionNotAllowed:
        return "The keyring that holds Tavlo's encryption key is locked; unlock it (log in again or open the "
               "keyring manager) and try again.";
    case SecretStoreStatus::interactionRequired:
        return "The keyring did not answer (it may be waiting for an unlock prompt that is not shown); sensitive "
               "copies are not kept until it answers. Unlock the keyring and try again.";
    case SecretStoreStatus::missingEntitlement:
        return "No Secret Service (GNOME Keyring or KWallet) runs in this session to hold Tavlo's encryption key.";
    case SecretStoreStatus::fileFailed:
        return "Tavlo's private key file could not be read or written; check the permissions of its folder.";
    default:
        // Statuses without advice of their own show their number: itemNotFound, for example, gives
        // "(status -25300)".
        return "The keyring refused a request for Tavlo's encryption key (status " + std::to_string(status)
            + "); check that the keyring runs and is unlocked.";
    }
}

std::string messageFor(SecurityError::Kind kind, std::int32_t status)
{
    switch (kind) {
    case SecurityError::Kind::secretStore:
        // The enum has a fixed 32-bit underlying type, so any stored number converts back
        // unchanged, and one that is not listed ends in the default message.
        return secretStoreMessage(static_cast<SecretStoreStatus::Code>(status));
    case SecurityError::Kind::authenticationUnavailable:
        return "Authentication is not available: no polkit authority or authentication agent runs in this session.";
    case SecurityError::Kind::authenticationFailed:
        return "Authentication failed.";
    case SecurityError::Kind::keyInvalid:
        return "The stored encryption key is not 32 bytes long; it was left in place and no new key was made.";
    case SecurityError::Kind::randomGenerationFailed:
        return "The system's secure random generator failed; no key was made.";
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler
    // that checks enum switches can point out a kind without a message.
    return "Security error.";
}

} // namespace

SecurityError::SecurityError(Kind kind, std::int32_t status) : kind_(kind), status_(status), message_(messageFor(kind, status))
{
}

} // namespace tavlo
