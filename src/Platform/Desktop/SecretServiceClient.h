// Secrets of the user's Secret Service (GNOME Keyring, KWallet) over libsecret, on the session
// bus that DBUS_SESSION_BUS_ADDRESS names (libsecret knows no other).
//
// Items are generic secrets found by text attributes. Every answer says plainly whether the item
// was absent or whether the keyring could not be asked (locked, no service, an error), because a
// caller that mistook a locked keyring for a missing item would mint a new secret and lose what
// the old one protects. Secret bytes are never logged or put into messages.
//
// The session that carries secrets between us and the keyring lives in the keyring's process: when
// the keyring is restarted (as when the user sets up a keyring it asked for), it no longer knows
// ours, and a call that met that opens a new session and is made once more.
//
// A keyring may never answer (GNOME Keyring waiting on an unlock prompt that is never shown), so
// each call is made asynchronously on a main context of the client's own and given up after the
// client's call limit ("notAnswered"). Calls block the calling thread for at most that long (one
// call at a time per client): run them off the main and serial executors of other services. When
// the process quits, abandonPendingCalls() ends every call still waiting at once, and later calls
// fail at once, so no thread that waits on the keyring holds up the end of the process.
#pragma once

#include "Platform/Concurrency/Duration.h"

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
        notFound, // the keyring was searched and holds no such item
        locked, // the item or the default collection is locked and would need a prompt
        unavailable, // no Secret Service runs on the bus
        notAnswered, // no answer within the call limit, or the process is quitting
        failed, // anything else (protocol error, refused prompt)
    };

    struct Answer {
        Status status = Status::failed;
        std::string message; // what went wrong, for logs; empty on success
    };

    struct Lookup {
        Answer answer;
        std::vector<std::uint8_t> secret; // filled on success only
    };

    static constexpr Duration standardCallLimit = Duration::seconds(5);

    // Connecting is deferred to the first call, so a missing service is reported there.
    explicit SecretServiceClient(Duration callLimit = standardCallLimit);
    ~SecretServiceClient();
    SecretServiceClient(const SecretServiceClient&) = delete;
    SecretServiceClient& operator=(const SecretServiceClient&) = delete;

    // The secret of the first item with these attributes.
    Lookup lookup(const Attributes& attributes);
    // Stores the secret in the default collection; an item with the same attributes is replaced.
    // Never raises the keyring's own prompt: a default collection that is missing or locked
    // answers "locked".
    Answer store(const Attributes& attributes, const std::string& label, const std::vector<std::uint8_t>& secret);
    // Removes every item with these attributes; removing nothing is a success.
    Answer clear(const Attributes& attributes);

    // Ends the calls of every client that are waiting now, and makes later calls fail at once.
    static void abandonPendingCalls();

private:
    struct ServiceUnref {
        void operator()(void* service) const;
    };
    struct Calls;
    // The opened service, or null with `failure` filled in.
    void* service(Answer& failure);
    Lookup lookupOnce(const Attributes& attributes);
    Answer storeOnce(const Attributes& attributes, const std::string& label, const std::vector<std::uint8_t>& secret);
    Answer clearOnce(const Attributes& attributes);
    // The answer of a failed call, noting when it failed because the keyring lost our session.
    Answer answerFor(void* error);
    // Whether the last call met a lost session; the service is then dropped, to be opened anew.
    bool reopensLostSession();

    std::unique_ptr<Calls> calls_;
    std::unique_ptr<void, ServiceUnref> service_;
    bool sessionLost_ = false;
};

} // namespace tavlo
