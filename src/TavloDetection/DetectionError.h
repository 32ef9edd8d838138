// The error of the module's work on images: a picture that cannot be decoded, or text recognition
// failing. Nothing else here fails; a detector that finds nothing returns nothing.
#pragma once

#include <exception>

namespace tavlo {

class DetectionError : public std::exception {
public:
    enum class Case {
        undecodableImage, // the data cannot be decoded into a picture
        recognitionFailed, // text recognition reported an error
    };

    explicit DetectionError(Case errorCase) : case_(errorCase) { }

    Case errorCase() const { return case_; }

    const char* what() const noexcept override
    {
        return case_ == Case::undecodableImage ? "The image data cannot be decoded into a picture."
                                               : "Text recognition failed on the image.";
    }

    bool operator==(const DetectionError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace tavlo
