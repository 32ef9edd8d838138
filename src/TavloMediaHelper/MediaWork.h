// The helper's work: each request answered from its input, by the decoders, the PDF renderer,
// the HEIC encoder and the recognition engines this process alone links.
//
// What a request cannot give is its answer, never an exception: a picture that does not decode
// is a failure (thumbnails, recognition) or nothing (the facts and pictures of the views), as the
// request's kind says. Only running out of memory leaves it (std::bad_alloc).
//
// For tests, a helper started to accept them fails the worst ways on an input that names a fault
// ("tavlo-media-helper-fault:abort", "…:hang", "…:spin", "…:exhaust-memory"), whatever the
// request; any other helper reads such an input as the content it is.
#pragma once

#include "Platform/MediaProtocol/MediaAnswer.h"
#include "Platform/MediaProtocol/MediaRequest.h"
#include "TavloMediaHelper/TextRecognition.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace tavlo {

class MediaWork {
public:
    struct Options {
        std::filesystem::path recognitionData;
        // Whether inputs that name a fault are carried out as that fault.
        bool acceptsFaults = false;
    };

    explicit MediaWork(Options options);

    MediaAnswer perform(const MediaRequest& request, std::span<const std::uint8_t> input);

private:
    MediaAnswer answer(const RenderThumbnails& request, std::span<const std::uint8_t> input);
    MediaAnswer answer(const RenderFileThumbnails& request, std::span<const std::uint8_t> input);
    MediaAnswer answer(const ReadThumbnail& request, std::span<const std::uint8_t> input);
    MediaAnswer answer(const DecodePicture& request, std::span<const std::uint8_t> input);
    MediaAnswer answer(const FilePicture& request, std::span<const std::uint8_t> input);
    MediaAnswer answer(const CountPages& request, std::span<const std::uint8_t> input);
    MediaAnswer answer(const RecognizeText& request, std::span<const std::uint8_t> input);
    MediaAnswer answer(const AnalyzeImage& request, std::span<const std::uint8_t> input);

    bool acceptsFaults_;
    TextRecognition recognition_;
};

} // namespace tavlo
