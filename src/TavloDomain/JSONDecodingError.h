// The error of decoding a record from JSON.
//
// It says where decoding failed (the path of keys and list positions from the top-level value, such
// as "history[2].app.bundleID") and how (a missing key, a null, a value of the wrong kind, or a value
// of the right kind that is not acceptable). Decoding is all or nothing, so one error stands for the
// whole record.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavlo {

class JSONDecodingError : public std::runtime_error {
public:
    enum class Kind {
        keyNotFound, // a required member is missing
        valueNotFound, // a required member is null
        typeMismatch, // a value of the wrong JSON kind
        dataCorrupted, // the right kind, but not an acceptable value (a bad UUID, an out-of-range number)
    };

    JSONDecodingError(Kind kind, std::string description, std::string codingPath = {});

    Kind kind() const { return kind_; }
    // The fixed text of the failure, without the path.
    const std::string& description() const { return description_; }
    // Keys joined by ".", list positions as "[n]"; empty when the top-level value itself failed.
    const std::string& codingPath() const { return codingPath_; }

    // The same failure seen from one level further out: under `key`, or at list position `index`.
    JSONDecodingError underKey(std::string_view key) const;
    JSONDecodingError atIndex(std::size_t index) const;

private:
    Kind kind_;
    std::string description_;
    std::string codingPath_;
};

} // namespace tavlo
