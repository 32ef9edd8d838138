// Where an unfinished first run keeps the step it reached ("welcome", "shortcut", ...), so that the
// next launch resumes there: the key "onboardingStep" of the preference store the shell hands over
// (the user's defaults, or a store in memory for an isolated run, which so always begins anew).
// Copies share the store. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class PreferenceStore;

class OnboardingProgressStore {
public:
    static constexpr const char* key = "onboardingStep";

    explicit OnboardingProgressStore(std::shared_ptr<PreferenceStore> store) : store_(std::move(store)) { }

    // None when nothing is saved, or a value of another kind is.
    std::optional<std::string> savedStepName() const;
    // Saving none removes the key.
    void setSavedStepName(std::optional<std::string> name);

private:
    std::shared_ptr<PreferenceStore> store_;
};

} // namespace tavlo
