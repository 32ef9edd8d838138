// Restoring snippets: matched by identifier under the main policy, then by keyword under the
// snippet policy, against the library's snippets and those restored before them; imported
// snippets follow the library's order.
#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"
#include "ForwardingStores.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <map>

namespace tavlo::testing {
namespace {

// The number is the identity: equal numbers give equal identifiers, while records with different
// numbers can meet only through their keyword. Title and body never decide a match here, so they
// stay plain.
SnippetRecord snippetRecord(int number, std::optional<std::string> keyword, std::optional<double> sortOrder = std::nullopt)
{
    return SnippetRecord{numberedUUID(number),
                         "Snippet " + std::to_string(number),
                         "body",
                         std::move(keyword),
                         std::nullopt,
                         0,
                         Timestamp(0),
                         std::nullopt,
                         std::nullopt,
                         sortOrder};
}

Snippet librarySnippet(int number, std::optional<std::string> keyword, std::optional<double> sortOrder = std::nullopt)
{
    // Going through the importer's own conversion gives the library's snippet and the archived one
    // the same shape, so a case differs only in number, keyword or order.
    return ArchiveImporter::makeSnippet(snippetRecord(number, std::move(keyword), sortOrder));
}

// The live snippets as "number:keyword", in the store's order.
std::vector<std::string> snippetsOf(ArchiveLibrary& library)
{
    std::vector<std::string> snippets;
    for (const Snippet& snippet : syncWait(library.snippets->snippets())) {
        // Identifiers the tests number begin with eight zeros and carry the number as decimal
        // digits in the last group, which starts at offset 24. An identifier made during the
        // restore cannot be predicted, so it is shown as "new".
        const std::string id = snippet.id.uuid().uuidString();
        snippets.push_back((id.starts_with("00000000") ? std::to_string(std::stoi(id.substr(24))) : std::string("new")) + ":"
                           + snippet.abbreviation.value_or(""));
    }
    // Sorted as text, so the expectations don't depend on the order in which the store lists
    // snippets; digits come before "new".
    std::sort(snippets.begin(), snippets.end());
    return snippets;
}

TEST(SnippetRestore, MatchesByIdentifierThenByKeyword)
{
    // "policy" decides when the identifier is already in the library, "snippetPolicy" when only
    // the keyword clashes. The report counts restored, skipped and failed, in that order.
    struct Case {
        const char* name;
        std::vector<Snippet> library;
        std::vector<SnippetRecord> archived;
        ConflictPolicy policy;
        ConflictPolicy snippetPolicy;
        ImportReport report;
        std::vector<std::string> snippets; // afterwards, sorted
    };
    // Where both policies are given different values, the outcome shows which one was used: in the
    // first case replacing by keyword would have counted restored snippets instead of two skipped.
    // Keywords clash regardless of letter case, so "sig" meets "SIG", finds "sig-2" taken by
    // "Sig-2" and becomes "sig-3". A duplicate by identifier gets a new identifier first and then
    // clashes with the original's keyword, giving "sig-2". A snippet replaced by identifier does
    // not clash with itself, or skipExisting would have skipped it.
    const Case cases[] = {
        {"the same snippets again are skipped by identifier first",
         {librarySnippet(1, "sig"), librarySnippet(2, std::nullopt)},
         {snippetRecord(1, "sig"), snippetRecord(2, std::nullopt)},
         ConflictPolicy::skipExisting,
         ConflictPolicy::replace,
         {0, 2, 0},
         {"1:sig", "2:"}},
        {"a clashing keyword gets the next free number",
         {librarySnippet(1, "SIG"), librarySnippet(2, "Sig-2")},
         {snippetRecord(3, "sig")},
         ConflictPolicy::skipExisting,
         ConflictPolicy::duplicate,
         {1, 0, 0},
         {"1:SIG", "2:Sig-2", "3:sig-3"}},
        {"an archived snippet clashes with one restored before it",
         {},
         {snippetRecord(1, "sig"), snippetRecord(2, "SIG")},
         ConflictPolicy::skipExisting,
         ConflictPolicy::skipExisting,
         {1, 1, 0},
         {"1:sig"}},
        {"replacing deletes the library's clashing snippet",
         {librarySnippet(1, "sig")},
         {snippetRecord(2, "Sig")},
         ConflictPolicy::skipExisting,
         ConflictPolicy::replace,
         {1, 0, 0},
         {"2:Sig"}},
        {"a duplicate by identifier then meets its own keyword",
         {librarySnippet(1, "sig")},
         {snippetRecord(1, "sig")},
         ConflictPolicy::duplicate,
         ConflictPolicy::duplicate,
         {1, 0, 0},
         {"1:sig", "new:sig-2"}},
        {"replacing by identifier keeps the keyword",
         {librarySnippet(1, "sig")},
         {snippetRecord(1, "sig")},
         ConflictPolicy::replace,
         ConflictPolicy::skipExisting,
         {1, 0, 0},
         {"1:sig"}},
        {"a keyword the store refuses fails",
         {},
         {snippetRecord(1, "sig"), snippetRecord(2, " sig ")},
         ConflictPolicy::skipExisting,
         ConflictPolicy::duplicate,
         {1, 0, 1},
         {"1:sig"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new library for each case keeps snippets and keywords of one case from clashing with
        // those of the next.
        ArchiveLibrary library;
        for (const Snippet& snippet : testCase.library)
            syncWait(library.snippets->saveSnippet(snippet));
        EXPECT_EQ(syncWait(library.importer().restoreSnippets(testCase.archived, testCase.policy, testCase.snippetPolicy, {}, {})),
                  testCase.report);
        EXPECT_EQ(snippetsOf(library), testCase.snippets);
    }
}

TEST(SnippetRestore, ImportedSnippetsFollowTheLibrarysOrderInFileOrder)
{
    ArchiveLibrary library;
    // The highest order, 7.5, is saved first, so taking the order of the last snippet saved would
    // give wrong results. Places in the file count from there: 8.5 for record 1, which is skipped
    // and leaves a gap, 9.5 for record 3 and 10.5 for record 4.
    syncWait(library.snippets->saveSnippet(librarySnippet(1, std::nullopt, 7.5)));
    syncWait(library.snippets->saveSnippet(librarySnippet(2, std::nullopt, 3)));
    // The first is the library's own and skipped; the others still take their places in the file.
    const std::vector<SnippetRecord> archived{snippetRecord(1, std::nullopt, 1), snippetRecord(3, std::nullopt, 1),
                                              snippetRecord(4, std::nullopt)};
    syncWait(library.importer().restoreSnippets(archived, ConflictPolicy::skipExisting, ConflictPolicy::skipExisting, {}, {}));

    std::map<UUID, std::optional<double>> orders;
    for (const Snippet& snippet : syncWait(library.snippets->snippets()))
        orders[snippet.id.uuid()] = snippet.sortOrder;
    EXPECT_EQ(orders,
              (std::map<UUID, std::optional<double>>{
                  {numberedUUID(1), 7.5}, {numberedUUID(2), 3}, {numberedUUID(3), 9.5}, {numberedUUID(4), 10.5}}));

    // Without an order in the library, the records keep theirs.
    ArchiveLibrary unordered;
    syncWait(unordered.importer().restoreSnippets(archived, ConflictPolicy::skipExisting, ConflictPolicy::skipExisting, {}, {}));
    std::vector<std::optional<double>> kept;
    for (const Snippet& snippet : syncWait(unordered.snippets->snippets()))
        kept.push_back(snippet.sortOrder);
    std::sort(kept.begin(), kept.end());
    // An empty optional compares less than any value, so record 4, which has no order, sorts
    // first. The two equal orders of 1 are both kept.
    EXPECT_EQ(kept, (std::vector<std::optional<double>>{std::nullopt, 1, 1}));
}

TEST(SnippetRestore, ASnippetsOnlyRunKeepsOnlyTheTagsAndManualPinboardsTheLibraryHas)
{
    ArchiveLibrary library;
    // The identifier differs from the archived tag's 8, so only the name can join the two.
    syncWait(library.organization->saveTag(Tag{TagID(numberedUUID(9)), "work", std::nullopt}));
    syncWait(library.organization->savePinboard(
        Pinboard{PinboardID(numberedUUID(10)), "Manual", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual}));
    syncWait(library.organization->savePinboard(
        Pinboard{PinboardID(numberedUUID(11)), "Smart", std::nullopt, std::nullopt, 2, SmartRule::pinned(), PinboardSort::manual}));
    TemporaryDirectory folder;
    // The archived tag "Work" is the library's "work" by name; tag 13 and pinboard 12 are unknown.
    const PackageBuilder package =
        PackageBuilder(folder / "package")
            .manifest()
            .file("pinboards.json",
                  R"({"pinboards":[{"id":"00000000-0000-4000-8000-000000000010","name":"Manual","sortOrder":1},)"
                  R"({"id":"00000000-0000-4000-8000-000000000011","name":"Smart","sortOrder":2,"rule":{"pinned":{}}}],)"
                  R"("tags":[{"id":"00000000-0000-4000-8000-000000000008","name":"Work"}]})")
            .file(
                "snippets.json",
                R"([{"body":"b","id":"00000000-0000-4000-8000-000000000001","modifiedAt":0,"title":"t","useCount":0,)"
                R"("pinboards":["00000000-0000-4000-8000-000000000010","00000000-0000-4000-8000-000000000011","00000000-0000-4000-8000-000000000012"],)"
                R"("tags":["00000000-0000-4000-8000-000000000008","00000000-0000-4000-8000-000000000013"]}])");

    // Of the three pinboards the snippet names, 10 stays, 11 goes because a rule fills it, and 12
    // goes because the library lacks it. Tag 8 turns into the library's 9, and 13 is dropped.
    EXPECT_EQ(library.importPackage(package.path(), ConflictPolicy::skipExisting, std::nullopt, true), (ImportReport{1, 0, 0}));
    const std::vector<Snippet> snippets = syncWait(library.snippets->snippets());
    // Stops the test here if the snippet is missing, since the lines below index the first
    // element.
    ASSERT_EQ(snippets.size(), 1u);
    EXPECT_EQ(snippets[0].pinboards, std::vector<PinboardID>{PinboardID(numberedUUID(10))});
    EXPECT_EQ(snippets[0].tags, std::vector<TagID>{TagID(numberedUUID(9))});
}

TEST(SnippetRestore, NoSnippetsMeansNoCallOfTheStore)
{
    ArchiveLibrary library;
    // The importer is built by hand so that its snippet store can be the counting wrapper; calls
    // on library.snippets itself would go unseen.
    const auto counting = std::make_shared<CountingSnippetStore>(library.snippets);
    const ArchiveImporter importer(library.clips, library.organization, counting, library.profiles, library.importerTime());
    EXPECT_EQ(syncWait(importer.restoreSnippets({}, ConflictPolicy::replace, ConflictPolicy::replace, {}, {})), (ImportReport{}));
    EXPECT_EQ(counting->calls(), 0);
}

} // namespace
} // namespace tavlo::testing
