/*
 * Turns a payload into a captured clip and hands it to the store. The payload is first reduced to
 * a snapshot and its plain text, the classifier judges copies of both, and the originals then go
 * into the clip together with its hashes.
 */
#include "TavloAppCore/PanelClipStoring.h"

#include "TavloAppCore/PayloadText.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/ContentClassifying.h"
#include "TavloSupport/TextHash.h"
#include "TavloSupport/TimeSource.h"

#include <stdexcept>

namespace tavlo {

PasteboardPayload textOnlyPayload(const std::string& text)
{
    // The bytes are exactly those of the string, with no terminator added; an empty text still
    // gives one item with one representation, of zero bytes.
    return PasteboardPayload{{PasteboardItemSnapshot{{PasteboardRepresentation{"public.utf8-plain-text", {text.begin(), text.end()}}}}}};
}

Task<void> storePayloadAsClip(PanelServices services, PasteboardPayload payload, std::vector<ClipID> parts, std::optional<AppIdentity> app)
{
    // Checked before any other work, since both are called unconditionally below.
    if (!services.makeClassifier || !services.contentHash)
        throw std::logic_error("The panel was built without a classifier or content hash for new clips.");
    PasteboardSnapshot snapshot = snapshotOfPayload(payload.items);
    std::optional<std::string> text = plainTextPayload(payload.items);
    const std::shared_ptr<ContentClassifying> classifier = services.makeClassifier();
    // The classifier is given copies because the snapshot, text and application are needed again
    // for the clip after the wait.
    auto judged = std::make_shared<const PasteboardSnapshot>(snapshot);
    std::optional<std::string> judgedText = text;
    std::optional<AppIdentity> judgedSource = app;
    Classification classification = co_await classifier->classify(std::move(judged), std::move(judgedText), std::move(judgedSource));
    // `capturedAt` is read once classification has finished, not when the call began. The snapshot
    // and text are copied in rather than moved, because the hash initializers further down still
    // read them. A payload without plain text gets a content hash but no text hash.
    CapturedClip clip{.snapshot = snapshot,
                      .plainText = text,
                      .fileURLs = {},
                      .provenance = Provenance{.app = std::move(app), .capturedAt = services.time->now()},
                      .classification = std::move(classification),
                      .contentHash = services.contentHash(snapshot),
                      .textHash = text ? std::optional(TextHash::digest(*text)) : std::nullopt,
                      .parts = std::move(parts)};
    // A lifted clip counts as saved as much as a new one; the panel learns of either through the
    // store's clip changes.
    const IngestResult stored = co_await services.clips->ingest(std::move(clip));
    (void)stored;
}

} // namespace tavlo
