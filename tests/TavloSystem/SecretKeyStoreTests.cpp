#include "TavloSystem/SecretKeyStore.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloSystem/SecretStoreStatus.h"
#include "TavloSystem/SecurityError.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>

namespace tavlo {
namespace {

using Key = std::vector<std::uint8_t>;

// Two stores of items (the protected one and the older one) with statuses a test can force.
class FakeSecretItems final : public SecretItems {
public:
    struct Store {
        std::map<std::string, Key> items;
        // Recorded even when keepsNothing is set, so it shows which adds were accepted, not what
        // is stored.
        std::map<std::string, SecretQuery> added; // the attributes each item was added with
        std::optional<SecretStoreStatus::Code> forcedStatus; // answers every call with this status
        bool keepsNothing = false; // accepts adds but stores nothing
    };

    Store protectedStore;
    Store olderStore;
    // Counts reads, adds and deletes on both stores together; an unchanged value proves that a key
    // came from the cache.
    int calls = 0;
    // Runs inside the next add, before the item is stored (another program storing first).
    std::function<void()> beforeAdd;
    // Runs inside the next read, before it answers (a keyring that keeps the request waiting).
    std::function<void()> beforeRead;

    // The call is counted before the hook runs, so a request held in the hook already shows in
    // calls.
    SecretMatch copyMatching(const SecretQuery& query) override
    {
        Store& store = storeFor(query);
        ++calls;
        // The hook is taken out before it is run, so it fires for one read only and the calls that
        // follow are answered normally.
        if (auto hook = std::exchange(beforeRead, nullptr))
            hook();
        if (store.forcedStatus)
            return {*store.forcedStatus, std::nullopt};
        const auto found = store.items.find(account(query));
        if (found == store.items.end())
            return {SecretStoreStatus::itemNotFound, std::nullopt};
        return {SecretStoreStatus::success, SecretValue(found->second)};
    }

    SecretStoreStatus::Code add(const SecretQuery& attributes) override
    {
        Store& store = storeFor(attributes);
        ++calls;
        if (auto hook = std::exchange(beforeAdd, nullptr))
            hook();
        if (store.forcedStatus)
            return *store.forcedStatus;
        // Tested after the hook has run, so an item the hook puts in place makes this add fail as
        // a duplicate, just as when another program stores first.
        if (store.items.count(account(attributes)))
            return SecretStoreStatus::duplicateItem;
        store.added[account(attributes)] = attributes;
        if (!store.keepsNothing)
            store.items[account(attributes)] = std::get<Key>(attributes.at(SecretAttribute::valueData));
        // Reported even if nothing was kept; only reading the item back can reveal the loss.
        return SecretStoreStatus::success;
    }

    SecretStoreStatus::Code delete_(const SecretQuery& query) override
    {
        Store& store = storeFor(query);
        ++calls;
        if (store.forcedStatus)
            return *store.forcedStatus;
        // erase() returns how many items it removed, 0 or 1 for a map, which selects the status.
        return store.items.erase(account(query)) ? SecretStoreStatus::success : SecretStoreStatus::itemNotFound;
    }

private:
    Store& storeFor(const SecretQuery& query)
    {
        // The presence of the attribute decides, not its value.
        return query.count(SecretAttribute::useDataProtectionKeychain) ? protectedStore : olderStore;
    }
    // at() throws if a query carries no account, so such a query fails the test instead of
    // matching some item.
    static std::string account(const SecretQuery& query) { return std::get<std::string>(query.at(SecretAttribute::account)); }
};

class SecretKeyStoreTest : public ::testing::Test {
protected:
    Key key(const std::string& name) { return syncWait(store.key(name)); }

    // Returns the error itself so that tests can compare its status. Exceptions of other types
    // pass through and fail the test.
    SecurityError keyError(const std::string& name)
    {
        try {
            key(name);
        } catch (const SecurityError& error) {
            return error;
        }
        ADD_FAILURE() << "key() succeeded";
        // Only gives the function something to return; the test has already been marked as failed.
        return SecurityError::authenticationFailed();
    }

