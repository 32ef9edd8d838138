// The panel's root view: a placeholder surface until the panel's views exist, which tells its
// controller when it draws, so the first frame after a show ends the opening's interval.
#pragma once

#include <QWidget>

namespace tavlo {

class PanelController;

class PanelRootView final : public QWidget {
public:
    // The controller must outlive the view.
    PanelRootView(PanelController& controller, bool floatsLifts);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PanelController& controller_;
};

} // namespace tavlo
