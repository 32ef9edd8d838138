// The step that offers to bring in the history of another clipboard manager found under the
// user's home: what was found (how many clips, how many pinned, once the preview is read), whether
// the imported clips keep their dates and are collected on a pinboard of their own, and what the
// import does. The bottom bar starts it; once started, both choices stay as they were and cannot
// be changed.
#pragma once

#include "TavloAppCore/DataTransferModel.h"

#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class OnboardingFlow;
struct OnboardingCopy;

struct ImportStep {
    std::shared_ptr<OnboardingFlow> flow;

    static std::string foundText(const DataTransferModel::DetectedSource& source,
                                 const std::optional<DataTransferModel::SourcePreview>& preview, const OnboardingCopy& copy);

    ui::View body(ui::Context& context) const;
    bool operator==(const ImportStep&) const = default;
};

} // namespace tavlo
