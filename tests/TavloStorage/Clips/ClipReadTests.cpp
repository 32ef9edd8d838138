// Reading clips back: lists of summaries, the detail of one clip and its formatted text.
#include "ClipTesting.h"

namespace tavlo::testing {
namespace {

// Reads stored clips back as summaries, as the detail of one clip and as raw content, and checks
// their order, their limits and what is left out. Most clips enter through ingest, while bulk rows
// and unreadable events are written straight into the tables. Deleted clips keep a row there, so
// the reads have to tell them from live ones.
class ClipReadTest : public ClipRepositoryTest {
protected:
    ClipID textClip(const std::string& text) { return ingest(textCopy(text)).summary.id; }
    // Keeps order and repeats, so comparing the result also checks the sequence.
    std::vector<ClipID> idsOf(const std::vector<ClipSummary>& summaries)
    {
        std::vector<ClipID> ids;
        for (const ClipSummary& summary : summaries)
            ids.push_back(summary.id);
        return ids;
    }
    // Adds a bare event row to the clip.
    void addEvent(const ClipID& clip, std::int64_t kind, std::int64_t at, const char* shape = nullptr)
    {
        // The clip's row id is looked up by uuid within the insert, so a uuid that is not stored
        // adds no event.
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO clip_event (clip_id, kind, at, shape) SELECT id, ?, ?, ? FROM clip WHERE uuid = ?", kind, at,
                               shape ? std::optional<std::string>(shape) : std::nullopt, clip.uuid().bytes());
        });
    }
};

TEST_F(ClipReadTest, SummariesComeInTheOrderAskedWithoutDeletedClips)
{
    const ClipID a = textClip("a"), b = textClip("b"), c = textClip("c");
    syncWait(repository->delete_({b}));

    // The answer follows the request: a is asked for twice and comes twice, and the deleted b
    // leaves no gap.
    EXPECT_EQ(idsOf(syncWait(repository->summaries({c, a, b, a}))), (std::vector<ClipID>{c, a, a}));
    EXPECT_EQ(idsOf(syncWait(repository->recentSummaries(10))), (std::vector<ClipID>{c, a}));
    EXPECT_EQ(idsOf(syncWait(repository->recentSummaries(1))), (std::vector<ClipID>{c}));
    EXPECT_TRUE(syncWait(repository->recentSummaries(0)).empty());
    // SQLite takes a negative LIMIT as no limit, so a count of -3 handed on unchanged would return
    // every clip instead of none.
    EXPECT_TRUE(syncWait(repository->recentSummaries(-3)).empty());
    EXPECT_TRUE(syncWait(repository->summaries({})).empty());
}

TEST_F(ClipReadTest, ManySummariesAreReadInRuns)
{
    std::vector<ClipID> ids;
    library.write([&](Connection& connection) {
        // More identifiers than one run takes. The uuids are random, so a result sorted by uuid,
        // or runs joined in the wrong order, would not equal the list asked for.
        for (int index = 0; index < 1'201; ++index) {
            const UUID uuid = UUID::random();
            ids.emplace_back(uuid);
            connection.execute("INSERT INTO clip (uuid, kind, content_hash, created_at, last_used_at, modified_at, recency_seq)"
                               " VALUES (?, 'text', x'00', 0, 0, 0, ?)",
                               uuid.bytes(), index + 1);
        }
    });
    EXPECT_EQ(idsOf(syncWait(repository->summaries(ids))), ids);
}

