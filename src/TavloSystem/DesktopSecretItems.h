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
#include "TavloSystem/SecretItems.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace tavlo {

class DesktopSecretItems final : public SecretItems {
public:
    // The Secret Service of the session, each call given up after `callLimit`, and key files in
    // `keyFileFolder`, which must lie outside the library.
    explicit DesktopSecretItems(std::filesystem::path keyFileFolder, Duration callLimit = SecretServiceClient::standardCallLimit);

    // The default key file folder: "Keys" in Tavlo's configuration folder.
    static std::filesystem::path standardKeyFileFolder();
    // The file in that folder that holds the key of this service and account once the session
    // had no Secret Service to keep it.
    static std::filesystem::path standardKeyFile(const std::string& service, const std::string& account);

    SecretMatch copyMatching(const SecretQuery& query) override;
    SecretStoreStatus::Code add(const SecretQuery& attributes) override;
    SecretStoreStatus::Code delete_(const SecretQuery& query) override;

private:
    SecretStoreStatus::Code statusOf(const SecretServiceClient::Answer& answer);
    static SecretStoreStatus::Code statusOf(KeyFileFolder::Status status);

    std::unique_ptr<SecretServiceClient> secretService_;
    KeyFileFolder keyFiles_;
    Logger logger_;
    std::atomic<bool> reportedMissingService_ = false;
};

} // namespace tavlo
