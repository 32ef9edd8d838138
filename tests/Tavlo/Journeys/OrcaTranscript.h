// Orca, the desktop's screen reader, running in a test's session and writing its debug output to a
// file: what it speaks is read back from that file, line by line, as the user would have heard it.
// The session has no speech server, and Orca still logs every utterance ("SPEECH OUTPUT: '...'"):
// that is the transcript the journeys check. It never sees, and never disturbs, an Orca the user
// runs on the same machine.
#pragma once

#include "AppSession/AppProcess.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

// What Orca speaks beyond its defaults.
struct OrcaSpeaking {
    // An item's place in its list ("2 of 9"), as a user who asks for it in Orca's preferences
    // hears it.
    bool places = false;
};

class OrcaTranscript {
public:
    // Starts Orca with the session's environment and preferences of its own in `folder`, and waits
    // until it has spoken its greeting; false (with Orca's output in `failure`) when it does not
    // come up.
    bool start(const AppProcess::Environment& environment, const std::filesystem::path& folder, std::string& failure,
               OrcaSpeaking speaking = {});
    // Why Orca cannot be started here apart from the user's own processes; none when it can.
    static std::optional<std::string> whyItCannotRunHere();

    // Everything spoken so far, one utterance a line, without Orca's closing punctuation.
    const std::vector<std::string>& spoken() const;
    // Waits until `heard` holds for what was spoken after the first `from` utterances.
    bool waitUntilHeard(std::size_t from, const std::function<bool(const std::vector<std::string>&)>& heard,
                        std::chrono::seconds limit = std::chrono::seconds(20)) const;
    // What was spoken after the first `from` utterances, one a line, for a failure's message.
    std::string since(std::size_t from) const;

private:
    // Reads what Orca wrote since the last reading; its debug output grows large over many rounds.
    void readNew() const;

    std::filesystem::path folder_;
    std::filesystem::path debugFile_;
    std::unique_ptr<AppProcess> orca_;
    mutable std::streamoff read_ = 0;
    mutable std::string partial_;
    mutable std::vector<std::string> spoken_;
};

} // namespace tavlo::testing
