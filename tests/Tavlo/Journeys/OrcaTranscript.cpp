#include "Tavlo/Journeys/OrcaTranscript.h"

#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tavlo::testing {

namespace {

// Orca runs once per user: as it starts it looks for another process named orca of the same user
// (`pgrep -u`) and quits when it finds one, so a developer's own screen reader would keep the
// journeys' Orca from starting, and `--replace` would end the developer's. The journeys' Orca runs
// in process and mount namespaces of its own, with /proc mounted afresh, where only its own
// processes can be seen; the user namespace maps the user to itself, so the session bus still
// knows it as the user. It ends, with everything it started, when the wrapper is killed.
const std::vector<std::string> apartFromTheUsersProcesses{"/usr/bin/unshare", "--user",       "--map-current-user", "--pid",
                                                          "--fork",           "--kill-child", "--mount-proc"};

} // namespace

bool OrcaTranscript::start(const AppProcess::Environment& environment, const std::filesystem::path& folder, std::string& failure,
                           OrcaSpeaking speaking)
{
    folder_ = folder / "orca";
    const std::filesystem::path preferences = folder_ / "preferences";
    std::filesystem::create_directories(preferences);
    debugFile_ = folder_ / "debug.out";
    // Orca reads the user's own changes to its settings from this module once its profile is loaded.
    std::ofstream customizations(preferences / "orca-customizations.py");
    customizations << "import orca.settings\n";
    if (speaking.places)
        customizations << "orca.settings.enablePositionSpeaking = True\n";
    customizations.close();
    // The session has no speech server and no braille display: Orca finds neither and still logs
    // every utterance; the wrapper has it write its log line by line. It runs apart from the
    // user's other processes (see `apartFromTheUsersProcesses`).
    std::vector<std::string> command = apartFromTheUsersProcesses;
    command.insert(command.end(),
                   {"/usr/bin/python3", (sourceTree() / "tests/Tavlo/Journeys/orca_transcribed.py").string(), "--disable", "braille",
                    "--user-prefs", preferences.string(), "--debug-file", debugFile_.string()});
    orca_ =
        std::make_unique<AppProcess>(command.front(), std::vector<std::string>(command.begin() + 1, command.end()), environment, folder_);
    if (waitUntilHeard(
            0, [](const std::vector<std::string>& heard) { return !heard.empty(); }, std::chrono::seconds(60)))
        return true;
    failure = "Orca did not start: " + orca_->output() + orca_->errorOutput();
    return false;
}

std::optional<std::string> OrcaTranscript::whyItCannotRunHere()
{
    std::vector<std::string> probe = apartFromTheUsersProcesses;
    probe.emplace_back("true");
    const ProcessResult result = runProcess(probe);
    if (result.exitCode == 0)
        return std::nullopt;
    return "Orca must run where the user's own Orca cannot see it, and this machine gives the tests no namespaces of their own "
           "("
        + result.errorOutput + ")";
}

void OrcaTranscript::readNew() const
{
    static constexpr std::string_view marker = "SPEECH OUTPUT: '";
    std::ifstream in(debugFile_, std::ios::binary);
    if (!in)
        return;
    in.seekg(read_);
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    read_ += static_cast<std::streamoff>(chunk.size());
    partial_ += chunk;
    std::size_t lineStart = 0;
    for (std::size_t lineEnd; (lineEnd = partial_.find('\n', lineStart)) != std::string::npos; lineStart = lineEnd + 1) {
        const std::string_view line(partial_.data() + lineStart, lineEnd - lineStart);
        const std::size_t start = line.find(marker);
        if (start == std::string_view::npos)
            continue;
        std::string_view text = line.substr(start + marker.size());
        // The voice settings Orca adds follow the utterance's closing quote ("...'{'established'...").
        text = text.substr(0, std::min(text.rfind("{'"), text.size()));
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        if (!text.empty() && text.back() == '\'')
            text.remove_suffix(1);
        while (!text.empty() && (text.back() == '.' || text.back() == ' '))
            text.remove_suffix(1);
        spoken_.emplace_back(text);
    }
    partial_.erase(0, lineStart);
}

const std::vector<std::string>& OrcaTranscript::spoken() const
{
    readNew();
    return spoken_;
}

bool OrcaTranscript::waitUntilHeard(std::size_t from, const std::function<bool(const std::vector<std::string>&)>& heard,
                                    std::chrono::seconds limit) const
{
    return waitInFolder(
        folder_,
        [&] {
            const std::vector<std::string>& all = spoken();
            return all.size() >= from && heard(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end()));
        },
        limit);
}

std::string OrcaTranscript::since(std::size_t from) const
{
    const std::vector<std::string>& all = spoken();
    std::ostringstream out;
    for (std::size_t index = from; index < all.size(); ++index)
        out << "  \"" << all[index] << "\"\n";
    return out.str();
}

} // namespace tavlo::testing
