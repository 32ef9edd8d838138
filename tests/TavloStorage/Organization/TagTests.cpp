// Tag names are trimmed and unique among live tags ignoring case; renames, deletions and merges
// rebuild the search rows of exactly the live clips that carry the tag.
#include "OrganizationLibrary.h"

#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/OrganizationRepository.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::changesDuring;
using testing::ClipRow;
using testing::PlantedClip;
using testing::storageErrorOf;

class TagTest : public ::testing::Test {
protected:
    Tag saved(std::string name)
    {
        Tag tag{.id = TagID(UUID::random()), .name = std::move(name), .colorToken = std::nullopt};
        syncWait(repository.saveTag(tag));
        return tag;
    }

    std::optional<StorageError::Case> saveError(std::string name, TagID id = TagID(UUID::random()))
    {
        return storageErrorOf([&] { syncWait(repository.saveTag(Tag{.id = id, .name = std::move(name), .colorToken = std::nullopt})); });
    }

    void link(const PlantedClip& clip, const Tag& tag, std::int64_t at = 0)
    {
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO clip_tag (clip_id, tag_id, modified_at) SELECT ?, id, ? FROM tag WHERE uuid = ?", clip.rowID,
                               at, tag.id.uuid().bytes());
        });
    }

    // Writes the clips' search rows as ingest would.
    void index(const std::vector<PlantedClip>& clips)
    {
        library.write([&](Connection& connection) {
            for (const PlantedClip& clip : clips)
                writeSearchDocument(connection, clip.rowID, library.blobs, std::nullopt);
        });
    }

    std::vector<std::int64_t> sequences(const std::vector<PlantedClip>& clips)
    {
        std::vector<std::int64_t> result;
        for (const PlantedClip& clip : clips)
            result.push_back(clip.recencySeq);
        return result;
    }

    testing::OrganizationLibrary library;
    OrganizationRepository repository{library.database, library.blobs, library.time};
};

TEST_F(TagTest, NamesAreTrimmedAndUniqueIgnoringCase)
{
    Tag work = saved(" Work\n");
    EXPECT_EQ(syncWait(repository.tags()), (std::vector<Tag>{{.id = work.id, .name = "Work", .colorToken = std::nullopt}}));
    EXPECT_EQ(saveError(" \n\t"), StorageError::Case::invalidName);
    EXPECT_EQ(saveError("WORK"), StorageError::Case::tagNameTaken);
    EXPECT_EQ(saveError("work", work.id), std::nullopt) << "a tag's own name is no clash";

    Tag summer = saved("été");
    EXPECT_EQ(saveError("ÉTÉ"), StorageError::Case::tagNameTaken);
    EXPECT_EQ(saveError("Ete"), std::nullopt);

    syncWait(repository.deleteTag(summer.id));
    EXPECT_EQ(saveError("Été"), std::nullopt) << "a deleted tag's name is free at once";
}

