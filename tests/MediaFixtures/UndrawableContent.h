// Content that no thumbnail can be drawn from, with the error each must give: text of other types,
// damaged and truncated pictures, the headers of decompression bombs and PDFs that do not open.
#pragma once

#include "MediaFixtures/MediaFixtures.h"
#include "Platform/MediaProtocol/MediaRequest.h"
#include "TavloDomain/MediaError.h"

#include <string>
#include <vector>

namespace tavlo::testing {

struct UndrawableContent {
    const char* name;
    Bytes data;
    std::string type;
    // What the type says of the bytes, as the thumbnail service tells the media helper.
    DeclaredContent declared;
    MediaError::Case expected;
};

inline std::vector<UndrawableContent> undrawableContent()
{
    const std::string text = "Plain words typed on a keyboard.";
    const Bytes words(text.begin(), text.end());
    return {
        {"text typed as plain text", words, "public.utf8-plain-text", DeclaredContent::other, MediaError::Case::unsupportedType},
        {"text of no known type", words, "org.example.unknown", DeclaredContent::other, MediaError::Case::unsupportedType},
        {"text typed as JPEG", words, "public.jpeg", DeclaredContent::image, MediaError::Case::undecodableImage},
        {"no bytes typed as PNG", Bytes{}, "public.png", DeclaredContent::image, MediaError::Case::undecodableImage},
        {"truncated PNG", truncated(noisePicture(600, 400, ".png")), "public.png", DeclaredContent::image,
         MediaError::Case::undecodableImage},
        {"truncated JPEG", truncated(noisePicture(600, 400, ".jpg")), "public.jpeg", DeclaredContent::image,
         MediaError::Case::undecodableImage},
        {"a header claiming 30000 × 30000", pngHeaderClaiming(30'000, 30'000), "public.png", DeclaredContent::image,
         MediaError::Case::undecodableImage},
        {"a header claiming 100000 × 100000", pngHeaderClaiming(100'000, 100'000), "public.png", DeclaredContent::image,
         MediaError::Case::undecodableImage},
        {"a false PDF", words, "com.adobe.pdf", DeclaredContent::pdf, MediaError::Case::undecodableImage},
        {"a PDF behind a real password", encryptedByQpdf(pdfDocument(1, 100, 100), "secret"), "com.adobe.pdf", DeclaredContent::pdf,
         MediaError::Case::undecodableImage},
    };
}

} // namespace tavlo::testing
