/*
 * Keeps secrets in a map from three text attributes to the full attribute set given to add(),
 * which is where copyMatching() and storedData() later find the data. Each of the three store
 * operations looks for a forced status before it touches the items, so a forced call leaves them
 * unchanged. Queries, changes and recordings share one locked state, and each call is a single
 * step under that lock.
 */
#include "SystemFakes/FakeSecretItems.h"

namespace tavlo::testing {

namespace {

// An absent attribute and one that holds another type both give an empty string. A query without
// an account therefore matches only an item whose account is empty too; it is no wildcard.
std::string textAttribute(const SecretQuery& query, const std::string& name)
{
    const auto found = query.find(name);
    if (found == query.end())
        return {};
    const auto* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string();
}

} // namespace

FakeSecretItems::Key FakeSecretItems::keyOf(const SecretQuery& query)
{
    return {textAttribute(query, SecretAttribute::itemClass), textAttribute(query, SecretAttribute::service),
            textAttribute(query, SecretAttribute::account)};
}

void FakeSecretItems::forceStatus(Operation operation, std::optional<SecretStoreStatus::Code> status)
{
    state_.withLock([&](State& state) {
        if (status)
            state.forced[operation] = *status;
        else
            state.forced.erase(operation);
    });
}

std::map<std::string, std::vector<std::uint8_t>> FakeSecretItems::storedData() const
{
    return state_.withLock([](const State& state) {
        std::map<std::string, std::vector<std::uint8_t>> data;
        for (const auto& [key, attributes] : state.items) {
            const auto value = attributes.find(SecretAttribute::valueData);
            // Items with no data, or with data that is not bytes, are left out. The result is
            // keyed by account alone: for two items with the same account, the one later in class
            // and service order is kept.
            if (value != attributes.end())
                if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value->second))
                    data[std::get<2>(key)] = *bytes;
        }
        return data;
    });
}

std::vector<SecretQuery> FakeSecretItems::addQueries() const
{
    return state_.withLock([](const State& state) { return state.adds; });
}

SecretMatch FakeSecretItems::copyMatching(const SecretQuery& query)
{
    return state_.withLock([&](const State& state) -> SecretMatch {
        if (const auto forced = state.forced.find(Operation::copyMatching); forced != state.forced.end())
            return {forced->second, std::nullopt};
        const auto found = state.items.find(keyOf(query));
        if (found == state.items.end())
            return {itemNotFound, std::nullopt};
        const auto data = found->second.find(SecretAttribute::valueData);
        // An item stored without data is still found: the status is success and the value is none,
        // unlike a missing item.
        if (data == found->second.end())
            return {success, std::nullopt};
        return {success, data->second};
    });
}

SecretStoreStatus::Code FakeSecretItems::add(const SecretQuery& attributes)
{
    return state_.withLock([&](State& state) {
        // Recorded before the forced status is looked at, so addQueries() also holds adds that
        // were refused or were duplicates.
        state.adds.push_back(attributes);
        if (const auto forced = state.forced.find(Operation::add); forced != state.forced.end())
            return forced->second;
        // emplace leaves an existing entry alone: adding "a" and then "b" under one key answers
        // success, then duplicateItem, and "a" stays stored.
        return state.items.emplace(keyOf(attributes), attributes).second ? success : duplicateItem;
    });
}

SecretStoreStatus::Code FakeSecretItems::delete_(const SecretQuery& query)
{
    return state_.withLock([&](State& state) {
        if (const auto forced = state.forced.find(Operation::delete_); forced != state.forced.end())
            return forced->second;
        return state.items.erase(keyOf(query)) > 0 ? success : itemNotFound;
    });
}

} // namespace tavlo::testing
