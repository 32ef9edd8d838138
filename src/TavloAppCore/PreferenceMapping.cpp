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

ReadPolicy readPolicy(const Preferences& preferences)
{
    const ClipSizeLimit limit = preferences.maxClipSize.get();
    const std::vector<std::string> skipped = preferences.ignoredPasteboardTypes.get();
    ReadPolicy policy;
    const std::int64_t bytes = std::clamp(limit.byteCount().value_or(PreferenceMapping::maximumReadBytes),
                                          PreferenceMapping::minimumReadBytes, PreferenceMapping::maximumReadBytes);
    policy.maxBytesPerRepresentation = bytes;
    policy.maxBytesTotal = bytes;
    policy.skipTypes = std::set<std::string>(skipped.begin(), skipped.end());
    policy.timeout = Duration::seconds(2);
    return policy;
}

template <typename Value, typename Storage>
void observeInto(std::vector<Subscription>& subscriptions, Setting<Value, Storage>& setting,
                 const std::shared_ptr<std::function<void()>>& changed)
{
    subscriptions.push_back(setting.observe([changed](const Value&) { (*changed)(); }));
}

} // namespace

DetectionRules PreferenceMapping::detectionConfiguration(const Preferences& preferences, const DetectionRules& base)
{
    DetectionRules rules = base;
    rules.disabledDetectors.clear();
    const std::set<DetectableType> enabled = preferences.enabledDetections.get();
    for (const DetectableType type : allCases<DetectableType>()) {
        if (!enabled.contains(type))
            rules.disabledDetectors.insert(detectorsOf(type).begin(), detectorsOf(type).end());
    }
    if (preferences.hideSecrets.get()) {
        const std::set<SecretKind> hidden = preferences.secretKinds.get();
        for (const SecretKind kind : allCases<SecretKind>()) {
            if (!hidden.contains(kind))
                rules.disabledDetectors.insert(detectorOf(kind));
        }
    } else {
        rules.disabledDetectors.insert(secretDetectors().begin(), secretDetectors().end());
    }
    if (!preferences.detectOneTimeCodes.get())
        rules.disabledDetectors.insert(Detector::oneTimeCode);
    rules.treatHexAsColor = preferences.hexValuesAsColors.get();
    rules.notSensitivePatterns = preferences.notSensitivePatterns.get();
    rules.oneTimeCodeLifetime = duration(preferences.oneTimeCodeLifetime.get());
    return rules;
}

CaptureConfiguration PreferenceMapping::captureConfiguration(const Preferences& preferences)
{
    const auto minimumPoll = preferences.minimumPollInterval.get();
    const PollCadence cadence = minimumPoll ? PollCadence::withMinimumPollInterval(*minimumPoll) : PollCadence::default_;
    const std::int64_t keepSeconds = std::max<std::int64_t>(preferences.keepConcealedInMemorySeconds.get(), 0);
    CaptureConfiguration configuration(cadence, readPolicy(preferences), preferences.captureImages.get(), preferences.captureFiles.get(),
                                       preferences.captureRichText.get(), Duration::seconds(keepSeconds),
                                       preferences.hasFinishedOnboarding.get(), false);
    configuration.storeConcealed = true;
    configuration.captureText = preferences.captureText.get();
    configuration.capturePDFs = preferences.capturePDFs.get();
    configuration.captureOtherFormats = preferences.captureOtherFormats.get();
    configuration.captureRemote = preferences.captureUniversalClipboard.get();
    configuration.ignoredContentPatterns = preferences.ignoredContentPatterns.get();
    configuration.ignoredWindowTitlePatterns = preferences.ignoredWindowTitlePatterns.get();
    configuration.ignoredPasteboardTypes = configuration.readPolicy.skipTypes;
    if (preferences.cleanTrackingFromLinks.get())
        configuration.cleanLink = linkCleaner(preferences.linkCleaningExceptions.get());
    configuration.doubleCopyAppends = preferences.doubleCopyAppends.get();
    return configuration;
}

std::vector<Subscription> PreferenceMapping::observeCaptureInputs(Preferences& preferences, std::function<void()> changed)
{
    const auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    std::vector<Subscription> subscriptions;
    observeInto(subscriptions, preferences.maxClipSize, shared);
    observeInto(subscriptions, preferences.ignoredPasteboardTypes, shared);
    observeInto(subscriptions, preferences.minimumPollInterval, shared);
    observeInto(subscriptions, preferences.captureImages, shared);
    observeInto(subscriptions, preferences.captureFiles, shared);
    observeInto(subscriptions, preferences.captureRichText, shared);
    observeInto(subscriptions, preferences.captureText, shared);
    observeInto(subscriptions, preferences.capturePDFs, shared);
    observeInto(subscriptions, preferences.captureOtherFormats, shared);
    observeInto(subscriptions, preferences.captureUniversalClipboard, shared);
    observeInto(subscriptions, preferences.keepConcealedInMemorySeconds, shared);
    observeInto(subscriptions, preferences.hasFinishedOnboarding, shared);
    observeInto(subscriptions, preferences.ignoredContentPatterns, shared);
    observeInto(subscriptions, preferences.ignoredWindowTitlePatterns, shared);
    observeInto(subscriptions, preferences.cleanTrackingFromLinks, shared);
    observeInto(subscriptions, preferences.linkCleaningExceptions, shared);
    observeInto(subscriptions, preferences.doubleCopyAppends, shared);
    return subscriptions;
}

std::vector<Subscription> PreferenceMapping::observePasteInputs(Preferences& preferences, std::function<void()> changed)
{
    const auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    std::vector<Subscription> subscriptions;
    observeInto(subscriptions, preferences.pasteDelay, shared);
    observeInto(subscriptions, preferences.moveToTopAfterPaste, shared);
    return subscriptions;
}

std::vector<Subscription> PreferenceMapping::observeDetectionInputs(Preferences& preferences, std::function<void()> changed)
{
    const auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    std::vector<Subscription> subscriptions;
    observeInto(subscriptions, preferences.enabledDetections, shared);
    observeInto(subscriptions, preferences.hexValuesAsColors, shared);
    observeInto(subscriptions, preferences.hideSecrets, shared);
    observeInto(subscriptions, preferences.secretKinds, shared);
    observeInto(subscriptions, preferences.notSensitivePatterns, shared);
    observeInto(subscriptions, preferences.detectOneTimeCodes, shared);
    observeInto(subscriptions, preferences.oneTimeCodeLifetime, shared);
    return subscriptions;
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
