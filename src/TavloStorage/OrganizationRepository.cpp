// Pinboards: listing, saving and deleting them, their stored rules, and the change stream.
#include "TavloStorage/OrganizationRepository.h"

#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/StoredHotkeyAction.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/UserText.h"
#include "TavloSupport/Log.h"

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

// "manual" is stored as NULL; a text that names no order reads as manual.
std::optional<std::string_view> storedSortMode(PinboardSort sort)
{
    if (sort == PinboardSort::manual)
        return std::nullopt;
    return rawValue(sort);
}

// The inverse of storedSortMode: NULL and unknown text both end as manual, so an unrecognised
// order can't keep a pinboard from being listed.
PinboardSort sortMode(const std::optional<std::string>& text)
{
    if (!text)
        return PinboardSort::manual;
    return fromRawValue<PinboardSort>(*text).value_or(PinboardSort::manual);
}

// Reads columns by name, so a query that feeds it has to select all seven of them, as pinboards()
// does.
Pinboard decodePinboard(const Statement& row)
{
    // Stays empty when rule_json is NULL, which is what marks a manual pinboard. A smart one that
    // matches nothing is different: it holds a rule with no conditions.
    std::optional<SmartRule> rule;
    if (std::optional<std::string> json = row.optionalText("rule_json")) {
        try {
            rule = OrganizationRepository::decodeSmartRule(*json);
        } catch (const StorageError&) {
            // The pinboard stays smart, matching nothing, until the user saves a new rule.
            Log::logger(Log::Category::storage).error("Undecodable smart pinboard rule");
            // Caught per row, so one bad rule costs only that pinboard its matches and the rest of
            // the list still loads. The stored JSON is left as it is.
            rule = SmartRule::any({});
        }
    }
    return Pinboard{
        .id = PinboardID(StoredUUID::read(row, "uuid")),
        .name = row.text("name"),
        .colorToken = row.optionalText("color_token"),
        .symbolName = row.optionalText("symbol_name"),
        .sortOrder = row.real("sort_order"),
        .rule = std::move(rule),
        .sort = sortMode(row.optionalText("sort_mode")),
    };
}

} // namespace

OrganizationRepository::OrganizationRepository(std::shared_ptr<TavloDatabase> db, BlobStore blobs, const TimeSource& time)
    : db_(std::move(db)), blobs_(std::move(blobs)), time_(time)
{
}

AsyncStream<OrganizationChange> OrganizationRepository::changes()
{
    return broadcaster_.changes();
}

void OrganizationRepository::publishAfterCommit(Connection& connection, OrganizationChange change)
{
    broadcaster_.publishAfterCommit(connection, std::move(change));
}

std::string OrganizationRepository::encodeSmartRule(const SmartRule& rule)
{
    nlohmann::json json;
    encodeJSON(json, rule);
    return formatJSONText(json);
}

// Only JSON decoding errors become a StorageError, the one type decodePinboard recovers from; any
// other exception passes through and would fail the whole listing.
SmartRule OrganizationRepository::decodeSmartRule(std::string_view json)
{
    try {
        return decodeJSON<SmartRule>(parseJSONText(json));
    } catch (const JSONDecodingError&) {
        throw StorageError::corruptRecord("pinboard.rule_json");
    }
}

Task<std::vector<Pinboard>> OrganizationRepository::pinboards()
{
    co_return co_await db_->writer().read([](Connection& connection) {
        // Row id breaks ties: two pinboards that both have sort_order 2.0 come in the order of
        // their ids, so the list doesn't shuffle between reads.
        Statement rows = connection.query("SELECT uuid, name, color_token, symbol_name, sort_order, rule_json, sort_mode FROM pinboard "
                                          "WHERE deleted_at IS NULL ORDER BY sort_order, id");
        std::vector<Pinboard> result;
        while (rows.step())
            result.push_back(decodePinboard(rows));
        return result;
    });
}

