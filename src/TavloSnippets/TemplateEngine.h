// The template port: snippet texts parsed into templates, and templates rendered with the user's
// answers, the clipboard history, the time and the locale into the text to paste and the place of
// the insertion point.
//
// The engine holds an optional time zone: when present every render uses it (a fixed zone makes
// output reproducible); when absent each render reads the zone once from its zone source, by
// default the zone the computer's clock shows at that moment. The engine is immutable; any number
// of parses and renders may run at once from any threads. A render runs in its caller's context
// and awaits the caller's clipboard reader there, one fetch at a time.
#pragma once

#include "Platform/Text/ISO8601Writer.h"
#include "TavloDomain/TemplateRendering.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavlo {

class TemplateEngine final : public TemplateRendering {
public:
    // The IANA identifier of the zone a render without a fixed zone writes its dates in.
    using TimeZoneSource = std::function<std::string()>;

    // Included snippets may nest three levels deep; a fourth level fails.
    static constexpr std::int64_t maximumSnippetDepth = 3;
    // The largest index a {clipboard:N} or {clip:N} placeholder may name.
    static constexpr std::int64_t maximumClipboardIndex = 999;
    // What inclusions may add to one parse: bodies included, and bytes of their text. Far beyond
    // any snippet a person writes; a parse past either fails with invalidSnippet.
    static constexpr std::size_t maximumExpandedSnippets = 10'000;
    static constexpr std::size_t maximumExpandedBytes = 1 << 20;

    // Throws TextError for a fixed zone ICU does not know.
    explicit TemplateEngine(std::optional<std::string> timeZone = std::nullopt, TimeZoneSource zoneSource = currentTimeZoneIdentifier);

    // The template of the text; throws TemplateSyntaxError. {snippet:...} fails as unknown.
    Template parse(const std::string& text) const override;
    // The same, including the bodies the resolver gives (it is called only during this call).
    Template parseResolving(const std::string& text, const SnippetResolver& resolver) const override;
    // The template's nodes filled in order: literals as they are; dates from the context's time,
    // moved by their offset and written in their format, the context's locale and the zone;
    // clipboard texts (each index fetched once, in order of first use; nothing counts as empty);
    // inputs and choices from the answers, else their default, else a choice's first option. An
    // answer, even an empty one, always wins, and is never read as template syntax. The cursor
    // offset counts characters before the first cursor placeholder. Fails only with
    // CancellationError, when the task is cancelled before a clipboard fetch.
    Task<RenderedTemplate> render(Template parsed, std::map<std::string, std::string> answers, TemplateContext context) const override;

private:
    std::optional<std::string> timeZone_;
    TimeZoneSource zoneSource_;
};

} // namespace tavlo
