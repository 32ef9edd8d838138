// The paste queue saved in the library database, so that it survives a restart: the storage side
// of QueuePersisting.
//
// The settings (collecting, cursor, order, key after paste) are one JSON object in the meta row
// "queue_state"; the entries are rows of queue_entry in queue order. A clip entry is kept as a
// reference to its clip row, never as a copy of its content; any other entry as its plain text
// alone. Entries that cannot be kept or no longer resolve (their clip was deleted) are dropped, and
// the cursor moves with them so that it still points at the same pending entry; rows removed
// between a save and a load (a clip row replaced by an import takes its entries with it) move it
// the same way, since loading counts it from the saved positions.
#pragma once

#include "TavloDomain/QueuePersisting.h"
#include "TavloStorage/TavloDatabase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tavlo {

class QueueRepository final : public QueuePersisting {
public:
    // The settings part of a QueueState, as stored.
    struct StoredState {
        bool isCollecting;
        std::int64_t cursor;
        QueueOrder order;
        QueueState::AfterPasteAction afterPaste;

        bool operator==(const StoredState&) const = default;

        // Compact JSON with exactly the four keys "isCollecting", "cursor", "order", "afterPaste".
        std::string encoded() const;
        // Requires all four keys with values of their types and known texts; other keys are ignored.
        // Anything else fails with StorageError::corruptRecord("meta.queue_state").
        static StoredState decode(std::string_view json);
    };

    explicit QueueRepository(std::shared_ptr<TavloDatabase> db);

    Task<std::optional<QueueState>> loadQueue() override;
    Task<void> saveQueue(QueueState state) override;

private:
    std::shared_ptr<TavloDatabase> db_;
};

} // namespace tavlo
