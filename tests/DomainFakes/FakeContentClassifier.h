// A classifier that answers from a table of plain texts, and for any other content with its plain
// kind (text when it has a text, else other) and no sensitivity. Records the source application of
// every call. Safe to call from any thread.
#pragma once

#include "TavloDomain/ContentClassifying.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeContentClassifier final : public ContentClassifying {
public:
    // The classification of content whose plain text is `text`.
    void answer(std::string text, Classification classification);

    Task<Classification> classify(std::shared_ptr<const PasteboardSnapshot> snapshot, SharedText text,
                                  std::optional<AppIdentity> source) override;

    std::vector<std::optional<AppIdentity>> sources() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Classification> answers_;
    std::vector<std::optional<AppIdentity>> sources_;
};

} // namespace tavlo::testing
