/*
 * Checks how MaccyCursor turns one item row and its content into an ImportedClip, with no database
 * involved. The tests pass importedClip a hand-built row, a list of representations and a fixed
 * time, varying either the row or the content while the other stays minimal, so a difference can
 * be traced to one of them. Expected dates, counts, kinds, texts, URLs and items stand in tables
 * that a loop runs through. The last test calls pasteboardItems and contentHash directly, because
 * the clip's own hash is only compared with what contentHash returns.
 */
#include "ForeignDatabase.h"

#include "TavloArchive/MaccyCursor.h"
#include "TavloSupport/TextHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavlo::testing {
namespace {

// Passed as the time of import; a clip that shows it had no usable date in its row.
constexpr Timestamp now(1'750'000'000'000);
// The date columns count seconds from 2001-01-01 UTC; this is that moment in milliseconds since
// 1970. A column value of 1 becomes 978'307'201'000.
constexpr std::int64_t referenceDateMilliseconds = 978'307'200'000;

// The bytes are taken by length, so NULs inside them survive. A bare literal would end at its
// first NUL, which is why the URL cases below pass a std::string with an explicit length.
PasteboardRepresentation representation(std::string type, std::string_view bytes)
{
    return PasteboardRepresentation{std::move(type), std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

std::vector<PasteboardRepresentation> plain(std::string_view text)
{
    return {representation("public.utf8-plain-text", text)};
}

std::vector<std::string> typesOf(const PasteboardItemSnapshot& item)
{
    std::vector<std::string> types;
    for (const PasteboardRepresentation& representation : item.representations)
        types.push_back(representation.type);
    return types;
}

TEST(MaccyConversion, ReadsTheItemRowLeniently)
{
    struct Case {
        const char* name;
        SQLiteReader::Row row;
        // Numeric text is read as a number, a real loses its fraction (3.6 gives 3), and whatever
        // is below 1, absent or not a number gives 1.
        std::int64_t copyCount;
        // A non-empty text or an integer pins the item, even the integer 0. Empty text, null, a
        // real and bytes that are not UTF-8 do not.
        bool pinned;
        // A date that is absent, NaN, infinite or out of range is replaced by the other one, and
        // by now when neither is usable. For example, -1e17 seconds would be -1e20 milliseconds,
        // more than 64 bits hold.
        Timestamp first;
        // Kept as stored even when it lies before first: the dates 2 and 1 stay late and early and
        // are not swapped.
        Timestamp last;
    };
    const Timestamp early(referenceDateMilliseconds + 1'000);
    const Timestamp late(referenceDateMilliseconds + 2'000);
    const Case cases[] = {
        {"no optional columns", {{"Z_PK", integerValue(1)}}, 1, false, now, now},
        {"copies as the text 7", {{"ZNUMBEROFCOPIES", textValue("7")}}, 7, false, now, now},
        {"copies as the real 3.6", {{"ZNUMBEROFCOPIES", realValue(3.6)}}, 3, false, now, now},
        {"copies 1, 0 and below", {{"ZNUMBEROFCOPIES", integerValue(-4)}}, 1, false, now, now},
        {"copies as words", {{"ZNUMBEROFCOPIES", textValue("seven")}}, 1, false, now, now},
        {"pin as a letter", {{"ZPIN", textValue("b")}}, 1, true, now, now},
        {"pin as the integer 0", {{"ZPIN", integerValue(0)}}, 1, true, now, now},
        {"pin as the empty text", {{"ZPIN", textValue("")}}, 1, false, now, now},
        {"pin as null", {{"ZPIN", nullValue()}}, 1, false, now, now},
        {"pin as a real", {{"ZPIN", realValue(1)}}, 1, false, now, now},
        {"pin as a blob not UTF-8", {{"ZPIN", blobValue("\xFF")}}, 1, false, now, now},
        {"date 0",
         {{"ZFIRSTCOPIEDAT", realValue(0)}},
         1,
         false,
         Timestamp(referenceDateMilliseconds),
         Timestamp(referenceDateMilliseconds)},
        {"date as the text 0.5",
         {{"ZLASTCOPIEDAT", textValue("0.5")}},
         1,
         false,
         Timestamp(referenceDateMilliseconds + 500),
         Timestamp(referenceDateMilliseconds + 500)},
        {"both dates", {{"ZFIRSTCOPIEDAT", realValue(1)}, {"ZLASTCOPIEDAT", realValue(2)}}, 1, false, early, late},
        {"last before first", {{"ZFIRSTCOPIEDAT", realValue(2)}, {"ZLASTCOPIEDAT", realValue(1)}}, 1, false, late, early},
        {"NaN date", {{"ZFIRSTCOPIEDAT", textValue("nan")}, {"ZLASTCOPIEDAT", realValue(1)}}, 1, false, early, early},
        {"infinite date", {{"ZFIRSTCOPIEDAT", realValue(std::numeric_limits<double>::infinity())}}, 1, false, now, now},
        {"date out of range", {{"ZFIRSTCOPIEDAT", realValue(1e300)}, {"ZLASTCOPIEDAT", textValue("-1e17")}}, 1, false, now, now},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ImportedClip clip = MaccyCursor::importedClip(test.row, plain("x"), now);
        EXPECT_EQ(clip.copyCount, test.copyCount);
        EXPECT_EQ(clip.isPinned, test.pinned);
        EXPECT_EQ(clip.firstCopiedAt, test.first);
        EXPECT_EQ(clip.lastCopiedAt, test.last);
        // The capture time follows the first copy, also where the last copy is dated earlier.
        EXPECT_EQ(clip.clip.provenance.capturedAt, test.first);
    }
}

TEST(MaccyConversion, TakesTheApplicationOnlyWhenNamed)
{
    const ImportedClip named = MaccyCursor::importedClip({{"ZAPPLICATION", textValue("com.example.notes")}}, plain("x"), now);
    // The row holds only an identifier, so it serves as the name too.
    EXPECT_EQ(named.clip.provenance.app, (AppIdentity{"com.example.notes", "com.example.notes"}));
    EXPECT_FALSE(MaccyCursor::importedClip({{"ZAPPLICATION", textValue("")}}, plain("x"), now).clip.provenance.app);
    EXPECT_FALSE(MaccyCursor::importedClip({{"ZAPPLICATION", nullValue()}}, plain("x"), now).clip.provenance.app);
}

TEST(MaccyConversion, FindsTextFilesKindAndItemsInTheContent)
{
    struct Case {
        const char* name;
        std::vector<PasteboardRepresentation> content;
        // A file URL decides the kind even beside text or an image. Text together with an image is
        // richText, as is HTML alone; an image or a PDF has its own kind only without text.
        ContentKind kind;
        // Taken from the first text type in the order read, so "older" wins over "newer". HTML
        // alone gives no text.
        std::optional<std::string> text;
        // Surrounding space, LF and NUL are stripped before parsing. Content that does not parse
        // adds no URL, though it still gets an item, and schemes other than file are kept.
        std::vector<std::string> urls;
        // Each file URL after the first opens an item of its own, so four of them give four items.
        // Another type that repeats is dropped, leaving its first value.
        std::vector<std::vector<std::string>> items;
    };
    const std::string png = "\x89PNG";
    const Case cases[] = {
        {"the first text type wins",
         {representation("public.plain-text", "older"), representation("public.utf8-plain-text", "newer")},
         ContentKind::text,
         "older",
         {},
         {{"public.plain-text", "public.utf8-plain-text"}}},
        {"text with an image",
         {representation("NSStringPboardType", "caption"), representation("public.png", png)},
         ContentKind::richText,
         "caption",
         {},
         {{"NSStringPboardType", "public.png"}}},
        {"an image alone", {representation("public.png", png)}, ContentKind::image, std::nullopt, {}, {{"public.png"}}},
        {"a PDF alone", {representation("com.adobe.pdf", "%PDF")}, ContentKind::pdf, std::nullopt, {}, {{"com.adobe.pdf"}}},
        {"HTML without text", {representation("public.html", "<i>x</i>")}, ContentKind::richText, std::nullopt, {}, {{"public.html"}}},
        {"unknown bytes", {representation("com.example.custom", "?")}, ContentKind::other, std::nullopt, {}, {{"com.example.custom"}}},
        {"a file URL with an image",
         {representation("public.file-url", "file:///home/user/a.png"), representation("public.png", png)},
         ContentKind::file,
         std::nullopt,
         {"file:///home/user/a.png"},
         {{"public.file-url", "public.png"}}},
        {"three file URLs ending in LF and NUL; an unparsable one and another scheme",
         {representation("public.file-url", std::string("file:///a\n\0", 11)), representation("public.utf8-plain-text", "a"),
          representation("public.file-url", std::string(" file:///b\n\0", 12)), representation("public.file-url", "not a url"),
          representation("public.file-url", "https://example.com/c")},
         ContentKind::file,
         "a",
         {"file:///a", "file:///b", "https://example.com/c"},
         {{"public.file-url", "public.utf8-plain-text"}, {"public.file-url"}, {"public.file-url"}, {"public.file-url"}}},
        {"a repeated type other than a file URL",
         {representation("public.utf8-plain-text", "first"), representation("public.utf8-plain-text", "second")},
         ContentKind::text,
         "first",
         {},
         {{"public.utf8-plain-text"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ImportedClip imported = MaccyCursor::importedClip({}, test.content, now);
        const CapturedClip& clip = imported.clip;
        EXPECT_EQ(clip.classification.kind, test.kind);
        EXPECT_EQ(clip.plainText.view(), test.text);
        // The type is spelled out because a Digest and std::nullopt have no common type for the
        // conditional. A clip without text must have no hash, not the hash of an empty text.
        EXPECT_EQ(clip.textHash, test.text ? std::optional<Digest>(TextHash::digest(*test.text)) : std::nullopt);
        std::vector<std::string> urls;
        for (const URL& url : clip.fileURLs.toVector())
            urls.push_back(url.text());
        EXPECT_EQ(urls, test.urls);
        std::vector<std::vector<std::string>> items;
        for (const PasteboardItemSnapshot& item : clip.snapshot.items)
            items.push_back(typesOf(item));
        EXPECT_EQ(items, test.items);
        // The hash covers the grouped items, so a repeated representation that was dropped has no
        // part in it.
        EXPECT_EQ(clip.contentHash, MaccyCursor::contentHash(clip.snapshot.items));
        EXPECT_EQ(clip.snapshot.changeCount, 0);
        EXPECT_EQ(clip.classification.sensitivity, Sensitivity::none);
        EXPECT_TRUE(clip.classification.facets.empty());
    }
}

TEST(MaccyConversion, DeclaresEachTypeOnceInCodePointOrder)
{
    const ImportedClip imported =
        MaccyCursor::importedClip({},
                                  {representation("public.utf8-plain-text", "t"), representation("public.file-url", "file:///a"),
                                   representation("public.file-url", "file:///b"), representation("Apple HTML pasteboard type", "<p>"),
                                   representation("public.utf8-plain-text", "again")},
                                  now);
    // Five representations give three types. Capital A sorts before p by code point, so the type
    // read fourth comes first.
    EXPECT_EQ(imported.clip.snapshot.declaredTypes,
              (std::vector<std::string>{"Apple HTML pasteboard type", "public.file-url", "public.utf8-plain-text"}));
}

TEST(MaccyConversion, HashesContentByIndexTypeAndDigest)
{
    const auto items = MaccyCursor::pasteboardItems(plain("abc"));
    // The hashed input is 57 bytes: 1 for the index, 1 NUL, 22 for the type, 1 NUL and 32 for the
    // digest. The literal pins this layout; the comparisons below would still pass if it changed
    // for both sides alike.
    EXPECT_EQ(MaccyCursor::contentHash(items).hexString(), "791d2d53fcbe015889cfd6037b370aaa813e5f75da71ad2cd1abb06429833791")
        << "sha256 of \"0\", NUL, the type, NUL and the 32-byte sha256 of abc";

    // The order read does not matter; which item a representation is in does.
    const auto forward = MaccyCursor::pasteboardItems({representation("public.html", "<b>"), representation("public.rtf", "{")});
    const auto backward = MaccyCursor::pasteboardItems({representation("public.rtf", "{"), representation("public.html", "<b>")});
    EXPECT_EQ(MaccyCursor::contentHash(forward), MaccyCursor::contentHash(backward));
    // Built by hand, because pasteboardItems would put these two different types into one item.
    const std::vector<PasteboardItemSnapshot> split{PasteboardItemSnapshot{{representation("public.html", "<b>")}},
                                                    PasteboardItemSnapshot{{representation("public.rtf", "{")}}};
    // In forward both representations have index 0; in split the second has index 1, and that
    // alone changes the hash.
    EXPECT_NE(MaccyCursor::contentHash(split), MaccyCursor::contentHash(forward));
}

} // namespace
} // namespace tavlo::testing
