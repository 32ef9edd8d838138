/*
 * Stores the whole attribute set of an item in a map, under the key that `keyOf` takes from it.
 * `copyMatching`, `add` and `delete_` look for a forced status first and touch the items only when
 * there is none, so the items are intact once the status is lifted.
 */
#include "SystemFakes/FakeKeychainItems.h"

namespace tavlo::testing {

namespace {

// A missing attribute and one that is not a string both become an empty string. An empty key part
// is no wildcard: a query without an account finds only an item stored without one.
std::string textAttribute(const KeychainQuery& query, const std::string& name)
{
    const auto found = query.find(name);
    if (found == query.end())
        return {};
    const auto* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string();
}

} // namespace

FakeKeychainItems::Key FakeKeychainItems::keyOf(const KeychainQuery& query)
{
    return {textAttribute(query, KeychainAttribute::itemClass), textAttribute(query, KeychainAttribute::service),
            textAttribute(query, KeychainAttribute::account)};
}

void FakeKeychainItems::forceStatus(Operation operation, std::optional<std::int32_t> status)
{
    state_.withLock([&](State& state) {
        if (status)
            state.forced[operation] = *status;
        else
            state.forced.erase(operation);
    });
}

std::map<std::string, std::vector<std::uint8_t>> FakeKeychainItems::storedData() const
{
    return state_.withLock([](const State& state) {
        std::map<std::string, std::vector<std::uint8_t>> data;
        // The result is keyed by account alone, so of two items with the same account the one
        // later in class and service order wins. Items without byte data are left out.
        for (const auto& [key, attributes] : state.items) {
            const auto value = attributes.find(KeychainAttribute::valueData);
            if (value != attributes.end())
                if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value->second))
                    data[std::get<2>(key)] = *bytes;
        }
        return data;
    });
}

std::vector<KeychainQuery> FakeKeychainItems::addQueries() const
{
    return state_.withLock([](const State& state) { return state.adds; });
}

KeychainMatch FakeKeychainItems::copyMatching(const KeychainQuery& query)
{
    return state_.withLock([&](const State& state) -> KeychainMatch {
        // A forced status comes without data, even when it is `success`.
        if (const auto forced = state.forced.find(Operation::copyMatching); forced != state.forced.end())
            return {forced->second, std::nullopt};
        const auto found = state.items.find(keyOf(query));
        if (found == state.items.end())
            return {itemNotFound, std::nullopt};
        // An item added without data is still found: the answer is `success` with no value.
        const auto data = found->second.find(KeychainAttribute::valueData);
        if (data == found->second.end())
            return {success, std::nullopt};
        return {success, data->second};
    });
}

std::int32_t FakeKeychainItems::add(const KeychainQuery& attributes)
{
    return state_.withLock([&](State& state) {
        // Recorded before any check, so forced failures and duplicates show up in `addQueries`
        // too.
        state.adds.push_back(attributes);
        if (const auto forced = state.forced.find(Operation::add); forced != state.forced.end())
            return forced->second;
        // `emplace` leaves an existing entry alone, so a duplicate add does not overwrite the
        // stored data.
        return state.items.emplace(keyOf(attributes), attributes).second ? success : duplicateItem;
    });
}

std::int32_t FakeKeychainItems::delete_(const KeychainQuery& query)
{
    return state_.withLock([&](State& state) {
        if (const auto forced = state.forced.find(Operation::delete_); forced != state.forced.end())
            return forced->second;
        return state.items.erase(keyOf(query)) > 0 ? success : itemNotFound;
    });
}

} // namespace tavlo::testing
