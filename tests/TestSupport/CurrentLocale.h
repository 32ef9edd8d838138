// Sets LC_ALL for the scope of a test, so that the process's current locale is the given one, and
// puts the old value back.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tavlo::testing {

class CurrentLocale {
public:
    explicit CurrentLocale(const char* value)
    {
        if (const char* saved = std::getenv("LC_ALL"))
            saved_ = saved;
        ::setenv("LC_ALL", value, 1);
    }
    ~CurrentLocale()
    {
        if (saved_)
            ::setenv("LC_ALL", saved_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }
    CurrentLocale(const CurrentLocale&) = delete;
    CurrentLocale& operator=(const CurrentLocale&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace tavlo::testing
