#include "TavloSettingsUI/MessageBoxTitle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>

namespace tavlo::settingsui {

namespace {

// Room the frame takes beside the title (its icon and three buttons) less what the box already
// has beside its text (the icon column and the margins).
constexpr int frameButtonsAllowance = 48;

void fitTitle(QMessageBox& box)
{
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!text)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    text->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + frameButtonsAllowance);
}

class TitleWatch final : public QObject {
public:
    explicit TitleWatch(QMessageBox& box) : QObject(&box) { box.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            fitTitle(static_cast<QMessageBox&>(*watched));
        return false;
    }
};

} // namespace

void keepWindowTitleWhole(QMessageBox& box)
{
    fitTitle(box);
    new TitleWatch(box);
}

} // namespace tavlo::settingsui
