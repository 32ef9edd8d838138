// A locale as the user interface names it: an ICU identifier ("en_US", "tr_TR", "ar_EG"), its
// language and whether its script runs right to left.
//
// The current locale is the one the user chose for messages: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty, read at the time of the call (not cached), so that a test or a
// child process that sets these variables sees its own choice. The POSIX locale ("C", "POSIX", or
// none set) is "en_US_POSIX". A locale is a small immutable value; copying and comparing are cheap.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

class Locale {
public:
    // `identifier` is an ICU or BCP 47 name ("en_US", "en-US") or a POSIX locale value
    // ("tr_TR.UTF-8", "sr_RS@latin"); the character set and the modifier of a POSIX value are
    // dropped. A name ICU cannot read is kept as given and behaves as the root locale.
    explicit Locale(std::string_view identifier);

    static Locale current();

    // The canonical ICU identifier, such as "en_US".
    const std::string& identifier() const { return identifier_; }
    // The language code, such as "en"; empty for the root locale.
    const std::string& language() const { return language_; }
    bool isRightToLeft() const { return rightToLeft_; }

    bool operator==(const Locale& other) const { return identifier_ == other.identifier_; }

private:
    std::string identifier_;
    std::string language_;
    bool rightToLeft_ = false;
};

} // namespace tavlo
