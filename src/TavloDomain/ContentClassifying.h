// Classification of captured content. The classifier implements it.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/Classification.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloDomain/SharedText.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class ContentClassifying {
public:
    virtual ~ContentClassifying() = default;

    // Kind, facets, sensitivity, secret description and expiry of the content, judged now. `text`
    // is the plain text capture extracted, shared with the clip it becomes; the source application may
    // change the judgement (one-time codes count only from some applications). The snapshot is
    // shared, never copied, so that judging a copy of a large folder holds no second item list;
    // an implementation lets go of it when it answers. Never throws.
    virtual Task<Classification> classify(std::shared_ptr<const PasteboardSnapshot> snapshot, SharedText text,
                                          std::optional<AppIdentity> source) = 0;
};

} // namespace tavlo