TEST_F(ClipReadTest, DetailShowsTheClipWithItsNewestHistory)
{
    CapturedClip copy = textCopy("detailed");
    copy.provenance.windowTitle = "Notes";
    copy.provenance.documentPath = "/home/u/notes.txt";
    copy.classification.facets = {{FacetKind::link, "https://x.y"}, {FacetKind::email, "a@x.y"}};
    copy.parts = {ClipID(UUID::random()), ClipID(UUID::random())};
    const ClipID clip = ingest(copy).summary.id;
    apply(ClipMutation::Annotate{"a note"}, clip);
    // Pastes from 100 to 159 ms after the start. Only the last has a shape that can be read; the
    // others must come back without one.
    for (int index = 0; index < 60; ++index)
        addEvent(clip, 1, LibraryFixture::startTime.milliseconds + 100 + index, index == 59 ? "titledLink" : "nonsense");
    // This is the newest row, so it takes one of the 50 places before it is dropped. That leaves
    // 49 pastes, from 159 down to 111 ms, and the copy made by ingest lies behind all of them.
    addEvent(clip, 7, LibraryFixture::startTime.milliseconds + 500);

    const std::optional<ClipDetail> detail = syncWait(repository->detail(clip));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->note, "a note");
    EXPECT_EQ(detail->history.size(), 49u) << "the newest 50 rows, the unknown kind left out";
    EXPECT_EQ(detail->history.front().at.milliseconds, LibraryFixture::startTime.milliseconds + 159);
    EXPECT_EQ(detail->history.front().shape, PasteShape::titledLink);
    EXPECT_EQ(detail->history.back().shape, std::nullopt);
    EXPECT_EQ(detail->provenance.capturedAt, LibraryFixture::startTime) << "no copy event loaded: the creation time";
    EXPECT_EQ(detail->provenance.windowTitle, "Notes");
    EXPECT_EQ(detail->provenance.documentPath, "/home/u/notes.txt");
    // Link was captured first, but unlike an export the detail does not put the primary facet in
    // front.
    EXPECT_EQ(detail->facets, (std::vector<Facet>{{FacetKind::email, "a@x.y"}, {FacetKind::link, "https://x.y"}}));
    // The final 8 is the size of "detailed" in bytes.
    EXPECT_EQ(detail->representations, (std::vector<RepresentationRef>{{clip, 0, std::string(plainTextType), 8}}));
    EXPECT_EQ(detail->parts, copy.parts);
    EXPECT_EQ(detail->pasteCount, 0);

    // The same text joins the stored clip as another copy. At 1'000 ms after the start it is newer
    // than the added events, which reach 500 ms, so it is among the rows loaded. Its time comes
    // from the library's clock; textCopy still says startTime.
    library.time.advance(Duration::seconds(1));
    ingest(textCopy("detailed"));
    EXPECT_EQ(syncWait(repository->detail(clip))->provenance.capturedAt, library.time.now()) << "the newest copy";
}

TEST_F(ClipReadTest, DeletedClipHasNoDetailAndNoContent)
{
    const ClipID clip = textClip("short-lived");
    syncWait(repository->delete_({clip}));
    // For a deleted clip the detail is simply none, while both ways of reading content throw.
    EXPECT_FALSE(syncWait(repository->detail(clip)));
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository->snapshot(clip)); }), StorageError::Case::clipNotFound);
    EXPECT_EQ(storageErrorOf([&] {
                  syncWait(repository->representationData({clip, 0, std::string(plainTextType), 0}));
              }),
              StorageError::Case::clipNotFound);
}

TEST_F(ClipReadTest, FormattedTextPrefersSmallUnsealedRichText)
{
    struct Case {
        const char* name;
        std::vector<PasteboardItemSnapshot> items;
        Sensitivity sensitivity;
        // The type expected of the formatted text, or none if the clip must have no formatted
        // text.
        std::optional<std::string> type;
    };
    // One byte more than 1 MiB, which is 1'048'576, so the RTF just misses the limit and the HTML
    // takes its place.
    const std::vector<std::uint8_t> tooLarge(1'048'577, 'r');
    // RTF wins over HTML wherever it lies: in the second case it sits in the fourth item and still
    // beats the HTML of the first. An empty RTF differs from one that is too large: the result is
    // none, although HTML lies beside it.
    const std::vector<Case> cases{
        {"RTF over 1 MiB",
         {PasteboardItemSnapshot{{{"public.rtf", tooLarge}, {"public.html", bytes("<p>small</p>")}}}},
         Sensitivity::none,
         "public.html"},
        {"RTF in a later item",
         {PasteboardItemSnapshot{{{"public.html", bytes("<p>h</p>")}}}, PasteboardItemSnapshot{}, PasteboardItemSnapshot{},
          PasteboardItemSnapshot{{{"public.rtf", bytes("{\\rtf1 r}")}}}},
         Sensitivity::none,
         "public.rtf"},
        {"sensitive", {PasteboardItemSnapshot{{{"public.rtf", bytes("{\\rtf1 s}")}}}}, Sensitivity::sensitive, std::nullopt},
        {"empty RTF", {PasteboardItemSnapshot{{{"public.rtf", {}}, {"public.html", bytes("<p>h</p>")}}}}, Sensitivity::none, std::nullopt},
    };
    // Ingest and detail both run without a sealer, so the sensitive case has to give none, not an
    // error.
    ClipRepository unsealed = unsealedRepository();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CapturedClip copy = itemsCopy(testCase.items, ContentKind::richText);
        // itemsCopy marks its clip as not sensitive, so the value of the case is set afterwards.
        copy.classification.sensitivity = testCase.sensitivity;
        const ClipID clip = syncWait(unsealed.ingest(copy)).summary.id;
        const std::optional<FormattedText> formatted = syncWait(unsealed.detail(clip))->formattedText;
        EXPECT_EQ(formatted ? std::optional(formatted->type) : std::nullopt, testCase.type);
    }
}

} // namespace
} // namespace tavlo::testing
