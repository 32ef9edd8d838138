// The phone number module: libphonenumber's matcher over one text.
#include "TavloDetection/PhoneNumberMatching.h"

#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <limits>

namespace tavlo {
namespace {

// Keeps no state of its own: each call builds its own matcher over its own copy of the text.
class LibPhoneNumberMatching final : public PhoneNumberMatching {
public:
    std::vector<PhoneNumberMatch> matches(std::string_view text, const std::string& region) const override
    {
        namespace library = ::i18n::phonenumbers;
        // The fourth argument is how many invalid candidates the matcher tries before it gives up
        // on the text. At the largest int, a long list of other digit groups does not hide a
        // number after it.
        library::PhoneNumberMatcher matcher(*library::PhoneNumberUtil::GetInstance(), std::string(text), region,
                                            library::PhoneNumberMatcher::VALID, std::numeric_limits<int>::max());
        std::vector<PhoneNumberMatch> found;
        while (matcher.HasNext()) {
            library::PhoneNumberMatch match;
            if (!matcher.Next(&match))
                break;
            found.push_back(
                PhoneNumberMatch{static_cast<std::size_t>(match.start()), static_cast<std::size_t>(match.length()), match.raw_string()});
        }
        return found;
    }
};

} // namespace
} // namespace tavlo

// C linkage keeps the name unmangled, so a symbol lookup by the string in phoneNumberEntryPoint
// finds it.
extern "C" __attribute__((visibility("default"))) tavlo::PhoneNumberMatching* tavlo_make_phone_number_matching()
{
    return new tavlo::LibPhoneNumberMatching();
}
