// The detail of a clip with an RTF or HTML representation: the representation converted once into
// styled text, shown in a padded well that scrolls vertically, at most 640 points wide, laid out in
// the direction of the clip's plain display text; a notice follows when the converter cut the text
// at 20,000 characters. Until a conversion is at hand, and for good when it gives nothing, the
// plain text detail of the clip stands in, so its text is always visible.
//
// Conversions run on the conversion's executor (the shared thread pool) and are kept by the
// formatted text they were made from: an equal formatted text is never converted again, and a
// conversion whose source no longer matches is not shown.
#pragma once

#include "TavloDomain/FormattedText.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/FormattedTextConverter.h"

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tavlo {

class Executor;

// Where and how rich text details convert: the converter on the shared thread pool by default. The
// default is made during static initialisation, so it names the pool without starting it: threads
// started before the application blocks its termination signals would take them.
class RichTextConversion {
public:
    using Converter = std::function<std::optional<FormattedTextConverter::Result>(std::string_view type, std::string_view data)>;

    RichTextConversion();
    RichTextConversion(Executor& executor, Converter converter);

    Executor& executor() const;
    std::optional<FormattedTextConverter::Result> convert(const FormattedText& source) const;

    bool operator==(const RichTextConversion& other) const { return executor_ == other.executor_ && converter_ == other.converter_; }

private:
    Executor* executor_; // none: the shared thread pool
    std::shared_ptr<const Converter> converter_;
};

namespace previews::env {
inline const ui::EnvironmentKey<RichTextConversion> richTextConversion{"richTextConversion", RichTextConversion()};
} // namespace previews::env

struct RichTextDetail {
    static constexpr double maximumTextWidth = 640;

    // A finished conversion of `source`; no result when the reader failed or the type is not one
    // that converts.
    struct Converted {
        FormattedText source;
        std::optional<FormattedTextConverter::Result> result;

        bool operator==(const Converted&) const = default;
    };

    ClipDescriptor descriptor;
    FormattedText formatted;

    ui::View body(ui::Context& context) const;

    bool operator==(const RichTextDetail&) const = default;
};

} // namespace tavlo
