// A library for the search tests: clips planted as rows with exactly the fields a case needs (and
// their full-text rows written by the clip repository's own writer), pinboards and tags as rows,
// and a search repository over it all.
//
//     SearchLibrary library;
//     PlantedClip report = library.plant({.text = "quarterly report", .kind = "text", .pinned = true});
//     SearchPage page = library.search({.text = "report"});
#pragma once

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "TavloDomain/SmartRule.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/SearchRepository.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

// One clip row; unset fields take the defaults of a fresh text clip.
struct ClipFields {
    // Fills preview_text, gives the length columns their values and is handed to the full-text
    // writer.
    std::string text = "clip";
    std::string kind = "text"; // stored as given, so a test can store a kind no case names
    std::optional<std::string> title;
    std::optional<std::string> note;
    std::optional<std::string> sourceURL;
    std::optional<std::string> windowTitle;
    std::optional<AppIdentity> app;
    std::optional<std::int64_t> createdAt; // the library's clock when unset
    // A last use at time 0 itself cannot be planted.
    std::int64_t lastUsedAt = 0; // createdAt when 0
    std::int64_t sensitivity = 0;
    bool pinned = false;
    // Written exactly as given: setting pinned alone leaves both the order and the pin time null.
    std::optional<double> pinOrder;
    std::optional<std::int64_t> pinnedAt;
    bool locked = false;
    // The fallback counts bytes, not characters, so a letter outside ASCII adds more than one.
    std::optional<std::int64_t> byteSize; // the text's length when unset
    std::optional<std::string> ocrText;
    std::vector<FacetKind> facets;
    bool edited = false; // an original is kept
    std::int64_t pasteCount = 0;
    // Sets deleted_at to the creation time and skips the full-text row. Clearing deleted_at later
    // with SQL does not call the writer, so text searches should not be tested on a clip brought
    // back that way.
    bool deleted = false;
};

// Adds planting to the library fixture, whose database, clock and blobs it shares with the
// repository under test. The counters belong to this object and start at 0, so clips should be
// planted through it: one stored some other way could be given a recency_seq that is handed out
// again here.
class SearchLibrary : public LibraryFixture {
public:
    PlantedClip plant(const ClipFields& fields)
    {
        return write([&](Connection& connection) { return plantIn(connection, fields); });
    }

    // Many clips in one transaction, the fields of each made from its position (0 is the oldest).
    template <typename FieldsOf> std::vector<PlantedClip> plantMany(std::int64_t count, FieldsOf fieldsOf)
    {
        // Calls fieldsOf with 0, 1, 2 and so on while the sequence number rises alongside, so a
        // clip's position is also its place in recency. A count of zero gives an empty list.
        return write([&](Connection& connection) {
            std::vector<PlantedClip> planted;
            for (std::int64_t index = 0; index < count; ++index)
                planted.push_back(plantIn(connection, fieldsOf(index)));
            return planted;
        });
    }

    // A pinboard row: manual without a rule, smart with one; `ruleJSON` stores a text as it is.
    PinboardID pinboard(std::optional<SmartRule> rule = std::nullopt, std::optional<std::string> sortMode = std::nullopt,
                        std::optional<std::string> ruleJSON = std::nullopt)
    {
        PinboardID id(UUID::random());
        // A rule given as an object replaces any ruleJSON passed with it. When both are absent the
        // column stays null, which makes the pinboard manual.
        if (rule)
            ruleJSON = OrganizationRepository::encodeSmartRule(*rule);
        // All pinboards get the same name and sort order, so tests have to tell them apart by
        // identifier.
        write([&](Connection& connection) {
            connection.execute("INSERT INTO pinboard (uuid, name, sort_order, rule_json, created_at, modified_at, sort_mode)"
                               " VALUES (?, 'Board', 0, ?, 0, 0, ?)",
                               id.uuid().bytes(), ruleJSON, sortMode);
        });
        return id;
    }

