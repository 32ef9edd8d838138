// What the phone number module gives the data detector: the phone numbers libphonenumber's
// matcher finds in a text at its VALID leniency. The module (PhoneNumberModule/) is the only code
// that links libphonenumber, and with it protobuf and abseil; the detector loads it the first time
// a text holds enough digits to hold a number, through one C entry point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct PhoneNumberMatch {
    std::size_t start = 0; // in bytes of the UTF-8 text
    std::size_t length = 0;
    std::string raw; // the number as written
};

class PhoneNumberMatching {
public:
    virtual ~PhoneNumberMatching() = default;

    // National numbers are read as those of `region` (a CLDR region, "ZZ" for none).
    virtual std::vector<PhoneNumberMatch> matches(std::string_view text, const std::string& region) const = 0;
};

inline constexpr std::string_view phoneNumberModule = "tavlo-phone-numbers.so";
inline constexpr const char* phoneNumberEntryPoint = "tavlo_make_phone_number_matching";
// The entry point's type: a new matching, which the caller owns. Safe to call from any thread.
using MakePhoneNumberMatching = PhoneNumberMatching* (*)();

} // namespace tavlo
