// A classifier that answers from a table the test fills: the classification of a copy's plain
// text, else the default answer (plain text, no facets, not sensitive, no expiry). Every question
// is kept, in order, with the snapshot (its share of it, kept past the answer), text and
// application it was asked about. Answers can be
// held until the test releases them, so a test can act while a capture waits for one.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ContentClassifying.h"
#include "TestSupport/AnswerGate.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeClassifier final : public ContentClassifying {
public:
    struct Question {
        std::shared_ptr<const PasteboardSnapshot> snapshot;
        std::optional<std::string> text;
        std::optional<AppIdentity> source;
    };

    // The answer for copies whose plain text is exactly `text`.
    void answer(std::string text, Classification classification);
    // The answer for every other copy.
    void setDefaultAnswer(Classification classification);
    std::vector<Question> questions() const;
    // Answers from now on wait until release().
    void hold() { gate_.hold(); }
    void release() { gate_.release(); }

    Task<Classification> classify(std::shared_ptr<const PasteboardSnapshot> snapshot, SharedText text,
                                  std::optional<AppIdentity> source) override;

private:
    struct State {
        std::map<std::string, Classification> answers;
        Classification defaultAnswer{ContentKind::text, {}, Sensitivity::none, std::nullopt, std::nullopt};
        std::vector<Question> questions;
    };

    Locked<State> state_;
    AnswerGate gate_;
};

} // namespace tavlo::testing
