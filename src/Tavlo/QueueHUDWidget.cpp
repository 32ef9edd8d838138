#include "Tavlo/QueueHUDWidget.h"

#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Tavlo/DesktopTheme.h"
#include "TavloPanelUI/Queue/QueueHUDView.h"

#include <cmath>

namespace tavlo {
QueueHUDWidget::QueueHUDWidget(std::shared_ptr<AppModel> app, std::shared_ptr<PanelSounds> sounds, MainExecutor& main, DesktopTheme& theme)
    : ui::ViewWidget(QueueHUDView{std::move(app), std::move(sounds)}, main, ui::QtTextMeasurer::shared())
{
    setObjectName("QueueHUDView");
    themeFollowed_ = theme.follow(tree());
}

QSize QueueHUDWidget::sizeHint() const
{
    // Measuring lays the tree out at its ideal size, which is the size the window then takes.
    const ui::Size ideal = const_cast<QueueHUDWidget*>(this)->tree().layout(ui::Proposal{});
    return {static_cast<int>(std::ceil(ideal.width)), static_cast<int>(std::ceil(ideal.height))};
}

} // namespace tavlo
