// The container of a findable settings row: it carries the row's key (also its object name, so a
// search can find it) and, while the window's highlighted key equals that key, draws the accent
// at 18 % in a rounded rectangle (radius 8) reaching 4 points beyond the row, beneath the row's
// controls. The fill fades in and out with the fade-in motion on the window's frame clock.
#pragma once

#include "Platform/UI/Animation/Animation.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
class FrameClock;
}

namespace tavlo::settingsui {

class SettingsSearchAnchor : public QWidget {
public:
    static constexpr double highlightOpacity = 0.18;

    explicit SettingsSearchAnchor(std::string key, QWidget* parent = nullptr);

    const std::string& key() const { return key_; }
    bool isHighlighted() const { return highlighted_; }
    // The accent's opacity drawn now: 0 to `highlightOpacity`, following the fade.
    double fillOpacity() const;
    bool isFading() const;

    // Moves the fill towards the new state with `fade` on `clock`, which must outlive the anchor's
    // fade; the clock's owner repaints while anything fades.
    void setHighlighted(bool highlighted, const ui::FrameClock& clock, ui::Animation fade);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string key_;
    bool highlighted_ = false;
    const ui::FrameClock* clock_ = nullptr;
    ui::Animation fade_;
    double fadeStart_ = 0;
    double fromOpacity_ = 0;
};

// Every anchor under `root`, in the order of the widget tree.
std::vector<SettingsSearchAnchor*> settingsAnchors(QWidget& root);
// Sets every anchor under `root` to the highlighted key (none clears them all); true while any
// of them still fades.
bool applySettingsHighlight(QWidget& root, const std::optional<std::string>& key, const ui::FrameClock& clock, ui::Animation fade);
// The anchor under `root` that carries `key`, or none.
SettingsSearchAnchor* findSettingsAnchor(QWidget& root, const std::string& key);

} // namespace tavlo::settingsui
