/*
 * Forwards each classification to the classifier held under a lock at the moment the call's body
 * starts. The pointer must not be null, since it is used without a test.
 */
#include "TavloDetection/ReplaceableClassifier.h"

#include <cassert>

namespace tavlo {

ReplaceableClassifier::ReplaceableClassifier(std::shared_ptr<ContentClassifying> initial) : current_(std::move(initial))
{
    assert(current_.copy());
}

void ReplaceableClassifier::replace(std::shared_ptr<ContentClassifying> classifier)
{
    assert(classifier);
    // Only this object's reference to the previous classifier is dropped; a running classification
    // still holds its own.
    current_.withLock([&](std::shared_ptr<ContentClassifying>& current) { current = std::move(classifier); });
}

Task<Classification> ReplaceableClassifier::classify(std::shared_ptr<const PasteboardSnapshot> snapshot, SharedText text,
                                                     std::optional<AppIdentity> source)
{
    // The copy keeps the classifier alive across the suspension, whatever `replace` does meanwhile.
    const std::shared_ptr<ContentClassifying> classifier = current_.copy();
    Classification classification = co_await classifier->classify(std::move(snapshot), std::move(text), std::move(source));
    co_return classification;
}

} // namespace tavlo
