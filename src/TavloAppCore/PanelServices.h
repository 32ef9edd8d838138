// Every port the panel model reaches the rest of the system through, built once by the application
// model and copied into the panel model. Members are shared references to the services; `activity`
// may be null (no activity monitor), the others are always set.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Text/URL.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloSupport/Digest.h"
#include "TavloSearch/QueryParser.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tavlo {

class CaptureControlling;
class ClipSearching;
class ClipStore;
class ContentClassifying;
class FrontmostAppTracking;
class LedgerStore;
class OrganizationStore;
class PastePerforming;
class ProfileStore;
class QueueControlling;
class SearchSessionProtocol;
class SystemActivityMonitoring;
class ThumbnailProviding;
class TimeSource;
class Transforming;

struct PanelServices {
    std::shared_ptr<ClipStore> clips;
    std::shared_ptr<ClipSearching> search;
    std::shared_ptr<SearchSessionProtocol> session;
    QueryParser parser;
    std::shared_ptr<ProfileStore> profiles;
    std::shared_ptr<OrganizationStore> organization;
    std::shared_ptr<PastePerforming> paste;
    std::shared_ptr<QueueControlling> queue;
    std::shared_ptr<Transforming> transforms;
    std::shared_ptr<ThumbnailProviding> thumbnails;
    std::shared_ptr<LedgerStore> ledger;
    std::shared_ptr<CaptureControlling> capture;
    std::shared_ptr<FrontmostAppTracking> frontmost;
    std::shared_ptr<SystemActivityMonitoring> activity;
    std::shared_ptr<const TimeSource> time;
    // Shrinks the thumbnail memory cache; run a while after the panel closed.
    std::function<Task<void>()> trimThumbnailCache;
    Duration trimDelay = Duration::seconds(60);
    // A classifier with the current detection settings, and the content hash of capture, for
    // clips the panel makes itself (merged and split ones). Unset: such clips cannot be stored.
    std::function<std::shared_ptr<ContentClassifying>()> makeClassifier;
    std::function<Digest(const PasteboardSnapshot&)> contentHash;
    // The pages of a PDF document given as its data or as a file, counted off the caller's
    // executor; none when it cannot be opened (an encrypted one is tried with an empty password).
    // Unset: no page counts.
    std::function<Task<std::optional<int>>(std::variant<std::vector<std::uint8_t>, URL>)> pdfPageCount;
};

} // namespace tavlo
