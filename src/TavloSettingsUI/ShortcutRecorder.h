// The shortcut field of the settings panes: shows the current binding as a keycap, records the
// next key press when clicked, asks the validator whether the combination may be used, and then
// hands it to the owner or shows why not: a refusal, or a conflict with the choice to record
// another combination or to use this one anyway. The recorder stores nothing; the owner's change
// handler does, and the owner shows the stored value back through `setCombo`.
//
// States: idle, recording (the field holds the keyboard, KeyRecording.h), refused and conflict (a
// recorded combination the validator did not accept, shown under the field until the next click).
// The handler is called at most once per recording: with a combination accepted or kept despite a
// conflict, or with none when Backspace or Delete cleared it; never for a refusal or a cancel.
// Esc cancels, and so does the field losing the focus. For the two filter commands a note says
// when the bound key is punctuation the current keyboard layout moves. Main thread only.
#pragma once

#include "TavloDomain/KeyCombo.h"
#include "TavloSettingsUI/ShortcutValidator.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

class ShortcutRecorder final : public QWidget {
public:
    using OnChange = std::function<void(std::optional<KeyCombo>)>;
    enum class State { idle, recording, refused, conflict };

    ShortcutRecorder(std::optional<KeyCombo> combo, ShortcutContext context, OnChange onChange, const SettingsPaneEnvironment& environment,
                     QWidget* parent = nullptr);
    ~ShortcutRecorder() override;

    // The stored binding, shown from now on; what is pending stays.
    void setCombo(std::optional<KeyCombo> combo);
    // Listens for the next combination, as a click on the field does.
    void startRecording();
    const std::optional<KeyCombo>& combo() const;
    State state() const;
    // The clickable field; it takes the keyboard while recording.
    QAbstractButton* field() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace tavlo::settingsui
