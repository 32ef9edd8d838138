// Global hotkey bindings: one live row per action, one action per key combination.
#include "TavloStorage/ProfileRepository.h"

#include "Platform/Database/DatabaseError.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/StoredHotkeyAction.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloSupport/UUIDv7.h"

#include <sqlite3.h>

namespace tavlo {

namespace {

// True for a binding row whose target still lives. Snippet bindings are not checked: a pasted
// snippet that is gone is reported when the shortcut fires.
constexpr std::string_view bindingTargetExists =
    "CASE action"
    " WHEN 'pasteClip' THEN EXISTS (SELECT 1 FROM clip WHERE uuid = target_uuid AND deleted_at IS NULL)"
    " WHEN 'openPinboard' THEN EXISTS (SELECT 1 FROM pinboard WHERE uuid = target_uuid AND deleted_at IS NULL)"
    " WHEN 'runChain' THEN EXISTS (SELECT 1 FROM transform_chain WHERE uuid = target_uuid AND deleted_at IS NULL)"
    " ELSE 1 END";

const std::string& liveBindingsSelect()
{
    static const std::string sql = "SELECT action, target_uuid, key_code, modifiers FROM hotkey_binding WHERE deleted_at IS NULL AND "
        + std::string(bindingTargetExists);
    return sql;
}

// Tombstones the live bindings whose target is gone.
const std::string& orphanSweep()
{
    static const std::string sql = "UPDATE hotkey_binding SET deleted_at = ?, modified_at = ?\nWHERE deleted_at IS NULL AND NOT ("
        + std::string(bindingTargetExists) + ")";
    return sql;
}

} // namespace

Task<std::unordered_map<HotkeyAction, KeyCombo>> ProfileRepository::hotkeyBindings()
{
    co_return co_await db_->writer().read([](Connection& connection) {
        Statement rows = connection.query(liveBindingsSelect());
        std::unordered_map<HotkeyAction, KeyCombo> bindings;
        while (rows.step()) {
            std::optional<HotkeyAction> action = StoredHotkeyAction::decode(rows.text(0), StoredUUID::read(rows, 1));
            if (!action)
                continue;
            bindings.insert_or_assign(*action,
                                      KeyCombo{.keyCode = static_cast<std::uint32_t>(rows.int64(2)),
                                               .modifiers = KeyCombo::Modifiers(static_cast<std::uint32_t>(rows.int64(3)))});
        }
        return bindings;
    });
}

Task<void> ProfileRepository::saveHotkeyBindings(HotkeyAction action, std::optional<KeyCombo> combo)
{
    StoredHotkeyAction stored = StoredHotkeyAction::encode(action);
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        connection.execute(orphanSweep(), now.milliseconds, now.milliseconds);
        std::optional<std::int64_t> existing =
            firstInt64(connection, "SELECT id FROM hotkey_binding WHERE action = ? AND target_uuid = ? AND deleted_at IS NULL",
                       stored.action, stored.target.bytes());
        if (!combo) {
            if (existing)
                connection.execute("UPDATE hotkey_binding SET deleted_at = ?, modified_at = ? WHERE id = ?", now.milliseconds,
                                   now.milliseconds, *existing);
            return;
        }
        std::optional<std::int64_t> holder =
            firstInt64(connection, "SELECT id FROM hotkey_binding WHERE key_code = ? AND modifiers = ? AND deleted_at IS NULL",
                       combo->keyCode, combo->modifiers.rawValue);
        // A combination is never taken from another action silently.
        if (holder && holder != existing)
            throw StorageError(StorageError::Case::hotkeyTaken);
        try {
            if (existing) {
                connection.execute("UPDATE hotkey_binding SET key_code = ?, modifiers = ?, modified_at = ? WHERE id = ?", combo->keyCode,
                                   combo->modifiers.rawValue, now.milliseconds, *existing);
            } else {
                connection.execute(
                    "INSERT INTO hotkey_binding (uuid, action, target_uuid, key_code, modifiers, modified_at) VALUES (?, ?, ?, ?, ?, ?)",
                    UUIDv7::make(now).bytes(), stored.action, stored.target.bytes(), combo->keyCode, combo->modifiers.rawValue,
                    now.milliseconds);
            }
        } catch (const DatabaseError& error) {
            if (error.extendedCode() == SQLITE_CONSTRAINT_UNIQUE)
                throw StorageError(StorageError::Case::hotkeyTaken);
            throw;
        }
    });
}

} // namespace tavlo
