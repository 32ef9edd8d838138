// The error of the media services: text recognition, thumbnails and file previews throw it, and
// the application classifies it into what the user is told. It carries no payload; the underlying
// failure (of the decoder, of the file system) is logged where it happens.
#pragma once

#include <exception>
#include <string_view>

namespace tavlo {

class MediaError final : public std::exception {
public:
    enum class Case {
        undecodableImage, // the bytes are no image the decoders can read
        unsupportedType, // the content type has no thumbnail or recognition of its own
        fileUnavailable, // the file is gone or cannot be read
        filePreviewFailed, // a file's preview could not be rendered
        writeFailed, // a thumbnail file could not be written
    };

    explicit MediaError(Case errorCase) : case_(errorCase) { }

    Case errorCase() const { return case_; }
    // The case name, as logs show it.
    std::string_view caseName() const;
    const char* what() const noexcept override;

    bool operator==(const MediaError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace tavlo
