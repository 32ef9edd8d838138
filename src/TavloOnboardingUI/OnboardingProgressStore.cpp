#include "TavloOnboardingUI/OnboardingProgressStore.h"

#include "TavloSettings/PreferenceStore.h"

namespace tavlo {

std::optional<std::string> OnboardingProgressStore::savedStepName() const
{
    if (!store_)
        return std::nullopt;
    const std::optional<PropertyListValue> value = store_->object(key);
    if (!value || !value->string())
        return std::nullopt;
    return *value->string();
}

void OnboardingProgressStore::setSavedStepName(std::optional<std::string> name)
{
    if (!store_)
        return;
    if (name)
        store_->set(PropertyListValue(std::move(*name)), key);
    else
        store_->removeObject(key);
}

} // namespace tavlo
