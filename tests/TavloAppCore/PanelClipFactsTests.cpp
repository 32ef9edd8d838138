/*
 * Checks what the panel model works out from a clip's text, files and representations, and when it
 * refuses to use them. The URL building is tested as a static function without a model, while the
 * other tests store clips, open a panel over them and compare the answer with the requests
 * recorded by the fake shell and paste service. Sensitivity, missing clips and the application
 * lock are the recurring reasons for refusal. Content is set after openOver where plain text is
 * not enough, because openOver gives each clip its preview text as content.
 */
#include "PanelActionTesting.h"

#include "Platform/Text/FileURL.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloDomain/StorageError.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace tavlo::testing {
namespace {

using Code = UserFacingIssue::Code;

ClipSummary textClip(std::uint32_t number, std::string text, ContentKind kind = ContentKind::text,
                     Sensitivity sensitivity = Sensitivity::none)
{
    ClipSummary clip = summary(number, std::move(text));
    clip.kind = kind;
    clip.sensitivity = sensitivity;
    return clip;
}

std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

// openTargetURL needs only the target and the summary, so this runs without a fixture, a store or
// a panel. For calls and messages the digits are kept and the punctuation dropped; a plus survives
// only in front of the number, so "+1 (555) 123-45 67" gives +15551234567 while "Tel: +90 555"
// gives 90555.
TEST(PanelOpenTarget, NumbersAndAddressesBecomeTheURLsTheSystemOpens)
{
    ClipSummary withFacet = textClip(1, "call me");
    // The preview "call me" holds no digits, so a URL for this clip can come only from the facet.
    withFacet.primaryFacet = Facet{FacetKind::phone, "+44 20 7946 0000"};
    const struct {
        const char* name;
        ClipOpenTarget target;
        ClipSummary clip;
        std::optional<std::string> url;
    } cases[] = {
        {"plus, brackets, spaces and dashes", ClipOpenTarget::call, textClip(1, " +1 (555) 123-45 67\n"), "tel:+15551234567"},
        {"the same for a message", ClipOpenTarget::message, textClip(1, "+1 (555) 123-45 67"), "sms:+15551234567"},
        {"a plus after a label is dropped", ClipOpenTarget::call, textClip(1, "Tel: +90 555"), "tel:90555"},
        {"two digits are not a number", ClipOpenTarget::call, textClip(1, "a1b2c"), std::nullopt},
        {"non-ASCII digits do not count", ClipOpenTarget::call, textClip(1, "\u0661\u0662\u0663 \uFF14\uFF15 67"), std::nullopt},
        {"the facet beats the preview text", ClipOpenTarget::call, withFacet, "tel:+442079460000"},
        {"an address on three lines, the middle one blank", ClipOpenTarget::maps, textClip(1, "1 Main St \n \t \r\nSpringfield"),
         "geo:0,0?q=1%20Main%20St%2C%20Springfield"},
        {"non-ASCII letters are escaped", ClipOpenTarget::maps, textClip(1, "Çarşı"), "geo:0,0?q=%C3%87ar%C5%9F%C4%B1"},
        {"only blank lines", ClipOpenTarget::maps, textClip(1, " \n\u2028 \n"), std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const std::optional<URL> url = PanelModel::openTargetURL(item.target, item.clip);
        // The URL is turned into optional text so that a refusal, which is an empty optional, is
        // compared in the same way as an address.
        EXPECT_EQ(url ? std::optional(url->text()) : std::nullopt, item.url);
    }
}

// Sensitive and concealed clips are refused although their text holds a usable number. The refusal
// is the same clipUnavailable that a missing clip gets.
TEST_F(PanelActionTest, OpeningAClipNeverHandsASensitiveOneToAnotherApplication)
{
    openOver({textClip(1, "555 0101", ContentKind::text, Sensitivity::sensitive),
              textClip(2, "555 0102", ContentKind::text, Sensitivity::concealed),
              textClip(3, "555010", ContentKind::text, Sensitivity::oneTimeCode), textClip(4, "no")});
    // Clips 1 and 2 are refused for their sensitivity, clip 4 because "no" has no digits, and clip
    // 9 because it was never stored.
    for (std::uint32_t refused : {1, 2, 4, 9}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(run(model->openClip(ClipOpenTarget::call, clip(refused))), ActionResult::failed({Code::clipUnavailable}));
    }
    EXPECT_TRUE(shell->opened.empty());
    // A one-time code is let through, unlike the other two sensitivities: "555010" becomes
    // sms:555010. As the shell recorded nothing before this call, the list below holds just that
    // URL.
    EXPECT_TRUE(run(model->openClip(ClipOpenTarget::message, clip(3))).isDone());
    EXPECT_EQ(shell->opened, std::vector{*URL::parse("sms:555010")});
}

// A typed path counts only when it is absolute and exists, and a file reference only when it is
// reachable and its clip is not sensitive. Refusals give an empty list and not an error.
TEST_F(PanelActionTest, OpenWithOffersReachableFilesAndExistingAbsolutePaths)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // A file beside the test's working folder: a relative path would find it there, though it is
    // not what the user's typed path meant.
    const std::string relative = "open-with-relative-" + std::to_string(::getpid()) + ".txt";
    {
        // The stream is a temporary, so the file is closed at the end of this statement and is on
        // disk before the panel looks for it.
        std::ofstream(std::filesystem::current_path() / relative) << "x";
    }
    // Clip 1 has a space before the path and a line break after it, which must be trimmed away for
    // the folder to be found.
    openOver({textClip(1, " " + folder.string() + "\n", ContentKind::filePath), textClip(2, "/no/such/path", ContentKind::filePath),
              textClip(3, "doc", ContentKind::file, Sensitivity::sensitive), textClip(4, "doc", ContentKind::file),
              textClip(5, relative, ContentKind::filePath)});
    const FileReference gone{FileURL::fromPath("/gone.txt", false), std::nullopt, std::nullopt, std::nullopt, false, false};
    // This file is marked reachable, so the empty answer for clip 3 comes from the clip's
    // sensitivity and not from the file.
    clips->setContent(clip(3), {}, {FileReference{FileURL::fromPath("/x.txt", false), {}, {}, {}, false, true}});
    clips->setContent(clip(4), {}, {gone});

    EXPECT_EQ(run(model->openWithURLs(clip(1))), std::vector{FileURL::fromPath(folder, true)});
    EXPECT_TRUE(run(model->openWithURLs(clip(2))).empty());
    EXPECT_TRUE(run(model->openWithURLs(clip(3))).empty());
    EXPECT_TRUE(run(model->openWithURLs(clip(4))).empty());
    EXPECT_TRUE(run(model->openWithURLs(clip(5))).empty()) << "a relative path names no file";
    // The file lies in the working folder and not in a temporary one, so it has to be removed
    // here; the process id in its name keeps parallel runs from sharing it.
    std::filesystem::remove(std::filesystem::current_path() / relative);
}

// A cleaned link keeps the address as it was copied in a second representation. Pasting the
// original must hand over that text as plain text alone, without the private type or the cleaned
// address.
TEST_F(PanelActionTest, TheLinkAsCopiedIsPastedAsPlainTextOnly)
{
    const std::string copied = "https://example.org/?utm_source=mail";
    openOver({textClip(1, "https://example.org/", ContentKind::link), textClip(2, "plain")});
    clips->setContent(clip(1),
                      {{"public.utf8-plain-text", bytesOf("https://example.org/")}, {"com.pemtar.tavlo.original-link", bytesOf(copied)}});
    // Clip 2 carries the same private representation but is a text clip, which shows that
    // hasCleanedLink looks at the kind as well as the data.
    clips->setContent(clip(2), {{"com.pemtar.tavlo.original-link", bytesOf(copied)}});
    EXPECT_TRUE(PanelModel::hasCleanedLink(run(clips->detail(clip(1)))));
    EXPECT_FALSE(PanelModel::hasCleanedLink(run(clips->detail(clip(2))))) << "not a link clip";

    // With restoring set to never, the request must say not to bring back the previous clipboard,
    // which is checked on the recorded request.
    preferences->clipboardRestore.set(ClipboardRestorePolicy::never);
    EXPECT_EQ(run(model->pasteOriginalLink(clip(1))), ActionResult::pasted(PasteOutcome::pasted()));
    const PasteRequest request = paste->requests().back();
    EXPECT_EQ(request.payload, (PasteboardPayload{{PasteboardItemSnapshot{{{"public.utf8-plain-text", bytesOf(copied)}}}}}));
    EXPECT_EQ(request.kind, ContentKind::link);
    EXPECT_FALSE(request.restorePreviousClipboard);
    EXPECT_EQ(model->phase.get(), PanelModel::Phase::hidden);

    EXPECT_EQ(run(model->pasteOriginalLink(clip(9))), ActionResult::failed({Code::clipUnavailable}));
    // Locking comes after the successful paste because the same clip 1 is then refused for the
    // lock alone. The request count stays at one, so neither refusal reached the paste service.
    lockApplication();
    EXPECT_EQ(run(model->pasteOriginalLink(clip(1))), ActionResult::failed({Code::authenticationFailed, "locked"}));
    EXPECT_EQ(paste->requests().size(), 1u);
}

// Stored PDF data is tried first, and then the first file that is reachable and has a pdf
// extension in upper or lower case. A sensitive clip gives no count, and neither does an image
// clip that happens to hold a PDF representation.
TEST_F(PanelActionTest, PageCountsComeFromTheStoredPDFOrTheFirstReachablePDFFile)
{
    const auto fileAt = [](const std::string& path, bool reachable) {
        return FileReference{FileURL::fromPath(path, false), std::nullopt, std::nullopt, std::nullopt, false, reachable};
    };
    const struct {
        const char* name;
        ContentKind kind;
        Sensitivity sensitivity;
        bool storedPDF;
        bool storedUnreadable;
        std::vector<FileReference> files;
        std::optional<int> pages;
    } cases[] = {
        {"stored PDF data", ContentKind::pdf, Sensitivity::none, true, false, {}, 3},
        {"a sensitive PDF", ContentKind::pdf, Sensitivity::sensitive, true, false, {}, std::nullopt},
        {"an upper-case extension", ContentKind::file, Sensitivity::none, false, false, {fileAt("/d/A.PDF", true)}, 7},
        {"an extension that only begins with pdf",
         ContentKind::file,
         Sensitivity::none,
         false,
         false,
         {fileAt("/d/a.pdfx", true)},
         std::nullopt},
        {"unreadable data falls back to the file",
         ContentKind::pdf,
         Sensitivity::none,
         true,
         true,
         {fileAt("/d/gone.pdf", false), fileAt("/d/b.pdf", true)},
         7},
        {"an image with a PDF representation", ContentKind::image, Sensitivity::none, true, false, {}, std::nullopt},
        {"only unreachable files", ContentKind::file, Sensitivity::none, false, false, {fileAt("/d/c.pdf", false)}, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The old model is dropped before the store is replaced, and openOver then builds a model
        // over the new store. Without a fresh store, clip 1 and the unreadable setting would carry
        // over from the row before.
        model.reset();
        clips = std::make_shared<FakeClipStore>();
        openOver({textClip(1, "doc", item.kind, item.sensitivity)});
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> representations;
        if (item.storedPDF)
            representations.emplace_back("com.adobe.pdf", bytesOf("%PDF"));
        // This takes the place of the plain text that openOver stored, so a row without a PDF and
        // without files really has nothing to count.
        clips->setContent(clip(1), representations, item.files);
        clips->setRepresentationsUnreadable(item.storedUnreadable);
        PanelServices counting = services();
        // The two answers tell the sources apart: 3 means that the stored bytes were counted and 7
        // that a file was. In the row with unreadable data, gone.pdf is skipped as unreachable and
        // b.pdf gives 7.
        counting.pdfPageCount = [](std::variant<std::vector<std::uint8_t>, URL> document) -> Task<std::optional<int>> {
            co_return std::optional<int>(std::holds_alternative<URL>(document) ? 7 : 3);
        };
        auto counted = PanelModel::make(counting, preferences, {}, std::nullopt, main, clock);
        EXPECT_EQ(run(counted->pdfPageCount(clip(1))), item.pages);
    }
}

// Clip 9 was never stored and drops out without an error, and the other two stay in the order of
// `parts`, 3 before 1, not in the order of the panel.
TEST_F(PanelActionTest, MergedPartsKeepMergeOrderAndSkipDeletedParts)
{
    openOver({summary(1, "one"), summary(2, "two"), summary(3, "three")});
    ClipDetail merged{.summary = summary(10, "merged")};
    merged.parts = {clip(3), clip(9), clip(1)};
    EXPECT_EQ(idsOf(run(model->mergedParts(merged))), (std::vector{clip(3), clip(1)}));
    merged.parts.clear();
    EXPECT_TRUE(run(model->mergedParts(merged)).empty());
}

TEST_F(PanelActionTest, AnExportOfNothingShownOrWhileLockedDoesNothingAndARefusalIsShown)
{
    openOver({summary(1, "one"), summary(2, "two")});
    const auto dataTransfer = DataTransferModel::make(main, main);
    // The deletion is still pending here: the clip is hidden from the panel, and the export has to
    // leave it out.
    perform(ClipAction::simple(ClipAction::Simple::delete_), std::vector{clip(2)});
    // Clears what the deletion showed, so that a status seen below can come only from the export.
    model->status.set(std::nullopt);

    EXPECT_EQ(run(model->exportClips({clip(2)}, "/exports", dataTransfer)), std::nullopt);
    EXPECT_EQ(model->status.get(), std::nullopt) << "every chosen clip is pending deletion";

    // Clip 1 is still there, so this request does reach the transfer model. Its refusal is passed
    // on as the panel's failed status, with the same issue.
    EXPECT_EQ(run(model->exportClips({clip(1), clip(2)}, "/exports", dataTransfer)), std::nullopt);
    ASSERT_TRUE(dataTransfer->issue.get());
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::Failed{*dataTransfer->issue.get()}}));

    model->status.set(std::nullopt);
    // The status is cleared first, so its staying empty shows that a locked export ends without
    // any message.
    lockApplication();
    EXPECT_EQ(run(model->exportClips({clip(1)}, "/exports", dataTransfer)), std::nullopt);
    EXPECT_EQ(model->status.get(), std::nullopt);
}

} // namespace
} // namespace tavlo::testing
