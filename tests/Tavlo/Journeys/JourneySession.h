// A user's desktop for the journeys: Openbox on a private X server, three applications to paste
// into (xterm running a reader that keeps every byte the terminal sends, a GTK 3 text field and a
// Tk text field, each writing what it holds to a file), a recorder of the window manager's active
// window, and the real tavlo-app in the layout the journey names, started once for all its rounds.
//
// The journeys act as a person does: they bring a window forward by clicking into it or through
// the window manager, copy, press the panel's shortcut, wait to see the panel, and press keys, with
// no pause longer than a person's; then they wait for the bytes that should arrive and compare
// them exactly. A failed check says what arrived, where the panel's footer said Enter would paste
// and which windows the window manager made active.
#pragma once

#include "AppSession/AppSession.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::testing {

class JourneySession : public AppSession {
public:
    enum class Layout { shelf, palette };
    enum class Focusing { click, windowManager };

    struct Target {
        std::string name;
        std::string title;
        std::filesystem::path received;
        std::uint32_t window = 0;
        bool isTerminal = false;
    };

protected:
    explicit JourneySession(XvfbServer::Input input = XvfbServer::Input::postedOnly);
    ~JourneySession() override;
    // A failed journey keeps the application's log files in "journey-logs" beside the test
    // program, named after the test, and says where.
    void TearDown() override;

    // Starts tavlo-app in the layout; false (with the reason in the test's output) when it does not
    // come up.
    bool launch(Layout layout);

    const std::vector<Target>& targets() const { return targets_; }
    const Target& target(std::size_t round) const { return targets_[round % targets_.size()]; }

    void bringForward(const Target& target, Focusing how) const;
    // Copies with xclip while the target stays in front, and waits until the library keeps it.
    bool copyNew(const std::string& text) const;
    // Starts collecting with the queue's shortcut and copies three new texts, each named after
    // `prefix`, until the queue holds them; the three texts one after another, as they should
    // arrive, or none (with the reason in the test's output) when they were not queued.
    std::optional<std::string> queueThreeClips(const std::string& prefix) const;
    // The panel's shortcut, then the wait a person makes until the panel shows and takes keys.
    bool openPanel() const;
    bool waitForPanelClosed() const;
    // A round starts with no panel in the way, whatever the round before left.
    void closePanel() const;
    // Types as a hand does, each key after a pause of its own between `fastest` and `slowest`.
    void typeLikeAPerson(const std::string& text, std::chrono::milliseconds fastest, std::chrono::milliseconds slowest) const;
    // The short look a person takes at what the panel shows before pressing a key.
    static void glance();

    std::string receivedBy(const Target& target) const;
    // Waits until the target holds `before` and then exactly `expected`; false after the limit,
    // with what it holds then in `failure`.
    bool waitForArrival(const Target& target, const std::string& before, const std::string& expected, std::string& failure) const;
    // The round's check: `expected` arrives after `before`, once; counts the round when it did.
    void expectArrival(const Target& target, const std::string& before, const std::string& expected, int& arrived) const;
    // What a failed round prints: the bytes, the panel's destination and the active windows.
    std::string diagnosis(const Target& target, const std::string& before, const std::string& expected) const;
    // The last entries of the application's log files, one per line.
    std::string logTail() const;
    // How many times the application has logged the line so far.
    std::size_t timesLogged(std::string_view line) const;
    static std::string visible(const std::string& bytes);

    std::unique_ptr<AppProcess> app;

private:
    std::vector<Target> targets_;
    std::vector<std::unique_ptr<AppProcess>> programs_;
    std::unique_ptr<AppProcess> activeWindows_;
    std::vector<std::unique_ptr<AppProcess>> terminalKeys_;
    std::filesystem::path received_ = folder / "received";
};

} // namespace tavlo::testing
