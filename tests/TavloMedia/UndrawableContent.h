// Content that no thumbnail can be drawn from, with the error each must give: text of other types,
// damaged and truncated pictures, a decompression bomb's header and PDFs that do not open.
#pragma once

#include "MediaFixtures/MediaFixtures.h"
#include "TavloDomain/MediaError.h"

#include <string>
#include <vector>

namespace tavlo::testing {

struct UndrawableContent {
    const char* name;
    Bytes data;
    std::string type;
    MediaError::Case expected;
};

inline std::vector<UndrawableContent> undrawableContent()
{
    const std::string text = "Plain words typed on a keyboard.";
    const Bytes words(text.begin(), text.end());
    return {
        {"text typed as plain text", words, "public.utf8-plain-text", MediaError::Case::unsupportedType},
        {"text of no known type", words, "org.example.unknown", MediaError::Case::unsupportedType},
        {"text typed as JPEG", words, "public.jpeg", MediaError::Case::undecodableImage},
        {"no bytes typed as PNG", Bytes{}, "public.png", MediaError::Case::undecodableImage},
        {"truncated PNG", truncated(noisePicture(600, 400, ".png")), "public.png", MediaError::Case::undecodableImage},
        {"truncated JPEG", truncated(noisePicture(600, 400, ".jpg")), "public.jpeg", MediaError::Case::undecodableImage},
        {"a header claiming 30000 × 30000", pngHeaderClaiming(30'000, 30'000), "public.png", MediaError::Case::undecodableImage},
        {"a false PDF", words, "com.adobe.pdf", MediaError::Case::undecodableImage},
        {"a PDF behind a real password", encryptedByQpdf(pdfDocument(1, 100, 100), "secret"), "com.adobe.pdf",
         MediaError::Case::undecodableImage},
    };
}

} // namespace tavlo::testing