    // Lets two pinboards refer to each other: a rule needs the other's identifier, which exists
    // only once that pinboard has been created. An identifier with no row changes nothing and
    // raises no error.
    void setRule(const PinboardID& pinboard, const SmartRule& rule)
    {
        write([&](Connection& connection) {
            connection.execute("UPDATE pinboard SET rule_json = ? WHERE uuid = ?", OrganizationRepository::encodeSmartRule(rule),
                               pinboard.uuid().bytes());
        });
    }

    // Marks the row and keeps it, along with its rule and its members, so a test can check that
    // readers look at deleted_at.
    void deletePinboard(const PinboardID& pinboard)
    {
        write([&](Connection& connection) {
            connection.execute("UPDATE pinboard SET deleted_at = 1 WHERE uuid = ?", pinboard.uuid().bytes());
        });
    }

    // Puts the clips on a manual pinboard in the given order, each added a second after the last.
    void addToPinboard(const PinboardID& pinboard, const std::vector<PlantedClip>& clips)
    {
        write([&](Connection& connection) {
            for (const PlantedClip& clip : clips) {
                // The counter runs on across pinboards. If the first receives two clips, with
                // orders 1 and 2, the next one starts at 3, added at 3000 milliseconds.
                const std::int64_t order = ++memberCount_;
                // The SELECT turns the identifier into the row's id; with no such pinboard it
                // yields no row, and nothing is inserted.
                connection.execute("INSERT INTO pinboard_clip (pinboard_id, clip_id, sort_order, added_at, modified_at)"
                                   " SELECT id, ?, ?, ?, 0 FROM pinboard WHERE uuid = ?",
                                   clip.rowID, static_cast<double>(order), order * 1000, pinboard.uuid().bytes());
            }
        });
    }

    // Makes a new tag on every call, even for the same clips; an empty list gives a tag that no
    // clip carries.
    TagID tag(const std::vector<PlantedClip>& clips)
    {
        TagID id(UUID::random());
        write([&](Connection& connection) {
            // Has to come before the loop, whose inserts look up the tag's id by its uuid.
            connection.execute("INSERT INTO tag (uuid, name, modified_at) VALUES (?, ?, 0)", id.uuid().bytes(),
                               "tag " + std::to_string(++tagCount_));
            for (const PlantedClip& clip : clips) {
                connection.execute("INSERT INTO clip_tag (clip_id, tag_id, modified_at) SELECT ?, id, 0 FROM tag WHERE uuid = ?",
                                   clip.rowID, id.uuid().bytes());
            }
        });
        return id;
    }

    SearchPage search(SearchQuery query) { return syncWait(repository.search(std::move(query))); }

    // The live clips for which the predicate holds, oldest first.
    std::vector<std::int64_t> matching(const SearchPredicate& predicate)
    {
        return read([&](Connection& connection) {
            // The fragment refers to the clip table as c, so the alias must stay. The parentheses
            // matter for a fragment such as A OR B: without them the test for live clips would
            // bind to A alone, and deleted clips matching B would come through.
            Statement rows =
                connection.query("SELECT c.id FROM clip c WHERE c.deleted_at IS NULL AND (" + predicate.sql + ") ORDER BY c.recency_seq",
                                 predicate.arguments);
            std::vector<std::int64_t> ids;
            while (rows.step())
                ids.push_back(rows.int64(0));
            return ids;
        });
    }

    // Gives a test the connection that building a predicate needs, since a pinboard's row id and
    // the size of its set are looked up at that moment.
    template <typename Work> auto inRead(Work work)
    {
        return read([&](Connection& connection) { return work(connection); });
    }

