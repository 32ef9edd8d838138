// The text transforms, chains of them and the paste shapes behind the Transforming port.
//
// An engine is an immutable value: its link cleaner, built from the rules it was made with, an
// optional locale and a time zone. Every operation may run on any thread, several at once. Text
// that arrives as invalid UTF-8 is repaired once (each ill-formed sequence becomes U+FFFD) before
// any transform sees it, so no transform fails on it.
#pragma once

#include "TavloDomain/Transforming.h"
#include "TavloTransforms/LinkCleaner.h"
#include "TavloTransforms/LinkCleaningRules.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class TransformEngine final : public Transforming {
public:
    // No locale, and the zone the computer's clock shows now.
    explicit TransformEngine(const LinkCleaningRules& linkRules);
    // `locale` is an ICU or BCP 47 identifier, `timeZone` an IANA one. Throws TextError for a time
    // zone ICU does not know.
    TransformEngine(const LinkCleaningRules& linkRules, std::optional<std::string> locale, std::string timeZone);

    const LinkCleaner& linkCleaner() const { return linkCleaner_; }
    const std::optional<std::string>& locale() const { return locale_; }
    const std::string& timeZone() const { return timeZone_; }

    std::vector<PasteShape> availableShapes(ContentKind kind, const PasteboardPayload& payload) const override;
    PasteboardPayload renderShape(const PasteboardPayload& payload, PasteShape shape, const ShapeContext& context) const override;
    // Each step is a catalogue identifier, optionally followed by ":" and an argument (everything
    // after the first colon; an empty one counts as none). Throws TransformError: `unknown` with the
    // whole step for a name the catalogue lacks (names are matched exactly), or the first failing
    // transform's own error. Nothing of a failed chain's work is returned.
    std::string applyTransform(const std::vector<TransformID>& transforms, const std::string& text) const override;
    std::vector<TransformDescriptor> transformDescriptors() const override;
    PasteboardPayload merge(const std::vector<PasteboardPayload>& payloads, const MergeOptions& options) const override;
    std::vector<std::string> split(const std::string& text, const SplitRule& rule) const override;

    // The text with its web links unwrapped and cleaned; never fails.
    std::string cleanLinks(std::string_view text) const;

private:
    LinkCleaner linkCleaner_;
    std::optional<std::string> locale_;
    std::string timeZone_;
};

} // namespace tavlo
