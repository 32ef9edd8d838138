// The keyboard side of a shortcut field while it records: the widget it is started on keeps the
// focus and an X keyboard grab, so combinations the desktop, another client or our own global
// shortcuts have grabbed reach it instead of firing; it accepts every shortcut override, so window
// shortcuts (Ctrl+W, Ctrl+Q) are recorded rather than performed; and each press becomes a key
// combination in the design's codes (the position whose US symbol the press typed, ShortcutKeys,
// and the modifiers held, less a Shift the layout needed for that symbol).
//
// While recording:
//   - a modifier key alone, a lock key, or a key without a design code is ignored;
//   - Esc without modifiers cancels; Backspace or Delete without modifiers clears;
//   - any other key (Esc, Backspace and Delete with modifiers too) is reported as a combination;
//   - the widget losing the focus, being hidden or its window losing activation cancels.
// Every way out ends the grab. Main thread only.
#pragma once

#include "Platform/UI/Input/RecordedKey.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace tavlo::ui {

class KeyRecording final : public QObject {
public:
    struct Handlers {
        // A combination, or none for the clearing keys.
        std::function<void(std::optional<RecordedKey>)> onKey;
        std::function<void()> onCancel;
    };

    // Records on `target`, which must outlive the recording.
    explicit KeyRecording(QWidget* target);
    ~KeyRecording() override;

    void start(Handlers handlers);
    // Ends recording without reporting anything; does nothing when not recording.
    void stop();
    bool isRecording() const { return recording_; }

    // What a key press reads as: the combination, or none when the press is ignored (a modifier
    // or lock key alone, a key without a design code).
    static std::optional<RecordedKey> recordedKey(const QKeyEvent& event);
    // Whether the widget is a field that records now; the application's own window shortcuts leave
    // its keys to it.
    static bool isRecordingIn(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void holdGrab(int attemptsLeft);

    QWidget* target_;
    Handlers handlers_;
    bool recording_ = false;
};

} // namespace tavlo::ui
