// The shell's dialogs answered by the test: each alert, open, save and application dialog takes the next answer
// queued for its kind (none when the queue is empty: cancelled), and every dialog shown is kept.
#pragma once

#include "Tavlo/ShellDialogs.h"

#include <deque>

namespace tavlo::testing {

class ScriptedDialogs final : public ShellDialogs {
public:
    std::deque<std::optional<std::size_t>> alertAnswers;
    std::deque<std::optional<std::filesystem::path>> openAnswers;
    std::deque<std::optional<std::filesystem::path>> saveAnswers;
    std::deque<std::optional<std::filesystem::path>> applicationAnswers;

    std::vector<Alert> alerts;
    std::vector<OpenPanel> openPanels;
    std::vector<SavePanel> savePanels;

    std::optional<std::size_t> runAlert(const Alert& alert) override
    {
        alerts.push_back(alert);
        return next(alertAnswers);
    }
    std::optional<std::filesystem::path> runOpenPanel(const OpenPanel& panel) override
    {
        openPanels.push_back(panel);
        return next(openAnswers);
    }
    std::optional<std::filesystem::path> runSavePanel(const SavePanel& panel) override
    {
        savePanels.push_back(panel);
        return next(saveAnswers);
    }
    std::optional<std::filesystem::path> runApplicationChooser() override { return next(applicationAnswers); }

private:
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        std::optional<T> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace tavlo::testing