    // Built from members of the base class, which exist before this one is initialised. Sharing
    // the clock keeps the repository's time in step with that of the planted clips.
    SearchRepository repository{database, time};

private:
    // Writes in the order the ids become known: the application first, because the clip row refers
    // to it, then the clip, then the rows that need the clip's id.
    PlantedClip plantIn(Connection& connection, const ClipFields& fields)
    {
        const ClipID id(UUID::random());
        const std::int64_t sequence = ++lastRecencySeq_;
        const std::int64_t created = fields.createdAt.value_or(time.now().milliseconds);
        const std::optional<std::int64_t> app = ClipRepository::upsertApp(connection, fields.app, Timestamp(created));
        // The values are bound in column order, so a new column needs its name, its question mark
        // and its argument at the same position. The uuid also serves as content hash, which keeps
        // clips with equal text from sharing one.
        connection.execute("INSERT INTO clip (uuid, kind, title, note, preview_text, text_length, content_hash, byte_size, sensitivity,"
                           " is_pinned, pin_order, pinned_at, is_locked, paste_count, source_app_id, source_url, source_window_title,"
                           " ocr_text, created_at, last_used_at, modified_at, deleted_at, recency_seq)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           id.uuid().bytes(), fields.kind, fields.title, fields.note, fields.text,
                           static_cast<std::int64_t>(fields.text.size()), id.uuid().bytes(),
                           fields.byteSize.value_or(static_cast<std::int64_t>(fields.text.size())), fields.sensitivity, fields.pinned,
                           fields.pinOrder, fields.pinnedAt, fields.locked, fields.pasteCount, app, fields.sourceURL, fields.windowTitle,
                           fields.ocrText, created, fields.lastUsedAt != 0 ? fields.lastUsedAt : created, created,
                           fields.deleted ? std::optional(created) : std::nullopt, sequence);
        // Taken at once, because the inserts below would replace SQLite's last row id with their
        // own.
        const std::int64_t rowID = connection.lastInsertRowID();
        for (FacetKind facet : fields.facets) {
            connection.execute("INSERT INTO facet (clip_id, kind, value) VALUES (?, ?, 'value')", rowID, std::string(rawValue(facet)));
        }
        // One row is enough, as the edited condition tests only whether an original exists.
        if (fields.edited) {
            connection.execute("INSERT INTO clip_original (clip_id, item_index, type, ordinal, byte_size, inline_data, edited_at)"
                               " VALUES (?, 0, 'public.utf8-plain-text', 0, 1, x'41', 0)",
                               rowID);
        }
        if (!fields.deleted)
            writeSearchDocument(connection, rowID, blobs, fields.text);
        // An UPDATE, so it depends on the library already holding this key. Without the new value,
        // history counts cached earlier would not notice the clip.
        connection.execute("UPDATE meta SET value = ? WHERE key = 'recency_seq_high_water'", std::to_string(sequence));
        return PlantedClip{id, rowID, sequence};
    }

    std::int64_t lastRecencySeq_ = 0;
    std::int64_t memberCount_ = 0;
    std::int64_t tagCount_ = 0;
};

// Spells out every field, so that tests state just what differs from a first page of the history
// sorted by recency.
inline SearchQuery query(std::string text = "", std::vector<SearchFilter> filters = {},
                         SearchScope scope = SearchScope(SearchScope::Case::history), std::int64_t limit = 60)
{
    return SearchQuery{.text = std::move(text),
                       .filters = std::move(filters),
                       .scope = std::move(scope),
                       .limit = limit,
                       .cursor = std::nullopt,
                       .sort = SearchSort::recency,
                       .scopeSort = std::nullopt};
}

// Keeps the order of the page, so comparing with the list made from planted clips checks the
// sorting as well as the membership.
inline std::vector<ClipID> idsOf(const std::vector<ClipSummary>& items)
{
    std::vector<ClipID> ids;
    for (const ClipSummary& item : items)
        ids.push_back(item.id);
    return ids;
}

inline std::vector<ClipID> idsOf(const std::vector<PlantedClip>& clips)
{
    std::vector<ClipID> ids;
    for (const PlantedClip& clip : clips)
        ids.push_back(clip.id);
    return ids;
}

} // namespace tavlo::testing
