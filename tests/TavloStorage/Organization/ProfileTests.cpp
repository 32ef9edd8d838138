// Application profiles are stored whole in their column forms and replaced whole; remembered
// shapes keep one row per kind and application, newest first.
#include "OrganizationLibrary.h"

#include "Platform/Database/DatabaseError.h"
#include "TavloStorage/ProfileRepository.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Saves profiles and remembered shapes through the repository and compares them with the stored
// columns and with what is read back. Where a test needs stored values that the repository's own
// saves would not give, it writes them by SQL and then checks how they are read.
class ProfileTest : public ::testing::Test {
protected:
    // Sets nothing but the bundle identifier. Tests fill in the fields they are about, and also
    // use the result as the expected value of a profile whose fields are all unset.
    static AppProfile plain(std::string bundleID)
    {
        return AppProfile{.bundleID = std::move(bundleID),
                          .captureExcluded = false,
                          .defaultShape = std::nullopt,
                          .chain = std::nullopt,
                          .pasteDelay = std::nullopt,
                          .expiresAfter = std::nullopt,
                          .ignoredContent = {}};
    }

    // The stored columns of the profile, joined by "|", NULL written as "-".
    std::optional<std::string> storedColumns(const std::string& bundleID)
    {
        // The chain is a blob, so it is shown through hex, which gives upper-case digits without
        // hyphens. The excluded flag has no coalesce: if it were NULL, the whole joined text would
        // be NULL and the comparison would fail.
        return library.text(
            "SELECT capture_excluded || '|' || coalesce(default_shape, '-') || '|' || iif(chain_uuid IS NULL, '-', hex(chain_uuid)) || '|' "
            "|| "
            "coalesce(paste_delay_ms, '-') || '|' || coalesce(expires_after_s, '-') || '|' || coalesce(ignored_content, '-') "
            "FROM app_profile WHERE bundle_id = ?",
            bundleID);
    }

    // Declared before the repository, which takes its database and clock on construction.
    testing::OrganizationLibrary library;
    ProfileRepository repository{library.database, library.time};
};

TEST_F(ProfileTest, FieldsAreStoredInTheirColumnForms)
{
    // A fixed identifier, not a random one, because its hex digits are spelled out in the expected
    // columns below.
    const UUID chain = *UUID::parse("0190D0E2-79B0-7CC3-98C4-DC0C0C07398F");
    // The profile read back is kept apart from the one saved because the columns hold whole
    // milliseconds and whole seconds, so finer fractions are lost.
    struct Case {
        AppProfile profile;
        std::string columns;
        AppProfile readBack;
    };
    AppProfile full = plain("app.full");
    full.captureExcluded = true;
    full.defaultShape = PasteShape::codeBlock;
    full.chain = TransformChainID(chain);
    full.pasteDelay = Duration::milliseconds(250);
    full.expiresAfter = Duration::seconds(90);
    // Given in another order than the column shows: the names are stored alphabetically, as
    // "files,images,text".
    full.ignoredContent = {CaptureContentType::text, CaptureContentType::images, CaptureContentType::files};
    AppProfile fractional = plain("app.fractional");
    // 1.5 seconds fit the millisecond column exactly as 1500. The 90.7 seconds below are cut to
    // 90, where rounding would give 91.
    fractional.pasteDelay = Duration::secondsDouble(1.5);
    fractional.expiresAfter = Duration::secondsDouble(90.7);
    fractional.ignoredContent = {CaptureContentType::text, CaptureContentType::images};
    AppProfile tiny = plain("app.tiny");
    // 0.9 milliseconds are cut to 0. That is stored as the number 0 and not as NULL, so it reads
    // back as a delay of zero, which differs from having no delay set.
    tiny.pasteDelay = Duration::secondsDouble(0.0009);
    AppProfile fractionalBack = fractional;
    fractionalBack.expiresAfter = Duration::seconds(90);
    AppProfile tinyBack = tiny;
    tinyBack.pasteDelay = Duration::zero();

    const Case cases[] = {
        {full, "1|codeBlock|0190D0E279B07CC398C4DC0C0C07398F|250|90|files,images,text", full},
        {fractional, "0|-|-|1500|90|images,text", fractionalBack},
        {tiny, "0|-|-|0|-|-", tinyBack},
        {plain("app.plain"), "0|-|-|-|-|-", plain("app.plain")},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.profile.bundleID);
        syncWait(repository.saveProfile(expected.profile));
        EXPECT_EQ(storedColumns(expected.profile.bundleID), expected.columns);
        EXPECT_EQ(syncWait(repository.profile(expected.profile.bundleID)), expected.readBack);
    }
}

