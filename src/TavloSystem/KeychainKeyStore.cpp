#include "TavloSystem/KeychainKeyStore.h"

#include "Platform/Crypto/SecureRandom.h"
#include "TavloSystem/KeychainStatus.h"
#include "TavloSystem/SecurityError.h"
#include "TavloSystem/SystemKeychainItems.h"

#include <exception>

namespace tavlo {

KeychainKeyStore::KeychainKeyStore(std::string service)
    : KeychainKeyStore(std::move(service),
                       std::make_shared<SystemKeychainItems>(SystemKeychainItems::standardKeyFileFolder()))
{
}

KeychainKeyStore::KeychainKeyStore(std::string service, std::shared_ptr<KeychainItems> items)
    : service_(std::move(service)), items_(std::move(items)), logger_(Log::logger(Log::Category::privacy))
{
}

KeychainQuery KeychainKeyStore::baseQuery(const std::string& name, bool protectedStore) const
{
    KeychainQuery query = {
        {KeychainAttribute::itemClass, std::string("genericPassword")},
        {KeychainAttribute::service, service_},
        {KeychainAttribute::account, name},
        {KeychainAttribute::synchronizable, false},
    };
    if (protectedStore)
        query.emplace(KeychainAttribute::useDataProtectionKeychain, true);
    return query;
}

std::optional<KeychainKeyStore::Key> KeychainKeyStore::readKey(const std::string& name)
{
    for (const bool protectedStore : {true, false}) {
        KeychainQuery query = baseQuery(name, protectedStore);
        query.emplace(KeychainAttribute::returnData, true);
        query.emplace(KeychainAttribute::matchLimit, std::string("one"));
        const KeychainMatch match = items_->copyMatching(query);
        if (match.status == KeychainStatus::success) {
            const auto* bytes = match.item ? std::get_if<Key>(&*match.item) : nullptr;
            if (!bytes || bytes->size() != keyByteCount)
                throw SecurityError::keyInvalid();
            return *bytes;
        }
        if (match.status == KeychainStatus::itemNotFound)
            continue;
        if (match.status == KeychainStatus::missingEntitlement && protectedStore)
            continue;
        logger_.error("Reading a sealing key failed: {}", match.status);
        throw SecurityError::keychain(match.status);
    }
    return std::nullopt;
}

std::int32_t KeychainKeyStore::addKey(const std::string& name, const Key& key)
{
    KeychainQuery protectedQuery = baseQuery(name, true);
    protectedQuery.emplace(KeychainAttribute::valueData, key);
    protectedQuery.emplace(KeychainAttribute::accessible, std::string("afterFirstUnlockThisDeviceOnly"));
    protectedQuery.emplace(KeychainAttribute::label, std::string(itemLabel));
    const std::int32_t status = items_->add(protectedQuery);
    if (status != KeychainStatus::missingEntitlement)
        return status;
    KeychainQuery olderQuery = baseQuery(name, false);
    olderQuery.emplace(KeychainAttribute::valueData, key);
    olderQuery.emplace(KeychainAttribute::label, std::string(itemLabel));
    return items_->add(olderQuery);
}

std::optional<KeychainKeyStore::Key> KeychainKeyStore::cachedKey(const std::string& name) const
{
    return cache_.withLock([&](const std::map<std::string, Key>& keys) -> std::optional<Key> {
        const auto found = keys.find(name);
        return found == keys.end() ? std::nullopt : std::optional<Key>(found->second);
    });
}

KeychainKeyStore::Key KeychainKeyStore::cache(const std::string& name, Key key)
{
    return cache_.withLock([&](std::map<std::string, Key>& keys) { return keys.try_emplace(name, std::move(key)).first->second; });
}

Task<std::vector<std::uint8_t>> KeychainKeyStore::key(std::string name)
{
    if (auto cached = cachedKey(name))
        co_return *cached;

    // Made before the hop: the random source keeps state per thread, best kept on the caller's.
    Key fresh(keyByteCount);
    try {
        fillSecureRandom(fresh);
    } catch (const std::exception&) {
        throw SecurityError::randomGenerationFailed();
    }

    co_await serial_.schedule();
    // A request that waited behind another one for the same name finds its key here.
    if (auto cached = cachedKey(name))
        co_return *cached;

    if (auto stored = readKey(name))
        co_return cache(name, std::move(*stored));

    const std::int32_t status = addKey(name, fresh);
    if (status != KeychainStatus::success && status != KeychainStatus::duplicateItem) {
        logger_.error("Storing a sealing key failed: {}", status);
        throw SecurityError::keychain(status);
    }
    if (status == KeychainStatus::success)
        logger_.notice("Created a sealing key");
    // Hand out what the store holds now, not what we made: another program may have stored a
    // key meanwhile, and a key the store did not keep must never seal anything.
    auto stored = readKey(name);
    if (!stored)
        throw SecurityError::keychain(status == KeychainStatus::success ? KeychainStatus::itemNotFound : status);
    co_return cache(name, std::move(*stored));
}

Task<void> KeychainKeyStore::deleteKey(std::string name)
{
    cache_.withLock([&](std::map<std::string, Key>& keys) { keys.erase(name); });
    co_await serial_.schedule();
    for (const bool protectedStore : {true, false}) {
        const std::int32_t status = items_->delete_(baseQuery(name, protectedStore));
        if (status == KeychainStatus::success || status == KeychainStatus::itemNotFound)
            continue;
        if (status == KeychainStatus::missingEntitlement && protectedStore)
            continue;
        throw SecurityError::keychain(status);
    }
}

} // namespace tavlo
