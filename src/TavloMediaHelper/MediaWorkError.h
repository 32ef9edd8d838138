// A request of the helper that gives no result, with the failure it answers (the media services
// turn it into their own errors).
#pragma once

#include "Platform/MediaProtocol/MediaAnswer.h"

#include <exception>
#include <string>

namespace tavlo {

class MediaWorkError final : public std::exception {
public:
    explicit MediaWorkError(MediaFailure failure, std::string description = {})
        : failure_(failure), description_(std::move(description)) { }

    MediaFailure failure() const { return failure_; }
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.empty() ? "The media work failed" : description_.c_str(); }

private:
    MediaFailure failure_;
    std::string description_;
};

} // namespace tavlo