Task<void> OrganizationRepository::savePinboard(Pinboard pinboard)
{
    // The trimmed name is the one stored. Checking it before the write means a blank name throws
    // without occupying the writer.
    std::string name(UserText::trimmed(pinboard.name));
    if (name.empty())
        throw StorageError(StorageError::Case::invalidName);
    std::optional<std::string> ruleJSON;
    if (pinboard.rule)
        ruleJSON = encodeSmartRule(*pinboard.rule);
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        // Updating in place keeps the row id that pinboard_clip refers to, so a renamed manual
        // pinboard keeps its clips. created_at is absent from the update and so keeps its first
        // value. Clearing deleted_at revives a deleted pinboard under its old uuid, though without
        // the members and shortcuts that deletePinboard took away.
        connection.execute(
            "INSERT INTO pinboard (uuid, name, color_token, symbol_name, sort_order, rule_json, created_at, modified_at, sort_mode) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(uuid) DO UPDATE SET name = excluded.name, color_token = excluded.color_token, "
            "symbol_name = excluded.symbol_name, sort_order = excluded.sort_order, rule_json = excluded.rule_json, "
            "modified_at = excluded.modified_at, sort_mode = excluded.sort_mode, deleted_at = NULL",
            pinboard.id.uuid().bytes(), name, pinboard.colorToken, pinboard.symbolName, pinboard.sortOrder, ruleJSON, now.milliseconds,
            now.milliseconds, storedSortMode(pinboard.sort));
        publishAfterCommit(connection, OrganizationChange(OrganizationChange::Case::pinboards));
        if (!ruleJSON)
            return;
        // A smart pinboard's members come from its rule; stored ones would only go stale.
        connection.execute("DELETE FROM pinboard_clip WHERE pinboard_id = (SELECT id FROM pinboard WHERE uuid = ?)",
                           pinboard.id.uuid().bytes());
        // Has to follow the DELETE directly, since it counts the rows of the latest statement.
        // Turning a manual pinboard with 3 clips into a smart one removes 3 and sends a membership
        // notice; saving it again removes 0 and sends none.
        if (connection.changes() > 0)
            publishAfterCommit(connection, OrganizationChange::membership(pinboard.id));
    });
}

Task<void> OrganizationRepository::deletePinboard(PinboardID pinboard)
{
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        // An unknown or already deleted pinboard ends here: no notice goes out and the first
        // deletion time stands.
        std::optional<std::int64_t> rowID =
            firstInt64(connection, "SELECT id FROM pinboard WHERE uuid = ? AND deleted_at IS NULL", pinboard.uuid().bytes());
        if (!rowID)
            return;
        // The row remains as a marker with its uuid, emptied of what the user entered.
        // savePinboard refuses blank names, so the empty one can't be mistaken for a saved name.
        connection.execute("UPDATE pinboard SET name = '', color_token = NULL, symbol_name = NULL, rule_json = NULL, "
                           "modified_at = ?, deleted_at = ? WHERE id = ?",
                           now.milliseconds, now.milliseconds, *rowID);
        connection.execute("DELETE FROM pinboard_clip WHERE pinboard_id = ?", *rowID);
        // A shortcut that opens a pinboard that is gone would open nothing.
        StoredHotkeyAction opening = StoredHotkeyAction::encode(HotkeyAction::openPinboard(pinboard));
        // Matched by the encoded action together with its target, so shortcuts for other pinboards
        // or other actions stay. Those deleted earlier keep their times.
        connection.execute("UPDATE hotkey_binding SET modified_at = ?, deleted_at = ? "
                           "WHERE action = ? AND target_uuid = ? AND deleted_at IS NULL",
                           now.milliseconds, now.milliseconds, opening.action, opening.target.bytes());
        publishAfterCommit(connection, OrganizationChange(OrganizationChange::Case::pinboards));
        // Sent even if the pinboard had no members, unlike in savePinboard.
        publishAfterCommit(connection, OrganizationChange::membership(pinboard));
    });
}

} // namespace tavlo
