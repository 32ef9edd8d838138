// Everything the views need to render without any service, as one plain value: a clip history,
// pinboards and their memberships, tags, snippets, ledger entries, the paste queue, permission and
// capture states, the one-time code, the paste target and a paste's outcome, the selection and a
// few flags. `of` builds the sample data of each preview scenario; the design-time model factories
// turn it into models. The running application never builds any.
//
// Pure: building reads only the current time (once per builder; every sample time is relative to
// it) and keeps nothing. Sample identifiers are the UUIDs "00000000-0000-7000-8000-%012d" of fixed
// sample numbers, so the same number always names the same record. Sample application identifiers
// are the design's own data and stay as written.
#pragma once

#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PreviewScenario.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/CaptureState.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/FilterCounts.h"
#include "TavloDomain/LedgerEntry.h"
#include "TavloDomain/PasteOutcome.h"
#include "TavloDomain/PermissionStatus.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/QueueState.h"
#include "TavloDomain/RememberedShape.h"
#include "TavloDomain/SkippedCopy.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/Tag.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo {

struct PreviewData {
    std::vector<ClipSummary> clips; // newest first
    // The clips of each pinboard, in the pinboard's order; pinboards in list order.
    std::vector<std::pair<PinboardID, std::vector<ClipID>>> membership;
    std::vector<Pinboard> pinboards;
    std::vector<Tag> tags;
    std::vector<Snippet> snippets;
    std::vector<LedgerEntry> ledger;
    QueueState queue;
    PermissionStatus permissions;
    CaptureState capture;
    std::optional<ClipSummary> oneTimeCode;
    std::optional<AppIdentity> pasteTarget;
    PasteOutcome pasteOutcome;
    std::vector<ClipID> selection; // in the order selected
    bool copyOnly;
    bool peekActive;
    std::optional<OnboardingModel::Step> onboardingStep; // none: onboarding is finished
    std::optional<SkippedCopy> ghost;
    std::optional<FilterCounts> filterCounts;
    bool isLimitedToRecent;
    bool lowDisk;
    bool appLocked;
    std::vector<RememberedShape> rememberedShapes;
    std::optional<DataTransferModel::ImportSummary> importReport;

    static PreviewData of(PreviewScenario scenario);
    static PreviewData empty();
    static PreviewData typical();
    static PreviewData longTurkishStrings();
    static PreviewData edgeStates();

    // The identifier of a sample number.
    static UUID sampleID(std::int64_t number);
    static Timestamp ago(std::int64_t seconds, Timestamp now);

    // What the detail view shows of a clip of the data (or of its one-time code); none for another id.
    std::optional<ClipDetail> detail(const ClipID& clip) const;
};

} // namespace tavlo
