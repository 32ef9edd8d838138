// What a clip's full-text row makes findable: text, title, note and tags of a plain clip; only the
// application and kind of a sensitive one; nothing of a concealed one.
#include "ClipTesting.h"

namespace tavlo::testing {
namespace {

// Ingests clips with known words and asks the full-text index which clips those words return. A
// search row is written in two situations: at ingest, with the copy's text at hand, and after a
// mutation, when the text is read again from the stored representations. Tests that call rewrite
// check that the second way yields the same matches as the first. The sensitivity grade decides
// how much of a clip reaches its row, or whether it has one.
class SearchDocumentTest : public ClipRepositoryTest {
protected:
    // Writes the clip's search row again without handing it the text, as mutations do.
    void rewrite(const ClipID& clip) { apply(ClipMutation::Annotate{std::nullopt}, clip); }
};

TEST_F(SearchDocumentTest, PlainClipIsFoundByTextTitleTagAndSource)
{
    CapturedClip copy = textCopy("Résumé draft for Zoë");
    copy.provenance.windowTitle = "Quarterly Planning";
    copy.provenance.url = *URL::parse("https://docs.example.com/x");
    const ClipID clip = ingest(copy).summary.id;
    // Gets another application, so that the query for "editor" has a clip it must leave out.
    CapturedClip unrelated = textCopy("unrelated");
    unrelated.provenance.app = AppIdentity{"org.example.Terminal", "Terminal"};
    ingest(unrelated);
    apply(ClipMutation::Rename{"Application Letter"}, clip);
    library.write([&](Connection& connection) {
        connection.execute("INSERT INTO tag (uuid, name, modified_at) VALUES (?, 'Careers', 0)", UUID::random().bytes());
    });
    const TagID careers = library.read([](Connection& connection) {
        Statement row = connection.query("SELECT uuid FROM tag");
        row.step();
        return TagID(*UUID::fromBytes(row.blob(0)));
    });
    apply(ClipMutation::SetTags{{careers}}, clip);

    // "resume" and "ZOE" find the accented text, so case and diacritics are ignored, and "dra*" is
    // a prefix query for "draft". The others come from the title, the tag, the window title, the
    // URL's host and the application.
    for (const char* query : {"resume", "ZOE", "application", "careers", "quarterly", "docs", "editor", "dra*"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(searchMatches(query), std::vector<ClipID>{clip});
    }
}

TEST_F(SearchDocumentTest, SensitiveClipsShowOnlyTheirApplicationAndConcealedOnesNothing)
{
    // Without a sealer the text is stored in plain form, so it is the grade that keeps it out of
    // the index, not the sealing.
    ClipRepository unsealed = unsealedRepository();
    const ClipID sensitive = syncWait(unsealed.ingest(textCopy("hunter2", ContentKind::code, Sensitivity::sensitive))).summary.id;
    EXPECT_TRUE(searchMatches("hunter2").empty());
    EXPECT_EQ(searchMatches("editor"), std::vector<ClipID>{sensitive});
    // The text has no such word; the match comes from the clip's kind.
    EXPECT_EQ(searchMatches("code"), std::vector<ClipID>{sensitive});

    for (Sensitivity grade : {Sensitivity::concealed, Sensitivity::oneTimeCode}) {
        syncWait(unsealed.ingest(textCopy("code " + std::to_string(rawValue(grade)), ContentKind::text, grade)));
        // The one row belongs to the sensitive clip above, so the count stays at 1 after both
        // grades.
        EXPECT_EQ(count("SELECT count(*) FROM clip_search"), 1) << "no row for a concealed clip or one-time code";
    }
}

TEST_F(SearchDocumentTest, RewrittenRowReadsTheTextOfEachItemOnce)
{
    const std::string longText = "alpha " + std::string(5'000, 'x');
    CapturedClip copy =
        itemsCopy({PasteboardItemSnapshot{{{std::string(plainTextType), bytes(longText)}, {"NSStringPboardType", bytes("gamma")}}},
                   PasteboardItemSnapshot{{{"public.plain-text", bytes("beta")}}}},
                  ContentKind::text);
    // The captured text must equal what the items yield, the first text of each joined by a
    // newline, for the row to match before and after the rewrite.
    copy.plainText = longText + "\nbeta";
    const ClipID clip = ingest(copy).summary.id;
    rewrite(clip);
    EXPECT_EQ(searchMatches("alpha"), std::vector<ClipID>{clip});
    EXPECT_EQ(searchMatches("beta"), std::vector<ClipID>{clip}) << "the second item's text";
    EXPECT_TRUE(searchMatches("gamma").empty()) << "an item gives only its first text";
}

TEST_F(SearchDocumentTest, ColumnsAreCutToTheirCharacterLimit)
{
    // The text has 6 + 70,000 + 7 = 70,013 characters, so "finish" lies beyond the limit and
    // "start" well within it.
    const std::string text = "start " + std::string(70'000, 'y') + " finish";
    const ClipID clip = ingest(textCopy(text)).summary.id;
    EXPECT_EQ(searchMatches("start"), std::vector<ClipID>{clip});
    EXPECT_TRUE(searchMatches("finish").empty());
    // The cut has to hold for text read back from storage too, or any later mutation would let the
    // tail in.
    rewrite(clip);
    EXPECT_EQ(searchMatches("start"), std::vector<ClipID>{clip});
    EXPECT_TRUE(searchMatches("finish").empty());
}

TEST_F(SearchDocumentTest, LinksAreFoundByTheirTitle)
{
    CapturedClip named =
        itemsCopy({PasteboardItemSnapshot{{{"public.url", bytes("https://a.example")}, {"public.url-name", bytes("  Annual Report\n")}}}},
                  ContentKind::link);
    const ClipID namedClip = ingest(named).summary.id;
    // A name of spaces counts as none, so the title comes from the link's text in the HTML,
    // without the inner tags.
    CapturedClip fromHTML =
        itemsCopy({PasteboardItemSnapshot{
                      {{"public.url-name", bytes("   ")}, {"public.html", bytes("<a href=\"https://b.example\">Garden <i>Club</i></a>")}}}},
                  ContentKind::link);
    const ClipID htmlClip = ingest(fromHTML).summary.id;

    EXPECT_EQ(searchMatches("annual"), std::vector<ClipID>{namedClip});
    // The quotes make it a phrase query: the two words must be adjacent although markup separates
    // them in the source.
    EXPECT_EQ(searchMatches("\"garden club\""), std::vector<ClipID>{htmlClip});
}

} // namespace
} // namespace tavlo::testing
