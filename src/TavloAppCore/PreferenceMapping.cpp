#include "TavloAppCore/PreferenceMapping.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/URL.h"
#include "TavloTransforms/LinkCleaningRules.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace tavlo {

namespace {

const std::vector<Detector>& detectorsOf(DetectableType type)
{
    static const std::vector<Detector> link{Detector::link}, color{Detector::color}, email{Detector::email}, phone{Detector::phone},
        address{Detector::address}, date{Detector::date}, code{Detector::code, Detector::shellCommand, Detector::stackTrace},
        structuredData{Detector::structuredData}, filePath{Detector::filePath}, identifier{Detector::identifier}, emoji{Detector::emoji},
        markdown{Detector::markdown};
    switch (type) {
    case DetectableType::links:
        return link;
    case DetectableType::colors:
        return color;
    case DetectableType::emails:
        return email;
    case DetectableType::phones:
        return phone;
    case DetectableType::addresses:
        return address;
    case DetectableType::dates:
        return date;
    case DetectableType::code:
        return code;
    case DetectableType::structuredData:
        return structuredData;
    case DetectableType::paths:
        return filePath;
    case DetectableType::identifiers:
        return identifier;
    case DetectableType::emoji:
        return emoji;
    case DetectableType::markdown:
        return markdown;
    }
    return link;
}

Detector detectorOf(SecretKind kind)
{
    switch (kind) {
    case SecretKind::passwords:
        return Detector::passwords;
    case SecretKind::apiKeys:
        return Detector::apiKeys;
    case SecretKind::privateKeys:
        return Detector::privateKeys;
    case SecretKind::cardNumbers:
        return Detector::cardNumbers;
    case SecretKind::bankAccountNumbers:
        return Detector::bankAccounts;
    case SecretKind::idNumbers:
        return Detector::idNumbers;
    case SecretKind::recoveryPhrases:
        return Detector::recoveryPhrases;
    }
    return Detector::passwords;
}

ReadPolicy readPolicy(const ClipSizeLimit& limit, const std::vector<std::string>& skipped)
{
    ReadPolicy policy;
    const std::int64_t bytes = std::clamp(limit.byteCount().value_or(PreferenceMapping::maximumReadBytes),
                                          PreferenceMapping::minimumReadBytes, PreferenceMapping::maximumReadBytes);
    policy.maxBytesPerRepresentation = bytes;
    policy.maxBytesTotal = bytes;
    policy.skipTypes = std::set<std::string>(skipped.begin(), skipped.end());
    policy.timeout = Duration::seconds(2);
    return policy;
}

} // namespace

Computed<DetectionRules> PreferenceMapping::detectionConfiguration(Preferences& preferences, DetectionRules base)
{
    return Computed<DetectionRules>(
        [base = std::move(base)](const std::set<DetectableType>& enabled, bool hexValuesAsColors, bool hideSecrets,
                                 const std::set<SecretKind>& hidden, const std::vector<std::string>& notSensitivePatterns,
                                 bool detectOneTimeCodes, OneTimeCodeLifetime oneTimeCodeLifetime) {
            DetectionRules rules = base;
            rules.disabledDetectors.clear();
            for (const DetectableType type : allCases<DetectableType>()) {
                if (!enabled.contains(type))
                    rules.disabledDetectors.insert(detectorsOf(type).begin(), detectorsOf(type).end());
            }
            if (hideSecrets) {
                for (const SecretKind kind : allCases<SecretKind>()) {
                    if (!hidden.contains(kind))
                        rules.disabledDetectors.insert(detectorOf(kind));
                }
            } else {
                rules.disabledDetectors.insert(secretDetectors().begin(), secretDetectors().end());
            }
            if (!detectOneTimeCodes)
                rules.disabledDetectors.insert(Detector::oneTimeCode);
            rules.treatHexAsColor = hexValuesAsColors;
            rules.notSensitivePatterns = notSensitivePatterns;
            rules.oneTimeCodeLifetime = duration(oneTimeCodeLifetime);
            return rules;
        },
        preferences.enabledDetections, preferences.hexValuesAsColors, preferences.hideSecrets, preferences.secretKinds,
        preferences.notSensitivePatterns, preferences.detectOneTimeCodes, preferences.oneTimeCodeLifetime);
}

