// Outside content read by the media helper, as the application's services ask for it: this
// process sends the bytes and takes back checked answers, and never decodes anything itself.
//
// Each operation goes to its lane (MediaLane.h) and hands its result back on the caller's
// executor. What the content cannot give is the operation's own outcome: a MediaDecodingError
// naming the failure for thumbnails and recognition, nothing for the facts and pictures views
// ask for. A helper that breaks down over a request (it crashed, hit a limit, answered beyond
// the request's bounds) costs that request only: a MediaDecodingError without a failure for the
// former, nothing for the latter (the lane has logged why). Cancelling the caller's task ends the
// request with CancellationError.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/MediaHelper/MediaRequestPerformer.h"
#include "Platform/MediaProtocol/MediaAnswer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo {

class MediaDecodingError final : public std::runtime_error {
public:
    // The content gave no result.
    MediaDecodingError(MediaFailure failure, const std::string& description);
    // The helper broke down over it; `what` says how.
    explicit MediaDecodingError(const std::string& helperFault);

    // None when the helper broke down.
    std::optional<MediaFailure> failure() const { return failure_; }

private:
    std::optional<MediaFailure> failure_;
};

class MediaDecoding {
public:
    // Bytes are put into memory files for the helper on `background`, never on the caller's
    // executor.
    MediaDecoding(std::shared_ptr<MediaRequestPerformer> performer, Executor& background);

    // Over the process's media helpers.
    static std::shared_ptr<MediaDecoding> shared();

    // The three thumbnail files and the row's pixels of image or PDF bytes, from their pasteboard
    // type's claim.
    Task<ThumbnailFiles> renderThumbnails(std::vector<std::uint8_t> data, DeclaredContent declared);
    // The same of a copied file, opened for reading by the caller.
    Task<ThumbnailFiles> renderFileThumbnails(FileDescriptor file, bool pdfIfNotPicture);
    // A stored thumbnail file decoded, when it is at most `largestSide` pixels on its longer side.
    Task<std::optional<RGBABitmap>> readThumbnail(FileDescriptor file, int largestSide);
    // A picture at full size, upright, when it fits the pixel budget.
    Task<std::optional<RGBABitmap>> decodePicture(std::vector<std::uint8_t> data);
    // A copied file's Quick Look picture, at most `pixelSize` (1 to 4096) on its longer side.
    Task<std::optional<RGBABitmap>> filePicture(FileDescriptor file, int pixelSize);
    // The pages of a PDF, stored bytes or a copied file.
    Task<std::optional<int>> pageCount(FileDescriptor document);
    // The recognised lines of a picture, in the engine's languages ("eng+tur").
    Task<std::string> recognizeText(std::vector<std::uint8_t> data, std::string languages);
    // Lines, words and codes of a decoded picture; a code's payload comes back as UTF-8, what it
    // holds beyond that replaced by U+FFFD.
    Task<PictureLayout> analyzeImage(std::shared_ptr<const RGBABitmap> picture, std::string languages);

private:
    Task<MediaAnswer> perform(MediaLane lane, MediaRequest request, FileDescriptor input);
    Task<std::optional<RGBABitmap>> picture(MediaLane lane, MediaRequest request, FileDescriptor input);

    std::shared_ptr<MediaRequestPerformer> performer_;
    Executor& background_;
};

} // namespace tavlo