TEST_F(TagTest, TagsAreListedAsAFileBrowserOrdersNames)
{
    for (const char* name : {"tag 10", "Alpha", "Tag 2"})
        saved(name);
    std::vector<std::string> names;
    for (const Tag& tag : syncWait(repository.tags()))
        names.push_back(tag.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Tag 2", "tag 10"}));
}

TEST_F(TagTest, RenamingRebuildsTheSearchRowsOfItsLiveClipsOnly)
{
    Tag tag = saved("Oldname");
    std::vector<PlantedClip> live{library.plantClip(), library.plantClip(), library.plantClip()};
    PlantedClip deleted = library.plantClip(ClipRow{.deleted = true});
    PlantedClip untagged = library.plantClip();
    for (const PlantedClip& clip : {live[0], live[1], live[2], deleted})
        link(clip, tag);
    index({live[0], live[1], live[2], untagged});
    ASSERT_EQ(library.clipSearchHits("oldname"), sequences(live));

    tag.name = "Freshname";
    EXPECT_EQ(changesDuring(repository, [&] { syncWait(repository.saveTag(tag)); }), std::vector<std::string>{"tags"});
    EXPECT_EQ(library.clipSearchHits("freshname"), sequences(live));
    EXPECT_TRUE(library.clipSearchHits("oldname").empty());

    // A new colour changes no name, so no row is rebuilt: a row removed behind the store's back stays away.
    library.write([&](Connection& connection) { connection.execute("DELETE FROM clip_search WHERE rowid = ?", live[0].recencySeq); });
    tag.colorToken = "green";
    syncWait(repository.saveTag(tag));
    EXPECT_EQ(library.clipSearchHits("freshname"), sequences({live[1], live[2]}));
}

TEST_F(TagTest, DeletingTakesTheTagOffClipsSnippetsCountsAndSearch)
{
    Tag tag = saved("Doomed");
    Tag kept = saved("Kept");
    PlantedClip clip = library.plantClip();
    link(clip, tag);
    link(clip, kept);
    library.write([&](Connection& connection) {
        connection.execute("INSERT INTO snippet (uuid, title, body, created_at, modified_at) VALUES (randomblob(16), 'S', 'B', 0, 0)");
        connection.execute("INSERT INTO snippet_tag (snippet_id, tag_id) SELECT snippet.id, tag.id FROM snippet, tag");
    });
    index({clip});

    EXPECT_EQ(changesDuring(repository, [&] { syncWait(repository.deleteTag(tag.id)); }), std::vector<std::string>{"tags"});
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM clip_tag"), 1);
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM snippet_tag"), 1);
    EXPECT_EQ(syncWait(repository.tagCounts()), (std::unordered_map<TagID, std::int64_t>{{kept.id, 1}}));
    EXPECT_TRUE(library.clipSearchHits("doomed").empty());
    EXPECT_EQ(library.clipSearchHits("kept").size(), 1u);
    EXPECT_EQ(library.text("SELECT name || coalesce(color_token, '-') FROM tag WHERE deleted_at IS NOT NULL"), "-");

    EXPECT_TRUE(changesDuring(repository, [&] { syncWait(repository.deleteTag(tag.id)); }).empty());
    EXPECT_TRUE(changesDuring(repository, [&] { syncWait(repository.deleteTag(TagID(UUID::random()))); }).empty());

    syncWait(repository.saveTag(tag));
    EXPECT_EQ(syncWait(repository.tags()).size(), 2u) << "saving a deleted tag's identifier revives it";
    EXPECT_FALSE(syncWait(repository.tagCounts()).contains(tag.id)) << "it comes back without clips";
}

TEST_F(TagTest, CountsOnlyLiveClips)
{
    Tag busy = saved("Busy");
    Tag ghost = saved("Ghost");
    link(library.plantClip(), busy);
    link(library.plantClip(), busy);
    link(library.plantClip(ClipRow{.deleted = true}), ghost);
    EXPECT_EQ(syncWait(repository.tagCounts()), (std::unordered_map<TagID, std::int64_t>{{busy.id, 2}}));
}

TEST_F(TagTest, MergingMovesEveryLinkToTheTargetAndRetiresTheSource)
{
    Tag source = saved("Sourcetag");
    Tag target = saved("Targettag");
    target.colorToken = "red";
    syncWait(repository.saveTag(target));
    PlantedClip both = library.plantClip();
    PlantedClip sourceOnly = library.plantClip();
    link(both, source, 5);
    link(both, target, 7);
    link(sourceOnly, source, 5);
    index({both, sourceOnly});
    library.write([&](Connection& connection) {
        connection.execute("INSERT INTO snippet (uuid, title, body, created_at, modified_at) VALUES (randomblob(16), 'Both', '', 0, 0), "
                           "(randomblob(16), 'Source only', '', 0, 0)");
        connection.execute("INSERT INTO snippet_tag (snippet_id, tag_id) SELECT s.id, t.id FROM snippet s, tag t "
                           "WHERE s.title = 'Both' OR t.name = 'Sourcetag'");
    });
    library.time.advance(Duration::seconds(60));

    EXPECT_EQ(changesDuring(repository, [&] { syncWait(repository.mergeTag(source.id, target.id)); }), std::vector<std::string>{"tags"});

    EXPECT_EQ(library.integers("SELECT modified_at FROM clip_tag ORDER BY clip_id"),
              (std::vector<std::int64_t>{7, library.time.now().milliseconds}));
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM snippet_tag st JOIN tag t ON t.id = st.tag_id WHERE t.name = 'Targettag'"), 2);
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM snippet_tag"), 2);
    EXPECT_EQ(syncWait(repository.tags()), std::vector<Tag>{target});
    EXPECT_EQ(library.clipSearchHits("targettag"), sequences({both, sourceOnly}));
    EXPECT_TRUE(library.clipSearchHits("sourcetag").empty());
}

TEST_F(TagTest, MergingWithItselfOrAMissingTagChangesNothing)
{
    Tag tag = saved("Solo");
    Tag gone = saved("Gone");
    syncWait(repository.deleteTag(gone.id));
    PlantedClip clip = library.plantClip();
    link(clip, tag);

    EXPECT_TRUE(changesDuring(repository, [&] { syncWait(repository.mergeTag(tag.id, tag.id)); }).empty());
    TagID unknown(UUID::random());
    EXPECT_TRUE(changesDuring(repository, [&] { syncWait(repository.mergeTag(unknown, unknown)); }).empty());
    for (auto [source, target] : {std::pair(tag.id, gone.id), std::pair(gone.id, tag.id), std::pair(unknown, tag.id)})
        EXPECT_EQ(storageErrorOf([&] { syncWait(repository.mergeTag(source, target)); }), StorageError::Case::notFound);
    EXPECT_EQ(syncWait(repository.tagCounts()), (std::unordered_map<TagID, std::int64_t>{{tag.id, 1}}));
}

} // namespace
} // namespace tavlo
