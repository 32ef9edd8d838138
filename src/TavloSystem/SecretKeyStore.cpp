/*
 * Hands out secret keys by name, from memory when it can and otherwise through a background
 * request that callers for the same name share. key looks in the cache, then joins or starts
 * fetchInBackground, which takes its turn on the serial executor, runs readOrCreate and passes the
 * outcome to the waiting callers through a KeyringFetch. deleteKey makes its store calls on the
 * same executor, so they do not interleave with a read-create-store run.
 */
#include "TavloSystem/SecretKeyStore.h"

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Crypto/SecureRandom.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/SecretStoreStatus.h"
#include "TavloSystem/KeyringFetch.h"
#include "TavloSystem/SecurityError.h"
#include "TavloSystem/DesktopSecretItems.h"

#include <exception>
#include <map>
#include <optional>

namespace tavlo {

// State shared by the store object and its background requests. The two maps have separate locks,
// and no code here holds both at once or calls the secret store while holding one.
struct SecretKeyStore::Keyring {
    using Key = std::vector<std::uint8_t>;

    Keyring(std::string service, std::shared_ptr<SecretItems> items)
        : service(std::move(service)), items(std::move(items)), logger(Log::logger(Log::Category::privacy))
    {
    }

    SecretQuery baseQuery(const std::string& name, bool protectedStore) const;
    // The stored key, none when neither store has one; throws SecurityError.
    std::optional<Key> readKey(const std::string& name);
    SecretStoreStatus::Code addKey(const std::string& name, const Key& key);
    // The stored key, or `fresh` stored as the key when there is none; throws SecurityError.
    Key readOrCreate(const std::string& name, const Key& fresh);
    std::optional<Key> cachedKey(const std::string& name) const;
    // Keeps the first key cached under a name and returns it.
    Key cache(const std::string& name, Key key);

