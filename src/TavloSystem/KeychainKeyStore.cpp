/*
 * Serves a key from memory when it can, and otherwise has one background task per name fetch it
 * from the stores. key() checks the cache, joins or starts the fetch for that name and waits for
 * it up to callerWait_; fetchInBackground() runs readOrCreate() and hands the outcome to those
 * waiting. Caches, running fetches and the serial executor sit in a Keyring that the store shares
 * with its tasks. Calls on the items are made on that executor, while the two maps have their own
 * locks, because callers reach them from other threads.
 */
#include "TavloSystem/KeychainKeyStore.h"

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Crypto/SecureRandom.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/KeychainStatus.h"
#include "TavloSystem/KeyringFetch.h"
#include "TavloSystem/SecurityError.h"
#include "TavloSystem/SystemKeychainItems.h"

#include <exception>
#include <map>
#include <optional>

namespace tavlo {

// Held by shared_ptr, so a fetch that outlasts its caller, or the KeychainKeyStore itself, still
// has the items, caches and executor it works with.
struct KeychainKeyStore::Keyring {
    using Key = std::vector<std::uint8_t>;

    Keyring(std::string service, std::shared_ptr<KeychainItems> items)
        : service(std::move(service)), items(std::move(items)), logger(Log::logger(Log::Category::privacy))
    {
    }

    KeychainQuery baseQuery(const std::string& name, bool protectedStore) const;
    // The stored key, none when neither store has one; throws SecurityError.
    std::optional<Key> readKey(const std::string& name);
    // Returns the status instead of throwing, because readOrCreate() accepts a duplicate as well
    // as a success.
    std::int32_t addKey(const std::string& name, const Key& key);
    // The stored key, or `fresh` stored as the key when there is none; throws SecurityError.
    Key readOrCreate(const std::string& name, const Key& fresh);
    std::optional<Key> cachedKey(const std::string& name) const;
    // Keeps the first key cached under a name and returns it.
    Key cache(const std::string& name, Key key);