    // Waits until a caller is waiting for the keyring, then lets its wait run out.
    void runOutTheCallersWait()
    {
        // The limit is in real time, so a caller that never starts waiting cannot hang the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The timer has to exist before the clock moves: a wait begun after the advance would
        // count from the new time and not run out.
        while (clock.pendingTimerCount() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        clock.advance(callerWait);
    }

    static constexpr Duration callerWait = Duration::milliseconds(500);
    // Never moved unless a test says so: a caller waits for the fake keyring's answer.
    VirtualClock clock;
    std::shared_ptr<FakeSecretItems> items = std::make_shared<FakeSecretItems>();
    // Built from items, callerWait and the address of clock, so it has to be declared after them.
    SecretKeyStore store{SecretKeyStore::defaultService, items, callerWait, &clock};
};

TEST_F(SecretKeyStoreTest, MakesStoresAndThenCachesAKey)
{
    const Key made = key("sealing");
    ASSERT_EQ(made.size(), 32u);
    // The key handed out and the one stored are the same 32 bytes, so a later run could read it
    // back.
    EXPECT_EQ(items->protectedStore.items.at("sealing"), made);
    const SecretQuery& added = items->protectedStore.added.at("sealing");
    EXPECT_EQ(std::get<std::string>(added.at(SecretAttribute::service)), "com.pemtar.Tavlo.keys");
    EXPECT_EQ(std::get<std::string>(added.at(SecretAttribute::label)), "Tavlo clip encryption key");
    EXPECT_EQ(added.count(SecretAttribute::accessible), 1u);
    EXPECT_FALSE(std::get<bool>(added.at(SecretAttribute::synchronizable)));

    const int callsBefore = items->calls;
    EXPECT_EQ(key("sealing"), made);
    EXPECT_EQ(items->calls, callsBefore);
    // Keys belong to their names: the cached "sealing" key is not given out for "other".
    EXPECT_NE(key("other"), made);
}

// Callers wait for a keyring that keeps the request waiting only as long as they were told, and
// share the one request; its key, once the keyring answers, serves the next caller at once.
TEST_F(SecretKeyStoreTest, AKeyringThatKeepsTheRequestWaitingHoldsCallersOnlyTheirWait)
{
    std::binary_semaphore asked{0};
    std::binary_semaphore answers{0};
    // asked reports that the request has reached the keyring and answers holds it there until
    // released.
    items->beforeRead = [&] {
        asked.release();
        answers.acquire();
    };
    // On its own thread because keyError() blocks, while this thread has to move the clock.
    auto first = std::async(std::launch::async, [&] { return keyError("sealing"); });
    asked.acquire();
    runOutTheCallersWait();
    EXPECT_EQ(first.get().status(), SecretStoreStatus::interactionRequired) << "the keyring did not answer in time";

    auto second = std::async(std::launch::async, [&] { return keyError("sealing"); });
    runOutTheCallersWait();
    EXPECT_EQ(second.get().status(), SecretStoreStatus::interactionRequired);
    // The one call is the read still held in the hook. The first caller gave up, but its request
    // goes on.
    EXPECT_EQ(items->calls, 1) << "the second caller joined the request still waiting";

    answers.release();
    // The clock is not moved again, so this caller waits for the released request to finish
    // instead of timing out.
    const Key made = key("sealing");
    EXPECT_EQ(items->protectedStore.items.at("sealing"), made);
    const int calls = items->calls;
    EXPECT_EQ(key("sealing"), made);
    EXPECT_EQ(items->calls, calls);
}

TEST_F(SecretKeyStoreTest, WithoutTheProtectedStoreKeysLiveInTheOlderOne)
{
    items->protectedStore.forcedStatus = SecretStoreStatus::missingEntitlement;
    const Key made = key("sealing");
    EXPECT_EQ(items->olderStore.items.at("sealing"), made);
    // Keys in the protected store carry the accessible attribute; those in the older store must
    // not.
    EXPECT_EQ(items->olderStore.added.at("sealing").count(SecretAttribute::accessible), 0u);

    // The protected store refuses this delete too, with missingEntitlement, and that must not keep
    // the older item from being removed.
    syncWait(store.deleteKey("sealing"));
    EXPECT_TRUE(items->olderStore.items.empty());
}

TEST_F(SecretKeyStoreTest, AKeyInTheOlderStoreIsFoundAndNotMoved)
{
    const Key old(32, 7);
    items->olderStore.items["sealing"] = old;
    EXPECT_EQ(key("sealing"), old);
    // The key is used from where it lies, with no copy added to the protected store.
    EXPECT_TRUE(items->protectedStore.items.empty());
}

TEST_F(SecretKeyStoreTest, AnUnreadableStoreIsAnErrorAndNoNewKeyIsMade)
{
    struct Case {
        const char* name;
        SecretStoreStatus::Code status;
    };
    const Case cases[] = {
        {"locked keyring", SecretStoreStatus::interactionNotAllowed},
        {"failing keyring", SecretStoreStatus::internalComponent},
    };
    for (const Case& unreadable : cases) {
        SCOPED_TRACE(unreadable.name);
        // Unlike missingEntitlement, these statuses do not lead to the older store: a key may
        // exist that cannot be read now, and a new one would not open what it sealed. The second
        // round must report its own status, so the first failure is not remembered.
        items->protectedStore.forcedStatus = unreadable.status;
        EXPECT_EQ(keyError("sealing"), SecurityError::secretStore(unreadable.status));
        EXPECT_TRUE(items->olderStore.items.empty());
        EXPECT_TRUE(items->protectedStore.added.empty());
    }
}

TEST_F(SecretKeyStoreTest, AStoredItemThatIsNoKeyIsLeftInPlace)
{
    // 16 bytes where a key has 32. It is reported as invalid, and neither replaced nor deleted.
    items->protectedStore.items["sealing"] = Key(16, 1);
    EXPECT_EQ(keyError("sealing"), SecurityError::keyInvalid());
    EXPECT_EQ(items->protectedStore.items.at("sealing").size(), 16u);
}

TEST_F(SecretKeyStoreTest, LosingTheRaceToStoreHandsOutTheWinnersKey)
{
    const Key winner(32, 9);
    // The first read finds nothing, so a key is made and added; the hook stores the winner just
    // before, the add answers duplicateItem, and the winner's key has to be returned instead of
    // the new one.
    items->beforeAdd = [this, winner] { items->protectedStore.items["sealing"] = winner; };
    EXPECT_EQ(key("sealing"), winner);
}

TEST_F(SecretKeyStoreTest, AKeyTheStoreDidNotKeepIsNeverHandedOut)
{
    items->protectedStore.keepsNothing = true;
    // The add reports success, yet the item is not there when looked for, and that status becomes
    // the error. A key handed out anyway would be lost with the process.
    EXPECT_EQ(keyError("sealing"), SecurityError::secretStore(SecretStoreStatus::itemNotFound));
}

TEST_F(SecretKeyStoreTest, DeletingForgetsTheKeySoTheNextRequestMakesANewOne)
{
    // Deleting a key that does not exist is no error, although the store answers itemNotFound.
    syncWait(store.deleteKey("never-stored"));
    const Key first = key("sealing");
    syncWait(store.deleteKey("sealing"));
    EXPECT_TRUE(items->protectedStore.items.empty());
    // A different key shows that the cached copy went together with the stored one.
    EXPECT_NE(key("sealing"), first);

    items->protectedStore.forcedStatus = SecretStoreStatus::interactionNotAllowed;
    // A locked store has to be reported, or the caller would believe the key was gone.
    EXPECT_THROW(syncWait(store.deleteKey("sealing")), SecurityError);
}

TEST(SecurityError, SecretStoreErrorsDifferByStatus)
{
    // Equality looks at the status as well as the kind of error, which the comparisons in the
    // tests above depend on.
    EXPECT_NE(SecurityError::secretStore(SecretStoreStatus::itemNotFound), SecurityError::secretStore(SecretStoreStatus::duplicateItem));
    EXPECT_EQ(SecurityError::secretStore(SecretStoreStatus::itemNotFound), SecurityError::secretStore(SecretStoreStatus::itemNotFound));
    EXPECT_NE(SecurityError::keyInvalid(), SecurityError::randomGenerationFailed());
}

} // namespace
} // namespace tavlo
