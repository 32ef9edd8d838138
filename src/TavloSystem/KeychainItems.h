// The three calls on stored secret items that the key store makes.
//
// A query is a dictionary from attribute names to values; the status codes keep the keychain's
// meanings (0 success, -25300 not found, -25299 duplicate, -34018 missing entitlement), so the
// key store's decisions read the same whatever store lies behind.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

using KeychainValue = std::variant<bool, std::int64_t, std::string, std::vector<std::uint8_t>>;
using KeychainQuery = std::map<std::string, KeychainValue>;

// The attribute names of a query, standing for the keychain's own (class, service, account, ...).
namespace KeychainAttribute {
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
} // namespace KeychainAttribute

struct KeychainMatch {
    std::int32_t status = 0;
    std::optional<KeychainValue> item; // absent when nothing was found
};

class KeychainItems {
public:
    virtual ~KeychainItems() = default;

    virtual KeychainMatch copyMatching(const KeychainQuery& query) = 0;
    virtual std::int32_t add(const KeychainQuery& attributes) = 0;
    virtual std::int32_t delete_(const KeychainQuery& query) = 0;
};

} // namespace tavlo