Computed<std::shared_ptr<const CaptureConfiguration>> PreferenceMapping::captureConfiguration(Preferences& preferences)
{
    return Computed<std::shared_ptr<const CaptureConfiguration>>(
        [](const ClipSizeLimit& maxClipSize, const std::vector<std::string>& ignoredPasteboardTypes,
           const std::optional<Duration>& minimumPollInterval, bool captureImages, bool captureFiles, bool captureRichText,
           bool captureText, bool capturePDFs, bool captureOtherFormats, bool captureUniversalClipboard,
           std::int64_t keepConcealedInMemorySeconds, bool hasFinishedOnboarding, const std::vector<std::string>& ignoredContentPatterns,
           const std::vector<std::string>& ignoredWindowTitlePatterns, bool cleanTrackingFromLinks,
           const std::vector<std::string>& linkCleaningExceptions, bool doubleCopyAppends) {
            const PollCadence cadence =
                minimumPollInterval ? PollCadence::withMinimumPollInterval(*minimumPollInterval) : PollCadence::default_;
            const std::int64_t keepSeconds = std::max<std::int64_t>(keepConcealedInMemorySeconds, 0);
            auto configuration = std::make_shared<CaptureConfiguration>(cadence, readPolicy(maxClipSize, ignoredPasteboardTypes),
                                                                        captureImages, captureFiles, captureRichText,
                                                                        Duration::seconds(keepSeconds), hasFinishedOnboarding, false);
            configuration->storeConcealed = true;
            configuration->captureText = captureText;
            configuration->capturePDFs = capturePDFs;
            configuration->captureOtherFormats = captureOtherFormats;
            configuration->captureRemote = captureUniversalClipboard;
            configuration->ignoredContentPatterns = ignoredContentPatterns;
            configuration->ignoredWindowTitlePatterns = ignoredWindowTitlePatterns;
            configuration->ignoredPasteboardTypes = configuration->readPolicy.skipTypes;
            if (cleanTrackingFromLinks)
                configuration->cleanLink = linkCleaner(linkCleaningExceptions);
            configuration->doubleCopyAppends = doubleCopyAppends;
            return std::shared_ptr<const CaptureConfiguration>(std::move(configuration));
        },
        preferences.maxClipSize, preferences.ignoredPasteboardTypes, preferences.minimumPollInterval, preferences.captureImages,
        preferences.captureFiles, preferences.captureRichText, preferences.captureText, preferences.capturePDFs,
        preferences.captureOtherFormats, preferences.captureUniversalClipboard, preferences.keepConcealedInMemorySeconds,
        preferences.hasFinishedOnboarding, preferences.ignoredContentPatterns, preferences.ignoredWindowTitlePatterns,
        preferences.cleanTrackingFromLinks, preferences.linkCleaningExceptions, preferences.doubleCopyAppends);
}

Computed<PastePreferences> PreferenceMapping::pasteConfiguration(Preferences& preferences)
{
    return Computed<PastePreferences>(
        [](const PasteDelay& pasteDelay, bool moveToTopAfterPaste) {
            return PastePreferences{.pasteDelay = pasteDelay.fixedDelay(), .movesToTopAfterPaste = moveToTopAfterPaste};
        },
        preferences.pasteDelay, preferences.moveToTopAfterPaste);
}

RetentionPolicy PreferenceMapping::retentionPolicy(const Preferences& preferences)
{
    RetentionPolicy policy = preferences.retention.get();
    policy.keepTagged = preferences.protectTaggedClips.get();
    return policy;
}

CleanedLink::Cleaner PreferenceMapping::linkCleaner(const std::vector<std::string>& exceptions)
{
    auto cleaner = std::make_shared<const LinkCleaner>(LinkCleaningRules::bundled());
    std::vector<std::string> normalised;
    for (const std::string& exception : exceptions) {
        std::string entry = lowercased(trimmed(exception, isSpaceOrTab));
        if (!entry.empty())
            normalised.push_back(std::move(entry));
    }
    return [cleaner, normalised = std::move(normalised)](const std::string& text) { return cleanLink(text, normalised, *cleaner); };
}

std::string PreferenceMapping::cleanLink(const std::string& text, const std::vector<std::string>& normalisedExceptions,
                                         const LinkCleaner& cleaner)
{
    std::string host;
    if (const auto url = URL::parse(text); url && url->host())
        host = std::string(*url->host());
    std::transform(host.begin(), host.end(), host.begin(), asciiLowercase);
    for (const std::string& exception : normalisedExceptions) {
        if (host == exception
            || (host.size() > exception.size() && host.ends_with(exception) && host[host.size() - exception.size() - 1] == '.'))
            return text;
    }
    return cleaner.clean(text);
}

} // namespace tavlo
