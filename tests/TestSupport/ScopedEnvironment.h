// Sets environment variables for one test and restores them afterwards.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace tavlo::testing {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

    // Sets the variable, or unsets it for none.
    void set(const std::string& name, std::optional<std::string> value)
    {
        // Only the first set of a name records the old value. With A at "0", setting "1" and then
        // "2" still restores "0".
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            // The text is copied because the setenv below may invalidate the pointer getenv
            // returned.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    // An empty optional marks a variable that was unset before, which the destructor unsets again
    // rather than leaving it as an empty string.
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace tavlo::testing