    const std::string service;
    const std::shared_ptr<SecretItems> items;
    Locked<std::map<std::string, Key>> keys;
    // The request in the background for each name, while it runs.
    Locked<std::map<std::string, std::shared_ptr<KeyringFetch>>> fetches;
    Logger logger;
    // One queue for all names: a store call that blocks for one key also delays requests and
    // deletions for the others.
    SerialExecutor serial;
};

SecretKeyStore::SecretKeyStore(std::string service)
    : SecretKeyStore(std::move(service), std::make_shared<DesktopSecretItems>(DesktopSecretItems::standardKeyFileFolder()))
{
}

// The clock is kept by reference, so one passed in must outlive this object.
SecretKeyStore::SecretKeyStore(std::string service, std::shared_ptr<SecretItems> items, Duration callerWait, ContinuousClock* clock)
    : keyring_(std::make_shared<Keyring>(std::move(service), std::move(items))), callerWait_(callerWait),
      clock_(clock ? *clock : SystemContinuousClock::shared())
{
}

SecretKeyStore::~SecretKeyStore() = default;

SecretQuery SecretKeyStore::Keyring::baseQuery(const std::string& name, bool protectedStore) const
{
    SecretQuery query = {
        {SecretAttribute::itemClass, std::string("genericPassword")},
        {SecretAttribute::service, service},
        {SecretAttribute::account, name},
        {SecretAttribute::synchronizable, false},
    };
    // The attribute is left out for the older store, not set to false; its presence is what tells
    // the two queries apart.
    if (protectedStore)
        query.emplace(SecretAttribute::useDataProtectionKeychain, true);
    return query;
}

std::optional<SecretKeyStore::Keyring::Key> SecretKeyStore::Keyring::readKey(const std::string& name)
{
    // Only "not found", or a protected store that cannot be used here, lets the search go on. Any
    // other status throws, because returning none makes readOrCreate store a new key.
    for (const bool protectedStore : {true, false}) {
        SecretQuery query = baseQuery(name, protectedStore);
        query.emplace(SecretAttribute::returnData, true);
        query.emplace(SecretAttribute::matchLimit, std::string("one"));
        const SecretMatch match = items->copyMatching(query);
        if (match.status == SecretStoreStatus::success) {
            const auto* bytes = match.item ? std::get_if<Key>(&*match.item) : nullptr;
            // An item of another variant type, or of 31 bytes, say, stops the search here.
            // Treating it as absent would lead readOrCreate on to adding a key.
            if (!bytes || bytes->size() != keyByteCount)
                throw SecurityError::keyInvalid();
            return *bytes;
        }
        if (match.status == SecretStoreStatus::itemNotFound)
            continue;
        // The older store gets no such allowance: with protectedStore false, the same status falls
        // through to the error below.
        if (match.status == SecretStoreStatus::missingEntitlement && protectedStore)
            continue;
        logger.error("Reading a sealing key failed: {}", static_cast<std::int32_t>(match.status));
        throw SecurityError::secretStore(match.status);
    }
    return std::nullopt;
}

SecretStoreStatus::Code SecretKeyStore::Keyring::addKey(const std::string& name, const Key& key)
{
    SecretQuery protectedQuery = baseQuery(name, true);
    protectedQuery.emplace(SecretAttribute::valueData, key);
    protectedQuery.emplace(SecretAttribute::accessible, std::string("afterFirstUnlockThisDeviceOnly"));
    protectedQuery.emplace(SecretAttribute::label, std::string(itemLabel));
    const SecretStoreStatus::Code status = items->add(protectedQuery);
    // Only an unusable protected store leads to the older one. A duplicate or a locked store is
    // reported as it is, so a key is not written to the second store while the first one works.
    if (status != SecretStoreStatus::missingEntitlement)
        return status;
    SecretQuery olderQuery = baseQuery(name, false);
    olderQuery.emplace(SecretAttribute::valueData, key);
    olderQuery.emplace(SecretAttribute::label, std::string(itemLabel));
    return items->add(olderQuery);
}

std::optional<SecretKeyStore::Keyring::Key> SecretKeyStore::Keyring::cachedKey(const std::string& name) const
{
    return keys.withLock([&](const std::map<std::string, Key>& keys) -> std::optional<Key> {
        const auto found = keys.find(name);
        return found == keys.end() ? std::nullopt : std::optional<Key>(found->second);
    });
}

SecretKeyStore::Keyring::Key SecretKeyStore::Keyring::cache(const std::string& name, Key key)
{
    // try_emplace changes nothing when the name is already there, so the first key wins. The
    // lambda returns a copy, which stays valid once the lock is released.
    return keys.withLock([&](std::map<std::string, Key>& cached) { return cached.try_emplace(name, std::move(key)).first->second; });
}

SecretKeyStore::Keyring::Key SecretKeyStore::Keyring::readOrCreate(const std::string& name, const Key& fresh)
{
    // A request that waited behind another one for the same name finds its key here.
    if (auto cached = cachedKey(name))
        return *cached;

    if (auto stored = readKey(name))
        return cache(name, std::move(*stored));

    const SecretStoreStatus::Code status = addKey(name, fresh);
    if (status != SecretStoreStatus::success && status != SecretStoreStatus::duplicateItem) {
        logger.error("Storing a sealing key failed: {}", static_cast<std::int32_t>(status));
        throw SecurityError::secretStore(status);
    }
    if (status == SecretStoreStatus::success)
        logger.notice("Created a sealing key");
    // Hand out what the store holds now, not what we made: another program may have stored a
    // key meanwhile, and a key the store did not keep must never seal anything.
    auto stored = readKey(name);
    // The error names the oddest fact known: an add that succeeded but left nothing to read
    // reports itemNotFound (-25300), while one refused as a duplicate with nothing to read reports
    // duplicateItem (-25299).
    if (!stored)
        throw SecurityError::secretStore(status == SecretStoreStatus::success ? SecretStoreStatus::itemNotFound : status);
    return cache(name, std::move(*stored));
}

Task<std::vector<std::uint8_t>> SecretKeyStore::key(std::string name)
{
    if (auto cached = keyring_->cachedKey(name))
        co_return *cached;

    // Made before the hop: the random source keeps state per thread, best kept on the caller's.
    Keyring::Key fresh(keyByteCount);
    try {
        fillSecureRandom(fresh);
    } catch (const std::exception&) {
        throw SecurityError::randomGenerationFailed();
    }

    // Set by the one caller that finds no request running for the name. Callers that join a
    // running request drop their own fresh bytes.
    bool starts = false;
    const std::shared_ptr<KeyringFetch> fetch = keyring_->fetches.withLock([&](auto& fetches) {
        // Indexing inserts a null pointer for an unknown name, and that null marks that no request
        // is running. Looking and inserting under one lock keeps two callers from both starting
        // one.
        std::shared_ptr<KeyringFetch>& running = fetches[name];
        if (!running) {
            running = std::make_shared<KeyringFetch>();
            starts = true;
        }
        return running;
    });
    // Started after the lock is released, as the task takes the same lock when it ends. If an
    // earlier request finished between the cache check above and this point, the new one finds its
    // key in the cache.
    if (starts)
        spawnDetached(ThreadPool::shared(), fetchInBackground(keyring_, name, std::move(fresh)));
    co_return co_await fetch->result(clock_, callerWait_);
}

// Static and given everything by value, so it does not touch the SecretKeyStore, which may be
// destroyed while the request runs.
Task<void> SecretKeyStore::fetchInBackground(std::shared_ptr<Keyring> keyring, std::string name, std::vector<std::uint8_t> fresh)
{
    co_await keyring->serial.schedule();
    // The outcome is held until the map entry is gone. An exception that escaped here would leave
    // the entry behind, and later callers would join a request that never finishes.
    std::optional<Keyring::Key> key;
    std::exception_ptr error;
    try {
        key = keyring->readOrCreate(name, fresh);
    } catch (...) {
        error = std::current_exception();
    }
    // By now a successful key is in the cache, so a caller that no longer finds the entry finds
    // the key. After a failure the next caller starts a new request instead of joining the failed
    // one.
    const std::shared_ptr<KeyringFetch> fetch = keyring->fetches.withLock([&](auto& fetches) {
        auto running = fetches.extract(name);
        return running ? std::move(running.mapped()) : nullptr;
    });
    if (fetch && key)
        fetch->finish(std::move(*key));
    else if (fetch)
        fetch->fail(error);
    // The last reference to the keyring may go with this task: never on its own serial executor.
    co_await ThreadPool::shared().schedule();
}

Task<void> SecretKeyStore::deleteKey(std::string name)
{
    keyring_->keys.withLock([&](std::map<std::string, Keyring::Key>& keys) { keys.erase(name); });
    co_await keyring_->serial.schedule();
    // Both stores are cleared, since a key left in the older one would be found by the next
    // readKey. An absent key counts as deleted; a failure in the protected store throws before the
    // older one is tried.
    for (const bool protectedStore : {true, false}) {
        const SecretStoreStatus::Code status = keyring_->items->delete_(keyring_->baseQuery(name, protectedStore));
        if (status == SecretStoreStatus::success || status == SecretStoreStatus::itemNotFound)
            continue;
        if (status == SecretStoreStatus::missingEntitlement && protectedStore)
            continue;
        throw SecurityError::secretStore(status);
    }
}

} // namespace tavlo
