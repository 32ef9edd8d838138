// Planning a read from the declared types: what the content switches skip, whether anything
// capturable is left, and which kind a copy would have had.
#include "TavloCapture/CaptureConfiguration.h"
#include "TavloCapture/CaptureTypes.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

using TypeSet = std::set<std::string>;

CaptureConfiguration permissive()
{
    return CaptureConfiguration{.readPolicy = ReadPolicy{100, 1000, {"com.example.never-read"}, Duration::seconds(1)}};
}

TEST(ReadPlanningTest, EachSwitchSkipsItsTypesOnTopOfThePolicy)
{
    const TypeSet declared{
        "public.utf8-plain-text",
        "NSStringPboardType",
        "org.nspasteboard.source",
        "com.apple.is-remote-clipboard",
        "org.chromium.source-url",
        "org.nspasteboard.TransientType",
        "public.html",
        "public.rtf",
        "Apple HTML pasteboard type",
        "public.png",
        "image/webp",
        "NSTIFFPboardType",
        "com.adobe.pdf",
        "NSPDFPboardType",
        "Apple PDF pasteboard type",
        "public.file-url",
        "NSColorPboardType",
        "com.microsoft.Excel.sheet",
        "video/mp4",
    };
    struct Case {
        const char* name;
        std::function<void(CaptureConfiguration&)> change;
        TypeSet skippedBeyondPolicy;
    };
    const std::vector<Case> cases{
        {"every switch permissive", [](CaptureConfiguration&) {}, {}},
        {"images off", [](CaptureConfiguration& c) { c.captureImages = false; }, {"public.png", "image/webp", "NSTIFFPboardType"}},
        {"rich text off",
         [](CaptureConfiguration& c) { c.captureRichText = false; },
         {"public.html", "public.rtf", "Apple HTML pasteboard type"}},
        {"text only",
         [](CaptureConfiguration& c) { c.textOnly = true; },
         {"public.html", "public.rtf", "Apple HTML pasteboard type", "public.png", "image/webp", "NSTIFFPboardType", "com.adobe.pdf",
          "NSPDFPboardType", "Apple PDF pasteboard type", "public.file-url", "NSColorPboardType", "com.microsoft.Excel.sheet",
          "video/mp4"}},
        {"PDFs off",
         [](CaptureConfiguration& c) { c.capturePDFs = false; },
         {"com.adobe.pdf", "NSPDFPboardType", "Apple PDF pasteboard type"}},
        {"text off keeps the source, remote and page markers readable",
         [](CaptureConfiguration& c) { c.captureText = false; },
         {"public.utf8-plain-text", "NSStringPboardType"}},
        {"other formats off keeps legacy alias names",
         [](CaptureConfiguration& c) { c.captureOtherFormats = false; },
         {"com.microsoft.Excel.sheet", "video/mp4"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CaptureConfiguration configuration = permissive();
        testCase.change(configuration);
        TypeSet expected = testCase.skippedBeyondPolicy;
        expected.insert("com.example.never-read");
        EXPECT_EQ(configuration.skipTypes(declared), expected);
    }
}

TEST(ReadPlanningTest, OnlyATypeThatIsNeitherSkippedNorMetadataIsCapturable)
{
    struct Case {
        TypeSet declared;
        TypeSet skipping;
        bool capturable;
    };
    for (const Case& testCase : {Case{{"org.nspasteboard.TransientType", "org.nspasteboard.source"}, {}, false}, Case{{}, {}, false},
                                 Case{{"public.utf8-plain-text"}, {"public.utf8-plain-text"}, false},
                                 Case{{"public.utf8-plain-text", "image/webp"}, {"public.utf8-plain-text"}, true}}) {
        EXPECT_EQ(CaptureTypes::hasCapturableType(testCase.declared, testCase.skipping), testCase.capturable);
    }
}

TEST(ReadPlanningTest, TheExpectedKindFollowsTheFirstMatchingRule)
{
    struct Case {
        TypeSet declared;
        ContentKind kind;
    };
    const std::vector<Case> cases{
        {{"public.file-url", "public.png"}, ContentKind::file},
        {{"NSFilenamesPboardType"}, ContentKind::file},
        {{"com.adobe.pdf", "public.png"}, ContentKind::pdf},
        {{"Apple PDF pasteboard type"}, ContentKind::pdf},
        {{"image/webp", "public.html"}, ContentKind::image},
        {{"NSTIFFPboardType"}, ContentKind::image},
        {{"video/mp4"}, ContentKind::file},
        {{"com.apple.quicktime-movie", "public.html"}, ContentKind::file},
        {{"public.html", "public.utf8-plain-text"}, ContentKind::richText},
        {{"NSRTFPboardType"}, ContentKind::richText},
        {{"NSStringPboardType"}, ContentKind::text},
        {{"com.microsoft.Excel.sheet"}, ContentKind::other},
        {{}, ContentKind::other},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.declared.empty() ? "empty" : *testCase.declared.begin());
        EXPECT_EQ(CaptureTypes::expectedKind(testCase.declared), testCase.kind);
    }
}

} // namespace
} // namespace tavlo
