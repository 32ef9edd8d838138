// The one error of the text transforms, of rendering a clip in a paste shape and of merging clips.
//
// Each case carries one text written for users: the application shows it as the detail of the
// failed transform, so what() gives exactly that text. Two errors are equal when their cases and
// texts are.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tavlo {

class TransformError : public std::exception {
public:
    enum class Case {
        // The input is not the kind of text the operation works on; the text is the identifier of
        // the transform that refused ("jwt.decode"), or "shape." and the paste shape's raw value.
        notApplicable,
        // The input is of the right kind but malformed; the text says what is wrong.
        invalidInput,
        // A chain step names no transform of the catalogue; the text is the whole step as given.
        unknown,
    };

    static TransformError notApplicable(std::string text) { return {Case::notApplicable, std::move(text)}; }
    static TransformError invalidInput(std::string text) { return {Case::invalidInput, std::move(text)}; }
    static TransformError unknown(std::string step) { return {Case::unknown, std::move(step)}; }

    Case errorCase() const { return case_; }
    const std::string& text() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

    bool operator==(const TransformError& other) const { return case_ == other.case_ && text_ == other.text_; }

private:
    TransformError(Case errorCase, std::string text) : case_(errorCase), text_(std::move(text)) { }

    Case case_;
    std::string text_;
};

} // namespace tavlo
