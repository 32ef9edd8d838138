// A keychain in memory with the keychain's status codes: items are keyed by class, service and
// account, an add of an existing item answers duplicate, reads of a missing one not found. A
// status can be forced for the next calls of each operation, to reach the error paths.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/KeychainItems.h"

#include <map>
#include <optional>
#include <tuple>

namespace tavlo::testing {

class FakeKeychainItems final : public KeychainItems {
public:
    static constexpr std::int32_t success = 0;
    static constexpr std::int32_t itemNotFound = -25300;
    static constexpr std::int32_t duplicateItem = -25299;

    enum class Operation { copyMatching, add, delete_ };

    // Every later call of the operation answers this status and changes nothing (none: normal).
    void forceStatus(Operation operation, std::optional<std::int32_t> status);
    // The stored items' data, by account.
    std::map<std::string, std::vector<std::uint8_t>> storedData() const;
    std::vector<KeychainQuery> addQueries() const;

    KeychainMatch copyMatching(const KeychainQuery& query) override;
    std::int32_t add(const KeychainQuery& attributes) override;
    std::int32_t delete_(const KeychainQuery& query) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>; // class, service, account
    struct State {
        std::map<Key, KeychainQuery> items;
        std::map<Operation, std::int32_t> forced;
        std::vector<KeychainQuery> adds;
    };

    static Key keyOf(const KeychainQuery& query);

    Locked<State> state_;
};

} // namespace tavlo::testing