TEST_F(ProfileTest, ASaveReplacesTheWholeProfile)
{
    AppProfile profile = plain("com.example.Editor");
    profile.chain = TransformChainID(UUID::random());
    profile.defaultShape = PasteShape::markdown;
    syncWait(repository.saveProfile(profile));
    // The second save leaves chain and shape unset, and both must be gone afterwards; a save that
    // merged would keep the earlier values.
    syncWait(repository.saveProfile(plain("com.example.Editor")));
    EXPECT_EQ(syncWait(repository.profile("com.example.Editor")), plain("com.example.Editor"));
    EXPECT_EQ(syncWait(repository.profile("com.example.editor")), std::nullopt) << "bundle identifiers compare exactly";
}

TEST_F(ProfileTest, UnknownStoredTextsReadAsNothing)
{
    // Saved in reverse, so the listing has to sort by bundle identifier to put a.app first.
    syncWait(repository.saveProfile(plain("b.app")));
    syncWait(repository.saveProfile(plain("a.app")));
    // The shape is a word the reader does not know, and the content list holds empty pieces and an
    // unknown name. Each of these is skipped by itself, so "text" survives from the same list.
    library.write([](Connection& connection) {
        connection.execute("UPDATE app_profile SET default_shape = 'plain', ignored_content = ',text,,videos' WHERE bundle_id = 'b.app'");
    });
    AppProfile expected = plain("b.app");
    expected.ignoredContent = {CaptureContentType::text};
    EXPECT_EQ(syncWait(repository.profiles()), (std::vector<AppProfile>{plain("a.app"), expected}));

    // Two bytes cannot be a UUID, which has sixteen. Unlike an unknown word, this is not read as
    // unset: one such row makes the whole listing throw.
    library.write(
        [](Connection& connection) { connection.execute("UPDATE app_profile SET chain_uuid = x'0102' WHERE bundle_id = 'a.app'"); });
    EXPECT_THROW(syncWait(repository.profiles()), DatabaseError) << "a malformed chain identifier is a damaged row";
}

TEST_F(ProfileTest, RememberedShapesKeepTheLatestChoicePerKindAndApplication)
{
    syncWait(repository.rememberShape(PasteShape::markdown, ContentKind::link, "com.example.Notes"));
    library.time.advance(Duration::seconds(1));
    // Same kind and application as the first choice, one second later, so it must replace that row
    // and its time.
    syncWait(repository.rememberShape(PasteShape::plainText, ContentKind::link, "com.example.Notes"));
    library.time.advance(Duration::seconds(1));
    syncWait(repository.rememberShape(PasteShape::html, ContentKind::text, "com.example.Mail"));
    // One row has an unknown kind, the other an unknown shape. Their times lie far ahead of the
    // test clock, so they would head the newest-first list if they were not left out.
    library.write([](Connection& connection) {
        connection.execute("INSERT INTO shape_memory (kind, bundle_id, shape, modified_at) VALUES ('video', 'x', 'original', 9e15), "
                           "('text', 'y', 'sideways', 9e15)");
    });

    EXPECT_EQ(syncWait(repository.rememberedShape(ContentKind::link, "com.example.Notes")), PasteShape::plainText);
    EXPECT_EQ(syncWait(repository.rememberedShape(ContentKind::text, "y")), std::nullopt);
    // The clock has not moved since the last choice was remembered, so that one carries this time
    // and the link choice is one second older.
    Timestamp now = library.time.now();
    EXPECT_EQ(syncWait(repository.rememberedShapes()),
              (std::vector<RememberedShape>{
                  {.kind = ContentKind::text, .bundleID = "com.example.Mail", .shape = PasteShape::html, .rememberedAt = now},
                  {.kind = ContentKind::link,
                   .bundleID = "com.example.Notes",
                   .shape = PasteShape::plainText,
                   .rememberedAt = now.advanced(Duration::seconds(-1))},
              }));

    syncWait(repository.forgetShape(ContentKind::link, "com.example.Notes"));
    // Repeated on purpose: forgetting a shape that is no longer remembered does not throw.
    syncWait(repository.forgetShape(ContentKind::link, "com.example.Notes"));
    EXPECT_EQ(syncWait(repository.rememberedShape(ContentKind::link, "com.example.Notes")), std::nullopt);
    syncWait(repository.forgetAllShapes());
    // Counts the table itself, so the two unreadable rows, which the listing skips, must be gone
    // as well.
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM shape_memory"), 0);
}

} // namespace
} // namespace tavlo
