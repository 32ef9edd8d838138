// Key store calls on this desktop: the Secret Service for the protected store, a private key
// file for the older one.
//
// Queries for the protected store go to the user's keyring over libsecret, under the query's
// service and account, with its label. libsecret would silently replace an item that exists, so
// `add` looks first and answers "duplicate" like the keychain; the key store runs its
// read-create-store steps one at a time, so nothing comes between the look and the store. A
// keyring that is locked, fails or does not answer in time is an error; only a session with no
// Secret Service at all answers "missing entitlement", which sends the key store on to the key
// file (said once in the log). Secrets never reach the log.
#pragma once

#include "Platform/Desktop/KeyFileFolder.h"
#include "Platform/Desktop/SecretServiceClient.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/KeychainItems.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace tavlo {

class SystemKeychainItems final : public KeychainItems {
public:
    // The Secret Service of the session, each call given up after `callLimit`, and key files in
    // `keyFileFolder`, which must lie outside the library.
    explicit SystemKeychainItems(std::filesystem::path keyFileFolder, Duration callLimit = SecretServiceClient::standardCallLimit);

    // The default key file folder: "Keys" in Tavlo's configuration folder.
    static std::filesystem::path standardKeyFileFolder();
    // The file in that folder that holds the key of this service and account once the session
    // had no Secret Service to keep it.
    static std::filesystem::path standardKeyFile(const std::string& service, const std::string& account);

    KeychainMatch copyMatching(const KeychainQuery& query) override;
    std::int32_t add(const KeychainQuery& attributes) override;
    std::int32_t delete_(const KeychainQuery& query) override;

private:
    std::int32_t statusOf(const SecretServiceClient::Answer& answer);
    static std::int32_t statusOf(KeyFileFolder::Status status);

    std::unique_ptr<SecretServiceClient> secretService_;
    KeyFileFolder keyFiles_;
    Logger logger_;
    std::atomic<bool> reportedMissingService_ = false;
};

} // namespace tavlo
