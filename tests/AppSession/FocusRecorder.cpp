/*
 * Runs a Python listener that reports focus moves through a log file, and turns that log back into
 * FocusedControl values. Nothing is parsed in the background: moves() and waitForMoreThan() read
 * the log when called and add its new lines to moves_. The count in read_ ties the calls together,
 * so each finished line is taken once.
 */
#include "AppSession/FocusRecorder.h"

#include "TestSupport/PollUntil.h"
#include "TestSupport/SourceTree.h"

#include <fstream>
#include <sstream>

namespace tavlo::testing {

namespace fs = std::filesystem;

bool FocusedControl::has(const std::string& state) const
{
    // Whole words are compared, so has("expand") is false for "expanded".
    std::istringstream words(states);
    std::string word;
    while (std::getline(words, word, ','))
        if (word == state)
            return true;
    return false;
}

std::string FocusedControl::text() const
{
    std::string shown = role + " '" + name + "'";
    if (!states.empty())
        shown += " [" + states + "]";
    if (!value.empty())
        shown += " = " + value;
    return shown;
}

std::string describe(const std::vector<FocusedControl>& controls)
{
    std::string lines;
    for (const FocusedControl& control : controls)
        lines += "  " + control.text() + "\n";
    return lines;
}

bool FocusRecorder::start(const std::string& application, const AppProcess::Environment& environment, const fs::path& folder,
                          std::string& failure)
{
    log_ = folder / "focus.log";
    fs::remove(log_);
    const fs::path ready = log_.string() + ".ready";
    // A ready file left by an earlier listener would end the wait below before this one is up.
    fs::remove(ready);
    listener_ = std::make_unique<AppProcess>(
        "/usr/bin/python3", std::vector<std::string>{(sourceTree() / "tests/Tavlo/atspi_focus.py").string(), application, log_.string()},
        environment, folder);
    if (pollUntil([&] { return fs::exists(ready); }, std::chrono::seconds(30)))
        return true;
    failure = "the focus listener did not come up: " + listener_->errorOutput();
    return false;
}

void FocusRecorder::readNew() const
{
    std::ifstream in(log_);
    std::string line;
    std::size_t index = 0;
    while (std::getline(in, line)) {
        // A line still being written has no end yet; it is read next time.
        if (in.eof())
            break;
        // Each call reads the log from its top. With read_ at 3, the first three lines are passed
        // over and the fourth becomes moves_[3].
        if (index++ < read_)
            continue;
        FocusedControl control;
        std::istringstream fields(line);
        std::getline(fields, control.role, '|');
        std::getline(fields, control.name, '|');
        std::getline(fields, control.states, '|');
        // The value takes the rest of the line, so it may contain '|' itself; the three fields
        // before it may not.
        std::getline(fields, control.value);
        moves_.push_back(std::move(control));
        ++read_;
    }
}

const std::vector<FocusedControl>& FocusRecorder::moves() const
{
    readNew();
    return moves_;
}

bool FocusRecorder::waitForMoreThan(std::size_t count, std::chrono::seconds limit) const
{
    return pollUntil([&] { return moves().size() > count; }, limit);
}

} // namespace tavlo::testing
