// The three calls on stored secret items that the key store makes.
//
// A query is a dictionary from attribute names to values; each call answers with a
// SecretStoreStatus, so the key store's decisions read the same whatever store lies behind.
#pragma once

#include "TavloSystem/SecretStoreStatus.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

using SecretValue = std::variant<bool, std::int64_t, std::string, std::vector<std::uint8_t>>;
using SecretQuery = std::map<std::string, SecretValue>;

// The attribute names of a query, standing for the keychain's own (class, service, account, ...).
namespace SecretAttribute {
inline constexpr const char* itemClass = "class"; // "genericPassword"
inline constexpr const char* service = "service";
inline constexpr const char* account = "account";
inline constexpr const char* label = "label";
inline constexpr const char* valueData = "data"; // the secret's bytes
inline constexpr const char* synchronizable = "synchronizable";
inline constexpr const char* accessible = "accessible";
inline constexpr const char* useDataProtectionKeychain = "useDataProtectionKeychain";
inline constexpr const char* returnData = "returnData";
inline constexpr const char* matchLimit = "matchLimit"; // "one"
} // namespace SecretAttribute

struct SecretMatch {
    SecretStoreStatus::Code status = SecretStoreStatus::success;
    std::optional<SecretValue> item; // absent when nothing was found
};

class SecretItems {
public:
    virtual ~SecretItems() = default;

    virtual SecretMatch copyMatching(const SecretQuery& query) = 0;
    virtual SecretStoreStatus::Code add(const SecretQuery& attributes) = 0;
    virtual SecretStoreStatus::Code delete_(const SecretQuery& query) = 0;
};

} // namespace tavlo
