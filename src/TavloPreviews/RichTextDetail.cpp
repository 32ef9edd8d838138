/*
 * Shows a clip's formatted text by way of a background conversion whose outcome lives in view
 * state. The body first looks in that state for a conversion of the current text; if there is
 * none, it shows the plain text detail and starts a task. The task converts on the executor and
 * writes the state, from which a later pass through the body draws the styled text.
 */
#include "TavloPreviews/RichTextDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/ClipContentLinks.h"
#include "TavloPreviews/ParagraphDirection.h"
#include "TavloPreviews/TextDetail.h"

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Text/StyledText.h"

#include <cstdint>
#include <string>

namespace tavlo {

namespace {

using ConvertedState = ui::State<std::optional<RichTextDetail::Converted>>;

// Both parameters are taken by value, so the coroutine frame owns them across the suspension; the
// conversion itself runs after the switch to the executor.
Task<std::optional<FormattedTextConverter::Result>> richTextConvertedOn(RichTextConversion conversion, FormattedText source)
{
    co_await conversion.executor().schedule();
    co_return conversion.convert(source);
}

// Stores what the conversion gave even when the view went away or the formatted text changed
// meanwhile: a stale conversion is never shown, since its source no longer matches.
Task<void> convertIfNeeded(ConvertedState converted, RichTextConversion conversion, FormattedText source)
{
    // A stored conversion without a result counts as well, so text that failed to convert is not
    // tried again when the task starts once more.
    if (converted->has_value() && (*converted)->source == source)
        co_return;
    std::optional<FormattedTextConverter::Result> result = co_await richTextConvertedOn(conversion, source);
    converted.set(RichTextDetail::Converted{std::move(source), std::move(result)});
}

// The task's identity, built from the type and a hash of the whole value, so equal formatted texts
// share one id.
std::string richTextIdentity(const FormattedText& formatted)
{
    return formatted.type + ":" + std::to_string(std::hash<FormattedText>{}(formatted));
}

} // namespace

// Converters are compared by pointer, as std::function has no equality of its own: copies of one
// conversion are equal, two built separately are not, even around the same function.
RichTextConversion::RichTextConversion()
    : executor_(nullptr), converter_(std::make_shared<const Converter>(FormattedTextConverter::convert))
{
}

RichTextConversion::RichTextConversion(Executor& executor, Converter converter)
    : executor_(&executor), converter_(std::make_shared<const Converter>(std::move(converter)))
{
}

Executor& RichTextConversion::executor() const
{
    return executor_ != nullptr ? *executor_ : ThreadPool::shared();
}

std::optional<FormattedTextConverter::Result> RichTextConversion::convert(const FormattedText& source) const
{
    const std::string_view data(reinterpret_cast<const char*>(source.data.data()), source.data.size());
    return (*converter_)(source.type, data);
}

ui::View RichTextDetail::body(ui::Context& context) const
{
    const ConvertedState converted = context.state<std::optional<Converted>>(std::nullopt);
    const bool matches = converted->has_value() && (*converted)->source == formatted;
    // Two cases end here: no conversion for this text yet, and one that finished with nothing. In
    // the second the task finds the stored record and returns at once.
    if (!matches || !(*converted)->result) {
        const RichTextConversion& conversion = context.environment(previews::env::richTextConversion);
        return ui::View(TextDetail{descriptor}).task(ui::ViewID(richTextIdentity(formatted)), [converted, conversion, source = formatted] {
            return convertIfNeeded(converted, conversion, source);
        });
    }
    const FormattedTextConverter::Result& result = *(*converted)->result;
    std::vector<ui::View> parts{
        ui::Text(result.text)
            .modifier(tavloFont(TavloFont::body))
            .foregroundStyle(TavloColor::textPrimary().resolve(context))
            .textSelection(true)
            .modifier(ClipContentLinks{})
            .frame(ui::FrameLimits{.maxWidth = maximumTextWidth, .alignment = ui::Alignment::leading})
            .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(descriptor.facts().display)}),
    };
    if (result.isTruncated)
        parts.push_back(TextDetail::truncationNotice(context, result.text.text, descriptor.summary().byteSize));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(parts))
        .modifier(DetailWell{.isPadded = true});
}

} // namespace tavlo
