// One run of tavlo-defaults: parses the arguments and reads, writes or deletes a key of the
// application's settings.
//
//     tavlo-defaults read com.pemtar.Tavlo [key]
//     tavlo-defaults write com.pemtar.Tavlo key [-int|-integer|-float|-bool|-boolean|-string] value
//     tavlo-defaults delete com.pemtar.Tavlo key
//
// Only the application's own domain is served. A value written without a type option is text; a
// type option without a value, or a value the option cannot read, is a usage error and nothing is
// stored. Reading the whole domain prints one "key = value" line per key, each value printed as
// reading its key alone prints it.
#pragma once

#include "TavloSettings/UserDefaults.h"

#include <ostream>
#include <string>
#include <vector>

namespace tavlo {

class DefaultsCommand {
public:
    // The exit status of a run that went wrong; the message was written to `errors`.
    static constexpr int failure = 1;
    static constexpr int usageFailure = 64;

    explicit DefaultsCommand(std::vector<std::string> arguments);

    // Runs against the defaults of the domain; returns the process's exit status.
    int run(std::ostream& output, std::ostream& errors) const;

private:
    int read(UserDefaults& defaults, std::ostream& output, std::ostream& errors) const;
    int write(UserDefaults& defaults, std::ostream& errors) const;
    int remove(UserDefaults& defaults, std::ostream& errors) const;

    std::vector<std::string> arguments_;
};

} // namespace tavlo
