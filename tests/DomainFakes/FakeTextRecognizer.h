// Text recognition as a test scripts it: the text every image gives, or a failure; recognitions can
// be held until the test releases them (a held one that is cancelled fails with CancellationError,
// as a recogniser whose caller gave up). It counts its calls and keeps the languages asked for.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/TextRecognizing.h"
#include "TestSupport/AnswerGate.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeTextRecognizer final : public TextRecognizing {
public:
    void setText(std::string text);
    void setFailure(std::exception_ptr failure);
    // Recognitions from now on wait until release().
    void hold() { gate_.hold(); }
    void release() { gate_.release(); }

    int callCount() const;
    // The languages of every call, in order.
    std::vector<std::vector<std::string>> languages() const;

    Task<std::string> recognizeText(std::vector<std::uint8_t> imageData, std::vector<std::string> languages) override;

private:
    struct State {
        std::string text;
        std::exception_ptr failure;
        std::vector<std::vector<std::string>> languages;
    };

    Locked<State> state_;
    AnswerGate gate_;
};

} // namespace tavlo::testing