    const std::string service;
    const std::shared_ptr<KeychainItems> items;
    Locked<std::map<std::string, Key>> keys;
    // The request in the background for each name, while it runs.
    Locked<std::map<std::string, std::shared_ptr<KeyringFetch>>> fetches;
    Logger logger;
    // readOrCreate() and deleteKey() run here, so a delete never falls between the read and the
    // add of a fetch.
    SerialExecutor serial;
};

KeychainKeyStore::KeychainKeyStore(std::string service)
    : KeychainKeyStore(std::move(service), std::make_shared<SystemKeychainItems>(SystemKeychainItems::standardKeyFileFolder()))
{
}

// A null clock selects the shared system clock, which then measures callerWait_.
KeychainKeyStore::KeychainKeyStore(std::string service, std::shared_ptr<KeychainItems> items, Duration callerWait, ContinuousClock* clock)
    : keyring_(std::make_shared<Keyring>(std::move(service), std::move(items))), callerWait_(callerWait),
      clock_(clock ? *clock : SystemContinuousClock::shared())
{
}

// Does not wait for running fetches: each holds its own reference to the keyring and ends by
// itself.
KeychainKeyStore::~KeychainKeyStore() = default;

// These attributes identify one item in one store. Reading, adding and deleting all build on them,
// so they have to stay the same for a stored key to be found again.
KeychainQuery KeychainKeyStore::Keyring::baseQuery(const std::string& name, bool protectedStore) const
{
    KeychainQuery query = {
        {KeychainAttribute::itemClass, std::string("genericPassword")},
        {KeychainAttribute::service, service},
        {KeychainAttribute::account, name},
        {KeychainAttribute::synchronizable, false},
    };
    if (protectedStore)
        query.emplace(KeychainAttribute::useDataProtectionKeychain, true);
    return query;
}

// Only "not found", or a protected store that can't be used here, leads on to the next store. With
// any other status an empty result would be wrong, since readOrCreate() answers it by adding a new
// key.
std::optional<KeychainKeyStore::Keyring::Key> KeychainKeyStore::Keyring::readKey(const std::string& name)
{
    for (const bool protectedStore : {true, false}) {
        KeychainQuery query = baseQuery(name, protectedStore);
        query.emplace(KeychainAttribute::returnData, true);
        query.emplace(KeychainAttribute::matchLimit, std::string("one"));
        const KeychainMatch match = items->copyMatching(query);
        if (match.status == KeychainStatus::success) {
            // A found item of the wrong type or length, say 31 bytes, is an error and does not
            // count as missing, so no new key is made in its place.
            const auto* bytes = match.item ? std::get_if<Key>(&*match.item) : nullptr;
            if (!bytes || bytes->size() != keyByteCount)
                throw SecurityError::keyInvalid();
            return *bytes;
        }
        if (match.status == KeychainStatus::itemNotFound)
            continue;
        // The same status from the older store is a failure, as there is no further store to try.
        if (match.status == KeychainStatus::missingEntitlement && protectedStore)
            continue;
        logger.error("Reading a sealing key failed: {}", match.status);
        throw SecurityError::keychain(match.status);
    }
    return std::nullopt;
}

std::int32_t KeychainKeyStore::Keyring::addKey(const std::string& name, const Key& key)
{
    KeychainQuery protectedQuery = baseQuery(name, true);
    protectedQuery.emplace(KeychainAttribute::valueData, key);
    protectedQuery.emplace(KeychainAttribute::accessible, std::string("afterFirstUnlockThisDeviceOnly"));
    protectedQuery.emplace(KeychainAttribute::label, std::string(itemLabel));
    const std::int32_t status = items->add(protectedQuery);
    // The older store is used only when the protected one can't be. A duplicate or a locked store
    // is returned as it is, so no second key lands in the other store.
    if (status != KeychainStatus::missingEntitlement)
        return status;
    KeychainQuery olderQuery = baseQuery(name, false);
    olderQuery.emplace(KeychainAttribute::valueData, key);
    olderQuery.emplace(KeychainAttribute::label, std::string(itemLabel));
    return items->add(olderQuery);
}

std::optional<KeychainKeyStore::Keyring::Key> KeychainKeyStore::Keyring::cachedKey(const std::string& name) const
{
    // The key is copied while the lock is held, so the result stays valid if deleteKey() erases
    // the entry.
    return keys.withLock([&](const std::map<std::string, Key>& keys) -> std::optional<Key> {
        const auto found = keys.find(name);
        return found == keys.end() ? std::nullopt : std::optional<Key>(found->second);
    });
}

KeychainKeyStore::Keyring::Key KeychainKeyStore::Keyring::cache(const std::string& name, Key key)
{
    // try_emplace leaves an existing entry alone, so callers keep getting the key that was cached
    // first.
    return keys.withLock([&](std::map<std::string, Key>& cached) { return cached.try_emplace(name, std::move(key)).first->second; });
}

KeychainKeyStore::Keyring::Key KeychainKeyStore::Keyring::readOrCreate(const std::string& name, const Key& fresh)
{
    // A request that waited behind another one for the same name finds its key here.
    if (auto cached = cachedKey(name))
        return *cached;

    if (auto stored = readKey(name))
        return cache(name, std::move(*stored));

    const std::int32_t status = addKey(name, fresh);
    // A duplicate means a key appeared after the read above; the second read below picks it up.
    if (status != KeychainStatus::success && status != KeychainStatus::duplicateItem) {
        logger.error("Storing a sealing key failed: {}", status);
        throw SecurityError::keychain(status);
    }
    if (status == KeychainStatus::success)
        logger.notice("Created a sealing key");
    // Hand out what the store holds now, not what we made: another program may have stored a
    // key meanwhile, and a key the store did not keep must never seal anything.
    auto stored = readKey(name);
    // After a successful add that reads back nothing, the error is -25300 (not found); after a
    // duplicate that can't be found it is -25299.
    if (!stored)
        throw SecurityError::keychain(status == KeychainStatus::success ? KeychainStatus::itemNotFound : status);
    return cache(name, std::move(*stored));
}

Task<std::vector<std::uint8_t>> KeychainKeyStore::key(std::string name)
{
    if (auto cached = keyring_->cachedKey(name))
        co_return *cached;

    // Made before the hop: the random source keeps state per thread, best kept on the caller's.
    Keyring::Key fresh(keyByteCount);
    // Failing here, before the fetch is registered, leaves no entry in the map that no task would
    // ever end.
    try {
        fillSecureRandom(fresh);
    } catch (const std::exception&) {
        throw SecurityError::randomGenerationFailed();
    }

    bool starts = false;
    const std::shared_ptr<KeyringFetch> fetch = keyring_->fetches.withLock([&](auto& fetches) {
        // Looking up and registering happen under one lock, so of several simultaneous callers
        // exactly one starts the task. The others' fresh bytes go unused.
        std::shared_ptr<KeyringFetch>& running = fetches[name];
        if (!running) {
            running = std::make_shared<KeyringFetch>();
            starts = true;
        }
        return running;
    });
    if (starts)
        spawnDetached(ThreadPool::shared(), fetchInBackground(keyring_, name, std::move(fresh)));
    // The local shared_ptr keeps the fetch alive during the wait, as the background task takes it
    // out of the map before ending it.
    co_return co_await fetch->result(clock_, callerWait_);
}

Task<void> KeychainKeyStore::fetchInBackground(std::shared_ptr<Keyring> keyring, std::string name, std::vector<std::uint8_t> fresh)
{
    co_await keyring->serial.schedule();
    std::optional<Keyring::Key> key;
    std::exception_ptr error;
    try {
        key = keyring->readOrCreate(name, fresh);
    } catch (...) {
        // Kept for the callers: nobody awaits this detached task, so the error reaches them only
        // through the fetch.
        error = std::current_exception();
    }
    // Removed before it is ended, so later callers never join a finished fetch. After a success
    // they find the key already cached by readOrCreate(); after a failure they start a new
    // attempt.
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

Task<void> KeychainKeyStore::deleteKey(std::string name)
{
    // Without this, key() would go on answering from memory.
    keyring_->keys.withLock([&](std::map<std::string, Keyring::Key>& keys) { keys.erase(name); });
    co_await keyring_->serial.schedule();
    // Both stores are cleared, because readKey() would otherwise find a copy left in the older
    // one. A missing item counts as deleted, so deleting twice succeeds.
    for (const bool protectedStore : {true, false}) {
        const std::int32_t status = keyring_->items->delete_(keyring_->baseQuery(name, protectedStore));
        if (status == KeychainStatus::success || status == KeychainStatus::itemNotFound)
            continue;
        if (status == KeychainStatus::missingEntitlement && protectedStore)
            continue;
        throw SecurityError::keychain(status);
    }
}

} // namespace tavlo
