// A classifier that can be replaced while capture runs: capture holds this one for its lifetime,
// and a change of the detection settings swaps the classifier it forwards to. A classification
// already running finishes with the classifier it started on; the next one uses the new one.
// `replace` and `classify` may be called from any threads.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ContentClassifying.h"

#include <memory>

namespace tavlo {

class ReplaceableClassifier final : public ContentClassifying {
public:
    explicit ReplaceableClassifier(std::shared_ptr<ContentClassifying> initial);

    void replace(std::shared_ptr<ContentClassifying> classifier);

    Task<Classification> classify(std::shared_ptr<const PasteboardSnapshot> snapshot, SharedText text,
                                  std::optional<AppIdentity> source) override;

private:
    Locked<std::shared_ptr<ContentClassifying>> current_;
};

} // namespace tavlo
