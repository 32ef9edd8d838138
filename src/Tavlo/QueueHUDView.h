// The paste queue's heads-up view: a placeholder of fixed size (240 × 44) until the panel's
// chrome provides the real one.
#pragma once

#include <QWidget>

namespace tavlo {

class QueueHUDView final : public QWidget {
public:
    QueueHUDView();

    QSize sizeHint() const override { return {240, 44}; }
};

} // namespace tavlo
