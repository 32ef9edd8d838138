/*
 * Answers from a table of texts behind a mutex and logs the source of each call in the same locked
 * step. Nothing is awaited on the way, so a call cannot be held between question and answer.
 */
#include "DomainFakes/FakeContentClassifier.h"

namespace tavlo::testing {

void FakeContentClassifier::answer(std::string text, Classification classification)
{
    std::lock_guard lock(mutex_);
    answers_.insert_or_assign(std::move(text), std::move(classification));
}

Task<Classification> FakeContentClassifier::classify(std::shared_ptr<const PasteboardSnapshot>, SharedText text,
                                                     std::optional<AppIdentity> source)
{
    // The fallback is prepared first and replaced only by an exact match in the table.
    Classification classification{text ? ContentKind::text : ContentKind::other, {}, Sensitivity::none, std::nullopt, std::nullopt};
    {
        // The block releases the mutex before the coroutine returns.
        std::lock_guard lock(mutex_);
        sources_.push_back(std::move(source));
        if (text) {
            if (const auto answer = answers_.find(*text); answer != answers_.end())
                classification = answer->second;
        }
    }
    co_return classification;
}

std::vector<std::optional<AppIdentity>> FakeContentClassifier::sources() const
{
    std::lock_guard lock(mutex_);
    return sources_;
}

} // namespace tavlo::testing
