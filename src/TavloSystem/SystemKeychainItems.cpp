/*
 * Looks up, adds and deletes keys in one of two stores, chosen anew for each query by its
 * data-protection flag: the Secret Service when it is true, key files otherwise. Both stores are
 * addressed by service and account, and two statusOf overloads bring their answers to one set of
 * KeychainStatus codes. No call moves on to the other store by itself; the caller has to ask again
 * with a different query.
 */
#include "TavloSystem/SystemKeychainItems.h"

#include "TavloSupport/TavloPaths.h"
#include "TavloSystem/KeychainStatus.h"

namespace tavlo {
namespace {

// A missing attribute and one that holds another type both read as empty text, so a query without
// an account names the same item as one with an empty account.
std::string textOf(const KeychainQuery& query, const char* attribute)
{
    const auto found = query.find(attribute);
    if (found == query.end())
        return {};
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string();
}

// An absent flag, or one that is not a bool, counts as false and leads to the key files.
bool isForProtectedStore(const KeychainQuery& query)
{
    const auto found = query.find(KeychainAttribute::useDataProtectionKeychain);
    if (found == query.end())
        return false;
    const auto* flag = std::get_if<bool>(&found->second);
    return flag && *flag;
}

// Lookup, store and clear all build their attributes here, so what one stores the others find. The
// label is left out, so it plays no part in matching.
SecretServiceClient::Attributes secretAttributes(const KeychainQuery& query)
{
    return {{"service", textOf(query, KeychainAttribute::service)}, {"account", textOf(query, KeychainAttribute::account)}};
}

// One file per service and account; the folder hex-encodes the name.
std::string keyFileName(const std::string& service, const std::string& account)
{
    // The line break keeps "ab" with "c" apart from "a" with "bc"; joined directly, both would
    // name one file. Changing this form would leave existing key files unfound.
    return service + "\n" + account;
}

std::string keyFileName(const KeychainQuery& query)
{
    return keyFileName(textOf(query, KeychainAttribute::service), textOf(query, KeychainAttribute::account));
}

} // namespace

SystemKeychainItems::SystemKeychainItems(std::filesystem::path keyFileFolder, Duration callLimit)
    : secretService_(std::make_unique<SecretServiceClient>(callLimit)), keyFiles_(std::move(keyFileFolder)),
      logger_(Log::logger(Log::Category::privacy))
{
}

std::filesystem::path SystemKeychainItems::standardKeyFileFolder()
{
    return TavloPaths::configurationFolder() / TavloPaths::bundleIdentifier / "Keys";
}

std::filesystem::path SystemKeychainItems::standardKeyFile(const std::string& service, const std::string& account)
{
    return KeyFileFolder(standardKeyFileFolder()).pathOf(keyFileName(service, account));
}

std::int32_t SystemKeychainItems::statusOf(const SecretServiceClient::Answer& answer)
{
    using Status = SecretServiceClient::Status;
    switch (answer.status) {
    case Status::success:
        return KeychainStatus::success;
    case Status::notFound:
        return KeychainStatus::itemNotFound;
    case Status::locked:
        return KeychainStatus::interactionNotAllowed;
    case Status::unavailable:
        // exchange returns the earlier value, so even with several threads here at once a single
        // call per object logs the notice.
        if (!reportedMissingService_.exchange(true))
            logger_.notice("No Secret Service runs in this session; keys are kept in private files in {}",
                           publicValue(keyFiles_.folder().string()));
        return KeychainStatus::missingEntitlement;
    case Status::notAnswered:
        logger_.error("The Secret Service did not answer: {}", publicValue(answer.message));
        return KeychainStatus::interactionRequired;
    case Status::failed:
        logger_.error("The Secret Service failed: {}", publicValue(answer.message));
        return KeychainStatus::internalComponent;
    }
    return KeychainStatus::internalComponent;
}

std::int32_t SystemKeychainItems::statusOf(KeyFileFolder::Status status)
{
    switch (status) {
    case KeyFileFolder::Status::success:
        return KeychainStatus::success;
    case KeyFileFolder::Status::notFound:
        return KeychainStatus::itemNotFound;
    case KeyFileFolder::Status::alreadyExists:
        return KeychainStatus::duplicateItem;
    case KeyFileFolder::Status::failed:
        return KeychainStatus::fileFailed;
    }
    return KeychainStatus::fileFailed;
}

KeychainMatch SystemKeychainItems::copyMatching(const KeychainQuery& query)
{
    if (isForProtectedStore(query)) {
        auto lookup = secretService_->lookup(secretAttributes(query));
        if (lookup.answer.status != SecretServiceClient::Status::success)
            return {statusOf(lookup.answer), std::nullopt};
        return {KeychainStatus::success, KeychainValue(std::move(lookup.secret))};
    }
    auto read = keyFiles_.read(keyFileName(query));
    // A missing file is an ordinary answer and is not logged; it returns as itemNotFound below.
    if (read.status == KeyFileFolder::Status::failed)
        logger_.error("Reading a key file failed: {}", publicValue(read.message));
    if (read.status != KeyFileFolder::Status::success)
        return {statusOf(read.status), std::nullopt};
    return {KeychainStatus::success, KeychainValue(std::move(read.bytes))};
}

std::int32_t SystemKeychainItems::add(const KeychainQuery& attributes)
{
    const auto data = attributes.find(KeychainAttribute::valueData);
    const auto* bytes = data == attributes.end() ? nullptr : std::get_if<std::vector<std::uint8_t>>(&data->second);
    // Checked before a store is chosen, so a call without bytes touches neither. An empty byte
    // vector passes.
    if (!bytes)
        return KeychainStatus::internalComponent;
    if (isForProtectedStore(attributes)) {
        const auto existing = secretService_->lookup(secretAttributes(attributes));
        if (existing.answer.status == SecretServiceClient::Status::success)
            return KeychainStatus::duplicateItem;
        // Storing goes ahead on notFound alone. After a locked or unanswered lookup an item may
        // still exist, and storing could replace it.
        if (existing.answer.status != SecretServiceClient::Status::notFound)
            return statusOf(existing.answer);
        return statusOf(secretService_->store(secretAttributes(attributes), textOf(attributes, KeychainAttribute::label), *bytes));
    }
    std::string message;
    // No look beforehand is needed here: create itself reports an existing file, which becomes
    // duplicateItem.
    const auto status = keyFiles_.create(keyFileName(attributes), *bytes, &message);
    if (status == KeyFileFolder::Status::failed)
        logger_.error("Storing a key file failed: {}", publicValue(message));
    return statusOf(status);
}

std::int32_t SystemKeychainItems::delete_(const KeychainQuery& query)
{
    if (isForProtectedStore(query))
        return statusOf(secretService_->clear(secretAttributes(query)));
    std::string message;
    // As with reads, notFound is passed on without a log line.
    const auto status = keyFiles_.remove(keyFileName(query), &message);
    if (status == KeyFileFolder::Status::failed)
        logger_.error("Removing a key file failed: {}", publicValue(message));
    return statusOf(status);
}

} // namespace tavlo
