// A keychain in memory with the keychain's status codes: items are keyed by class, service and
// account, an add of an existing item answers duplicate, reads of a missing one not found. A
// status can be forced for the next calls of each operation, to reach the error paths.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/SecretItems.h"

#include <map>
#include <optional>
#include <tuple>

namespace tavlo::testing {

class FakeSecretItems final : public SecretItems {
public:
    static constexpr SecretStoreStatus::Code success = SecretStoreStatus::success;
    static constexpr SecretStoreStatus::Code itemNotFound = SecretStoreStatus::itemNotFound;
    static constexpr SecretStoreStatus::Code duplicateItem = SecretStoreStatus::duplicateItem;

    enum class Operation { copyMatching, add, delete_ };

    // Every later call of the operation answers this status and changes nothing (none: normal).
    void forceStatus(Operation operation, std::optional<SecretStoreStatus::Code> status);
    // The stored items' data, by account.
    std::map<std::string, std::vector<std::uint8_t>> storedData() const;
    std::vector<SecretQuery> addQueries() const;

    SecretMatch copyMatching(const SecretQuery& query) override;
    SecretStoreStatus::Code add(const SecretQuery& attributes) override;
    SecretStoreStatus::Code delete_(const SecretQuery& query) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>; // class, service, account
    struct State {
        std::map<Key, SecretQuery> items;
        std::map<Operation, SecretStoreStatus::Code> forced;
        std::vector<SecretQuery> adds;
    };

    static Key keyOf(const SecretQuery& query);

    Locked<State> state_;
};

} // namespace tavlo::testing
