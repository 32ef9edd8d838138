/*
 * Answers key store queries from one of two places, chosen per query by the
 * useDataProtectionKeychain flag: the Secret Service or a folder of key files. Both address an
 * item by the same service and account texts, and the two statusOf overloads turn either side's
 * outcome into a SecretStoreStatus code. There is no fallback here: when the service is
 * unavailable the caller gets missingEntitlement and has to ask again without the flag to reach
 * the files.
 */
#include "TavloSystem/DesktopSecretItems.h"

#include "TavloSupport/TavloPaths.h"
#include "TavloSystem/SecretStoreStatus.h"

namespace tavlo {
namespace {

// A missing attribute and one that holds something other than a string both come back as empty
// text, so the callers carry on with "" instead of failing.
std::string textOf(const SecretQuery& query, const char* attribute)
{
    const auto found = query.find(attribute);
    if (found == query.end())
        return {};
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string();
}

// An absent flag, a value that is not a bool and false itself all lead to the key files.
bool isForProtectedStore(const SecretQuery& query)
{
    const auto found = query.find(SecretAttribute::useDataProtectionKeychain);
    if (found == query.end())
        return false;
    const auto* flag = std::get_if<bool>(&found->second);
    return flag && *flag;
}

// lookup, store and clear share these attributes; if one of them used others, it would miss items
// the rest had written. The label is left out because it does not identify an item: add hands it
// to store separately.
SecretServiceClient::Attributes secretAttributes(const SecretQuery& query)
{
    return {{"service", textOf(query, SecretAttribute::service)}, {"account", textOf(query, SecretAttribute::account)}};
}

// One file per service and account; the folder hex-encodes the name.
std::string keyFileName(const std::string& service, const std::string& account)
{
    // The line break keeps pairs apart that would run together: "ab" with "c" and "a" with "bc"
    // would both give "abc".
    return service + "\n" + account;
}

std::string keyFileName(const SecretQuery& query)
{
    return keyFileName(textOf(query, SecretAttribute::service), textOf(query, SecretAttribute::account));
}

} // namespace

DesktopSecretItems::DesktopSecretItems(std::filesystem::path keyFileFolder, Duration callLimit)
    : secretService_(std::make_unique<SecretServiceClient>(callLimit)), keyFiles_(std::move(keyFileFolder)),
      logger_(Log::logger(Log::Category::privacy))
{
}

std::filesystem::path DesktopSecretItems::standardKeyFileFolder()
{
    return TavloPaths::configurationFolder() / TavloPaths::bundleIdentifier / "Keys";
}

std::filesystem::path DesktopSecretItems::standardKeyFile(const std::string& service, const std::string& account)
{
    // Uses the same name and the same KeyFileFolder mapping as the reads and writes below, so the
    // path agrees with theirs when the object was built on standardKeyFileFolder.
    return KeyFileFolder(standardKeyFileFolder()).pathOf(keyFileName(service, account));
}

SecretStoreStatus::Code DesktopSecretItems::statusOf(const SecretServiceClient::Answer& answer)
{
    using Status = SecretServiceClient::Status;
    switch (answer.status) {
    case Status::success:
        return SecretStoreStatus::success;
    case Status::notFound:
        return SecretStoreStatus::itemNotFound;
    case Status::locked:
        return SecretStoreStatus::interactionNotAllowed;
    case Status::unavailable:
        // exchange returns the previous value, so the first caller alone sees false and logs, even
        // when several threads arrive together.
        if (!reportedMissingService_.exchange(true))
            logger_.notice("No Secret Service runs in this session; keys are kept in private files in {}",
                           publicValue(keyFiles_.folder().string()));
        return SecretStoreStatus::missingEntitlement;
    case Status::notAnswered:
        logger_.error("The Secret Service did not answer: {}", publicValue(answer.message));
        return SecretStoreStatus::interactionRequired;
    case Status::failed:
        logger_.error("The Secret Service failed: {}", publicValue(answer.message));
        return SecretStoreStatus::internalComponent;
    }
    return SecretStoreStatus::internalComponent;
}

SecretStoreStatus::Code DesktopSecretItems::statusOf(KeyFileFolder::Status status)
{
    switch (status) {
    case KeyFileFolder::Status::success:
        return SecretStoreStatus::success;
    case KeyFileFolder::Status::notFound:
        return SecretStoreStatus::itemNotFound;
    case KeyFileFolder::Status::alreadyExists:
        return SecretStoreStatus::duplicateItem;
    case KeyFileFolder::Status::failed:
        return SecretStoreStatus::fileFailed;
    }
    return SecretStoreStatus::fileFailed;
}

SecretMatch DesktopSecretItems::copyMatching(const SecretQuery& query)
{
    if (isForProtectedStore(query)) {
        auto lookup = secretService_->lookup(secretAttributes(query));
        if (lookup.answer.status != SecretServiceClient::Status::success)
            return {statusOf(lookup.answer), std::nullopt};
        return {SecretStoreStatus::success, SecretValue(std::move(lookup.secret))};
    }
    auto read = keyFiles_.read(keyFileName(query));
    // A key that is not there is an ordinary answer and stays out of the log.
    if (read.status == KeyFileFolder::Status::failed)
        logger_.error("Reading a key file failed: {}", publicValue(read.message));
    if (read.status != KeyFileFolder::Status::success)
        return {statusOf(read.status), std::nullopt};
    return {SecretStoreStatus::success, SecretValue(std::move(read.bytes))};
}

SecretStoreStatus::Code DesktopSecretItems::add(const SecretQuery& attributes)
{
    const auto data = attributes.find(SecretAttribute::valueData);
    // Missing or differently typed data leaves a null pointer and ends the call before either
    // store is touched. Otherwise the pointer refers into `attributes`, which outlives its uses
    // here.
    const auto* bytes = data == attributes.end() ? nullptr : std::get_if<std::vector<std::uint8_t>>(&data->second);
    if (!bytes)
        return SecretStoreStatus::internalComponent;
    if (isForProtectedStore(attributes)) {
        const auto existing = secretService_->lookup(secretAttributes(attributes));
        if (existing.answer.status == SecretServiceClient::Status::success)
            return SecretStoreStatus::duplicateItem;
        // Anything but a definite notFound stops here: after a locked or unanswered lookup nobody
        // knows whether an item exists, and storing could overwrite it.
        if (existing.answer.status != SecretServiceClient::Status::notFound)
            return statusOf(existing.answer);
        return statusOf(secretService_->store(secretAttributes(attributes), textOf(attributes, SecretAttribute::label), *bytes));
    }
    std::string message;
    // No look beforehand is needed here: create itself reports alreadyExists, which statusOf turns
    // into duplicateItem.
    const auto status = keyFiles_.create(keyFileName(attributes), *bytes, &message);
    if (status == KeyFileFolder::Status::failed)
        logger_.error("Storing a key file failed: {}", publicValue(message));
    return statusOf(status);
}

SecretStoreStatus::Code DesktopSecretItems::delete_(const SecretQuery& query)
{
    if (isForProtectedStore(query))
        return statusOf(secretService_->clear(secretAttributes(query)));
    std::string message;
    const auto status = keyFiles_.remove(keyFileName(query), &message);
    if (status == KeyFileFolder::Status::failed)
        logger_.error("Removing a key file failed: {}", publicValue(message));
    return statusOf(status);
}

} // namespace tavlo
