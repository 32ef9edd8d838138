// Saving and loading the paste queue.
#include "TavloStorage/QueueRepository.h"

#include "Platform/Text/UTF8.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/RepresentationText.h"
#include "TavloStorage/StoredUUID.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

constexpr std::string_view stateKey = "queue_state";

// The first plain-text representation of the payload, when its bytes are UTF-8.
std::optional<std::string> plainText(const std::optional<PasteboardPayload>& payload)
{
    if (!payload)
        return std::nullopt;
    for (const PasteboardItemSnapshot& item : payload->items) {
        for (const PasteboardRepresentation& representation : item.representations) {
            if (representation.type != RepresentationText::utf8PlainTextType)
                continue;
            std::string text(representation.data.begin(), representation.data.end());
            if (!isValidUTF8(text))
                return std::nullopt;
            return text;
        }
    }
    return std::nullopt;
}

PasteboardPayload plainTextPayload(const std::string& text)
{
    PasteboardRepresentation representation{.type = std::string(RepresentationText::utf8PlainTextType),
                                            .data = std::vector<std::uint8_t>(text.begin(), text.end())};
    return PasteboardPayload{.items = {PasteboardItemSnapshot{.representations = {std::move(representation)}}}};
}

std::int64_t clampedCursor(std::int64_t cursor, std::size_t count)
{
    return std::clamp<std::int64_t>(cursor, 0, static_cast<std::int64_t>(count));
}

} // namespace

std::string QueueRepository::StoredState::encoded() const
{
    nlohmann::json json;
    JSONObjectWriter writer(json);
    writer.required("isCollecting", isCollecting);
    writer.required("cursor", cursor);
    writer.required("order", order);
    writer.required("afterPaste", afterPaste);
    return formatJSONText(json);
}

QueueRepository::StoredState QueueRepository::StoredState::decode(std::string_view json)
{
    try {
        nlohmann::json parsed = parseJSONText(json);
        JSONObjectReader reader(parsed);
        return StoredState{
            .isCollecting = reader.required<bool>("isCollecting"),
            .cursor = reader.required<std::int64_t>("cursor"),
            .order = reader.required<QueueOrder>("order"),
            .afterPaste = reader.required<QueueState::AfterPasteAction>("afterPaste"),
        };
    } catch (const JSONDecodingError&) {
        throw StorageError::corruptRecord("meta.queue_state");
    }
}

QueueRepository::QueueRepository(std::shared_ptr<TavloDatabase> db) : db_(std::move(db))
{
}

Task<std::optional<QueueState>> QueueRepository::loadQueue()
{
    co_return co_await db_->writer().read([](Connection& connection) -> std::optional<QueueState> {
        std::optional<std::string> json;
        {
            Statement row = connection.query("SELECT value FROM meta WHERE key = ?", stateKey);
            if (row.step())
                json = row.text(0);
        }
        if (!json)
            return std::nullopt;
        StoredState stored = StoredState::decode(*json);
        Statement rows = connection.query("SELECT q.position, q.entry_uuid, c.uuid, c.deleted_at, q.clip_id, q.text, q.label "
                                          "FROM queue_entry AS q LEFT JOIN clip AS c ON c.id = q.clip_id ORDER BY q.position");
        // Positions were saved without gaps, and the saved cursor counts the entries before it. Rows
        // may have gone since (a cascade when a clip row is replaced, a deletion), so the cursor is
        // counted again from the positions themselves: the entries kept that stood before it.
        std::vector<QueueEntry> entries;
        std::int64_t cursor = 0;
        while (rows.step()) {
            QueueEntry entry{.id = StoredUUID::read(rows, 1), .clip = std::nullopt, .payload = std::nullopt, .label = rows.text(6)};
            bool resolved = false;
            if (rows.isNull(4)) {
                if (std::optional<std::string> text = rows.optionalText(5)) {
                    entry.payload = plainTextPayload(*text);
                    resolved = true;
                }
            } else if (!rows.isNull(2) && rows.isNull(3)) {
                entry.clip = ClipID(StoredUUID::read(rows, 2));
                resolved = true;
            }
            if (!resolved)
                continue;
            if (rows.int64(0) < stored.cursor)
                ++cursor;
            entries.push_back(std::move(entry));
        }
        return QueueState{.isCollecting = stored.isCollecting,
                          .entries = std::move(entries),
                          .cursor = cursor,
                          .order = stored.order,
                          .afterPaste = stored.afterPaste};
    });
}

Task<void> QueueRepository::saveQueue(QueueState state)
{
    co_await db_->writer().write([&](Connection& connection) {
        connection.execute("DELETE FROM queue_entry");
        std::int64_t stored = 0;
        std::int64_t cursor = state.cursor;
        for (std::size_t index = 0; index < state.entries.size(); ++index) {
            const QueueEntry& entry = state.entries[index];
            std::optional<std::int64_t> clipRowID;
            std::optional<std::string> text;
            if (entry.clip)
                clipRowID = firstInt64(connection, "SELECT id FROM clip WHERE uuid = ? AND deleted_at IS NULL", entry.clip->uuid().bytes());
            else
                text = plainText(entry.payload);
            if (!clipRowID && !text) {
                // Only a dropped entry before the cursor moves it: the cursor keeps its entry.
                if (static_cast<std::int64_t>(index) < state.cursor)
                    --cursor;
                continue;
            }
            connection.execute("INSERT INTO queue_entry (position, entry_uuid, clip_id, text, label) VALUES (?, ?, ?, ?, ?)", stored,
                               entry.id.bytes(), clipRowID, text, entry.label);
            ++stored;
        }
        StoredState settings{.isCollecting = state.isCollecting,
                             .cursor = clampedCursor(cursor, static_cast<std::size_t>(stored)),
                             .order = state.order,
                             .afterPaste = state.afterPaste};
        connection.execute("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value", stateKey,
                           settings.encoded());
    });
}

} // namespace tavlo
