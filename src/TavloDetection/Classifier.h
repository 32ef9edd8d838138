// The classifier of copied content: from what capture read (the pasteboard's types, the plain
// text, the source application) it answers one Classification: the content kind, the facets, the
// sensitivity, a description of the secret the copy carries and, for one-time codes, how long the
// clip may live.
//
// The pasteboard's types alone make a copy a file, or, without text, an image, a PDF, rich text
// or a colour; an image or PDF with a short one-line caption keeps its kind. Any other text goes
// through the one-time-code detector, the secret detector and the text analyser, in that order.
// A text that matches one of the user's patterns of text never treated as sensitive skips the
// first two. A copy its source marks as concealed is never less than concealed, whatever the
// patterns say: the source's word is not the detectors' guess.
//
// Dates are read in the time zone and locale the classifier is given (the composition root reads
// them from the environment once; nothing here reads the process's locale), with month-first
// slash dates only for the region "US". The Linux data detector serves the same zone and locale.
//
// A classifier never changes once made and never fails: changing a setting means making a new
// one, and any number of classifications may run at once on any threads. Every recogniser bounds
// its work by its own limit, so a huge text costs what its first limits' worth of bytes does
// (plus its blank ends); ill-formed UTF-8 is repaired once, on entry, in the part that is read.
#pragma once

#include "TavloDetection/DataDetection.h"
#include "TavloDetection/DetectionRules.h"
#include "TavloDetection/SensitiveMatch.h"
#include "TavloDomain/ContentClassifying.h"
#include "TavloSupport/TimeSource.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class Classifier final : public ContentClassifying {
public:
    // With the Linux data detector of the zone and locale. A zone the text layer does not know
    // reads as UTC; a data detector that cannot be made is left out, and then no phone number,
    // address or date is found in running text.
    Classifier(DetectionRules rules, const TimeSource& time, std::string_view timeZoneIdentifier, std::string_view localeIdentifier);
    // With a data detection of the caller's; the locale decides only the reading of slash dates.
    Classifier(DetectionRules rules, const TimeSource& time, std::shared_ptr<const DataDetection> dataDetection,
               std::string_view localeIdentifier);

    // Classifies at the time source's now, without suspending.
    Task<Classification> classify(std::shared_ptr<const PasteboardSnapshot> snapshot, SharedText text,
                                  std::optional<AppIdentity> source) override;

    // The same at a given capture time, which relative and partial dates are read against.
    Classification classify(const PasteboardSnapshot& snapshot, std::optional<std::string_view> text,
                            const std::optional<AppIdentity>& source, Timestamp now) const;

    // The steps that fold secrets into a classification.

    // The description of the best secret among the matches whose detector is on (the highest
    // priority, then the longest in bytes, then the first); none when no match survives. A card
    // number or IBAN is detailed by the last four of its ASCII letters and digits when it has at
    // least eight.
    static std::optional<SecretDescription> secretDescription(const std::vector<SensitiveMatch>& matches, std::string_view text,
                                                              const DetectionRules& rules);
    // The classification with its sensitivity raised to `floor` and cleaned up for it: a sensitive
    // clip shows only its secret as a facet, a concealed or one-time-code clip shows no facets and
    // keeps no secret, and only a sensitive clip keeps one.
    static Classification settled(Classification classification, Sensitivity floor);

private:
    Classification classifyText(std::string_view text, bool meetsRichText, const std::optional<AppIdentity>& source, Timestamp now) const;

    DetectionRules rules_;
    const TimeSource& time_;
    std::shared_ptr<const DataDetection> dataDetection_;
    bool monthFirst_;
};

} // namespace tavlo
