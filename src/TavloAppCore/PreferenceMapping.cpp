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

// A value made from the settings by `make`, made again after each change of any setting and
// announced only when it differs: what `make` reads is what the value follows.
template <typename T, typename Make> Computed<T> madeFromSettings(const Preferences& preferences, Make make)
{
    return Computed<T>([&preferences, make = std::move(make)](std::uint64_t) { return make(preferences); }, preferences.revision);
}

} // namespace

DetectionRules PreferenceMapping::detectionConfiguration(const Preferences& preferences, DetectionRules base)
{
    DetectionRules rules = std::move(base);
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

CaptureSettings CaptureSettings::of(const Preferences& preferences)
{
    return CaptureSettings{
        .maxClipSize = preferences.maxClipSize.get(),
        .ignoredPasteboardTypes = preferences.ignoredPasteboardTypes.get(),
        .minimumPollInterval = preferences.minimumPollInterval.get(),
        .captureImages = preferences.captureImages.get(),
        .captureFiles = preferences.captureFiles.get(),
        .captureRichText = preferences.captureRichText.get(),
        .captureText = preferences.captureText.get(),
        .capturePDFs = preferences.capturePDFs.get(),
        .captureOtherFormats = preferences.captureOtherFormats.get(),
        .captureUniversalClipboard = preferences.captureUniversalClipboard.get(),
        .keepConcealedInMemorySeconds = preferences.keepConcealedInMemorySeconds.get(),
        .hasFinishedOnboarding = preferences.hasFinishedOnboarding.get(),
        .ignoredContentPatterns = preferences.ignoredContentPatterns.get(),
        .ignoredWindowTitlePatterns = preferences.ignoredWindowTitlePatterns.get(),
        .cleanTrackingFromLinks = preferences.cleanTrackingFromLinks.get(),
        .linkCleaningExceptions = preferences.linkCleaningExceptions.get(),
        .doubleCopyAppends = preferences.doubleCopyAppends.get(),
    };
}

CaptureConfiguration PreferenceMapping::captureConfiguration(const CaptureSettings& settings)
{
    const ReadPolicy policy = readPolicy(settings.maxClipSize, settings.ignoredPasteboardTypes);
    return CaptureConfiguration{
        .cadence =
            settings.minimumPollInterval ? PollCadence::withMinimumPollInterval(*settings.minimumPollInterval) : PollCadence::default_,
        .readPolicy = policy,
        .captureImages = settings.captureImages,
        .captureFiles = settings.captureFiles,
        .captureRichText = settings.captureRichText,
        .keepConcealedInMemory = Duration::seconds(std::max<std::int64_t>(settings.keepConcealedInMemorySeconds, 0)),
        .storeConcealed = true,
        // Once onboarding has finished, a copy is read even while the desktop has not yet said
        // whether Tavlo may read the clipboard.
        .readWhenAccessUndetermined = settings.hasFinishedOnboarding,
        .textOnly = false,
        .captureText = settings.captureText,
        .capturePDFs = settings.capturePDFs,
        .captureOtherFormats = settings.captureOtherFormats,
        .captureRemote = settings.captureUniversalClipboard,
        .ignoredContentPatterns = settings.ignoredContentPatterns,
        .ignoredWindowTitlePatterns = settings.ignoredWindowTitlePatterns,
        .ignoredPasteboardTypes = policy.skipTypes,
        .cleanLink = settings.cleanTrackingFromLinks ? linkCleaner(settings.linkCleaningExceptions) : CleanedLink::Cleaner(),
        .doubleCopyAppends = settings.doubleCopyAppends,
    };
}

CaptureConfiguration PreferenceMapping::captureConfiguration(const Preferences& preferences)
{
    return captureConfiguration(CaptureSettings::of(preferences));
}

PastePreferences PreferenceMapping::pasteConfiguration(const Preferences& preferences)
{
    return PastePreferences{
        .pasteDelay = preferences.pasteDelay.get().fixedDelay(),
        .movesToTopAfterPaste = preferences.moveToTopAfterPaste.get(),
    };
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

ServiceConfigurations::ServiceConfigurations(std::shared_ptr<Preferences> settings)
    : preferences(std::move(settings)), captureSettings(madeFromSettings<CaptureSettings>(*preferences, &CaptureSettings::of)),
      capture(
          [](const CaptureSettings& made) {
              return std::make_shared<const CaptureConfiguration>(PreferenceMapping::captureConfiguration(made));
          },
          captureSettings),
      paste(madeFromSettings<PastePreferences>(*preferences, &PreferenceMapping::pasteConfiguration)),
      detection(madeFromSettings<DetectionRules>(*preferences, [](const Preferences& made) {
          return PreferenceMapping::detectionConfiguration(made, DetectionRules::default_());
      }))
{
}

} // namespace tavlo
