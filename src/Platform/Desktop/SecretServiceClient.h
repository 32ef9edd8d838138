// Secrets of the user's Secret Service (GNOME Keyring, KWallet) over libsecret, on the session
// bus that DBUS_SESSION_BUS_ADDRESS names (libsecret knows no other).
//
// Items are generic secrets found by text attributes. Every answer says plainly whether the item
// was absent or whether the keyring could not be asked (locked, no service, an error), because a
// caller that mistook a locked keyring for a missing item would mint a new secret and lose what
// the old one protects. Calls block (up to D-Bus's default time-out): run them off the main and
// serial executors of other services. Secret bytes are never logged or put into messages.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class SecretServiceClient {
public:
    using Attributes = std::map<std::string, std::string>;

    enum class Status {
        success,
        notFound,      // the keyring was searched and holds no such item
        locked,        // the item or the default collection is locked and would need a prompt
        unavailable,   // no Secret Service runs on the bus
        failed,        // anything else (time-out, protocol error, refused prompt)
    };

    struct Answer {
        Status status = Status::failed;
        std::string message;  // what went wrong, for logs; empty on success
    };

    struct Lookup {
        Answer answer;
        std::vector<std::uint8_t> secret;  // filled on success only
    };

    // Connecting is deferred to the first call, so a missing service is reported there.
    SecretServiceClient();
    ~SecretServiceClient();
    SecretServiceClient(const SecretServiceClient&) = delete;
    SecretServiceClient& operator=(const SecretServiceClient&) = delete;

    // The secret of the first item with these attributes.
    Lookup lookup(const Attributes& attributes);
    // Stores the secret in the default collection; an item with the same attributes is replaced.
    Answer store(const Attributes& attributes, const std::string& label, const std::vector<std::uint8_t>& secret);
    // Removes every item with these attributes; removing nothing is a success.
    Answer clear(const Attributes& attributes);

private:
    struct ServiceUnref {
        void operator()(void* service) const;
    };
    // The opened service, or null with `failure` filled in.
    void* service(Answer& failure);

    std::unique_ptr<void, ServiceUnref> service_;
};

} // namespace tavlo
