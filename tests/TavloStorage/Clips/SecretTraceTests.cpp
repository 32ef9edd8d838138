// No trace of secret text in the library's files: checked by reading every byte of the database,
// its write-ahead log and the blob files after the library has closed.
#include "ClipTesting.h"

namespace tavlo::testing {
namespace {

class SecretTraceTest : public ClipRepositoryTest {
protected:
    // Closes the library for good (the repository holds it open), so its files rest on disk.
    void closeLibrary()
    {
        repository.reset();
        library.close();
    }

    // The marker as stored text and as the search index would have tokenized it.
    const std::vector<std::string> markerForms{"Zq7MarkerXv9", "zq7markerxv9"};
};

TEST_F(SecretTraceTest, SensitiveClipsLeaveNoPlainTraceInTheLibraryFiles)
{
    CapturedClip small = textCopy("api key Zq7MarkerXv9 for staging", ContentKind::text, Sensitivity::sensitive);
    small.classification.facets = {{FacetKind::hash, "Zq7MarkerXv9"}, {FacetKind::secret, "API key"}};
    ingest(small);
    const std::string largeText = "begin " + std::string(40'000, '.') + " Zq7MarkerXv9 end";
    ingest(textCopy(largeText, ContentKind::text, Sensitivity::concealed));
    const ClipID copiedAgain = ingest(textCopy("api key Zq7MarkerXv9 for staging")).summary.id;
    syncWait(repository->recordUse(copiedAgain, UseEvent{UseEvent::Copied{std::nullopt}}));
    // A plain rich copy of the concealed large text: its formats join that clip sealed, and the
    // large ones, whose files are written before the write when it stores them, never reach a
    // file in the clear.
    CapturedClip rich = itemsCopy(
        {PasteboardItemSnapshot{{{"public.html", bytes("<p>" + largeText + "</p>")}, {std::string(plainTextType), bytes(largeText)}}}},
        ContentKind::richText);
    rich.textHash = TextHash::digest(largeText);
    ingest(rich);

    closeLibrary();
    EXPECT_EQ(filesHolding(library.paths.applicationSupport, markerForms), std::vector<std::string>{});
}

TEST_F(SecretTraceTest, DeletedClipsAreScrubbedFromTheLibraryFiles)
{
    const ClipID small = ingest(textCopy("note with Zq7MarkerXv9 inside")).summary.id;
    const ClipID large = ingest(textCopy("begin " + std::string(40'000, '.') + " Zq7MarkerXv9 end")).summary.id;
    apply(ClipMutation::Rename{"Title Zq7MarkerXv9"}, small);
    ingest(textCopy("something else entirely"));
    ASSERT_FALSE(filesHolding(library.paths.applicationSupport, markerForms).empty()) << "the check can see the marker";

    syncWait(repository->delete_({small, large}));
    library.advance(DeletedTraceScrubber::defaultDelay);
    closeLibrary();
    EXPECT_EQ(filesHolding(library.paths.applicationSupport, markerForms), std::vector<std::string>{});
}

} // namespace
} // namespace tavlo::testing
