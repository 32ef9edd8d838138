// Transform chains: named lists of transform identifiers, their steps kept as a JSON array.
#include "TavloStorage/ProfileRepository.h"

#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/UserText.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

std::vector<TransformID> decodeSteps(std::string_view json)
{
    try {
        return decodeJSON<std::vector<TransformID>>(parseJSONText(json));
    } catch (const JSONDecodingError&) {
        throw StorageError::corruptRecord("transform_chain.steps_json");
    }
}

std::string encodeSteps(const std::vector<TransformID>& steps)
{
    nlohmann::json json;
    encodeJSON(json, steps);
    return formatJSONText(json);
}

} // namespace

Task<std::vector<TransformChain>> ProfileRepository::transformChains()
{
    std::vector<TransformChain> chains = co_await db_->writer().read([](Connection& connection) {
        Statement rows = connection.query("SELECT uuid, name, steps_json FROM transform_chain WHERE deleted_at IS NULL ORDER BY id");
        std::vector<TransformChain> result;
        while (rows.step()) {
            result.push_back(TransformChain{
                .id = TransformChainID(StoredUUID::read(rows, 0)), .name = rows.text(1), .steps = decodeSteps(rows.text(2))});
        }
        return result;
    });
    // Stable, so that chains of one name stay in the order they were made.
    std::stable_sort(chains.begin(), chains.end(), [](const TransformChain& left, const TransformChain& right) {
        return UserText::localizedStandardCompare(left.name, right.name) < 0;
    });
    co_return chains;
}

Task<void> ProfileRepository::saveChain(TransformChain chain)
{
    std::string name(UserText::trimmed(chain.name));
    if (name.empty())
        throw StorageError(StorageError::Case::invalidName);
    std::string steps = encodeSteps(chain.steps);
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        connection.execute("INSERT INTO transform_chain (uuid, name, steps_json, modified_at) VALUES (?, ?, ?, ?) "
                           "ON CONFLICT(uuid) DO UPDATE SET name = excluded.name, steps_json = excluded.steps_json, "
                           "modified_at = excluded.modified_at, deleted_at = NULL",
                           chain.id.uuid().bytes(), name, steps, now.milliseconds);
    });
}

Task<void> ProfileRepository::deleteChain(TransformChainID chain)
{
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        connection.execute("UPDATE transform_chain SET deleted_at = ?, modified_at = ? WHERE uuid = ? AND deleted_at IS NULL",
                           now.milliseconds, now.milliseconds, chain.uuid().bytes());
        // A profile must not go on running a chain that no longer exists.
        connection.execute("UPDATE app_profile SET chain_uuid = NULL, modified_at = ? WHERE chain_uuid = ?", now.milliseconds,
                           chain.uuid().bytes());
    });
}

} // namespace tavlo
