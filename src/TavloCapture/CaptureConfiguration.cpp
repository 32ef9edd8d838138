/*
 * Works out which declared clipboard types to leave unread by testing each against the content
 * switches. The result builds on the read policy's own skip list, so the switches can add types
 * but never bring one back.
 */
#include "TavloCapture/CaptureConfiguration.h"

#include "TavloCapture/CaptureTypes.h"

namespace tavlo {

namespace {

// Types that the content switches never treat as "other formats".
bool isKnownFormat(const std::string& type)
{
    // A type missing from this list is dropped when captureOtherFormats is off.
    return CaptureTypes::textTypes().contains(type) || CaptureTypes::metadataTypes().contains(type) || CaptureTypes::isImageType(type)
        || CaptureTypes::isRichTextType(type) || CaptureTypes::isPDFType(type) || type == "public.file-url"
        || type == "NSFilenamesPboardType" || CaptureTypes::legacyAliases().contains(type);
}

} // namespace

std::set<std::string> CaptureConfiguration::skipTypes(const std::set<std::string>& declared) const
{
    std::set<std::string> skipped = readPolicy.skipTypes;
    for (const std::string& type : declared) {
        const bool isText = CaptureTypes::textTypes().contains(type);
        const bool isMetadata = CaptureTypes::metadataTypes().contains(type);
        // One matching rule is enough: textOnly drops an image type even with captureImages on.
        // Metadata types are exempt from the text rules, so a type in both sets survives
        // captureText being off.
        const bool excluded = (!captureImages && CaptureTypes::isImageType(type))
            || (!captureRichText && CaptureTypes::isRichTextType(type)) || (textOnly && !isText && !isMetadata)
            || (!capturePDFs && CaptureTypes::isPDFType(type)) || (!captureText && isText && !isMetadata)
            || (!captureOtherFormats && !isKnownFormat(type));
        if (excluded)
            skipped.insert(type);
    }
    return skipped;
}

} // namespace tavlo
