#include "Tavlo/RecoveryWindow.h"

#include "TavloOnboardingUI/DatabaseRecoveryView.h"

#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace tavlo {

RecoveryWindow::RecoveryWindow(std::shared_ptr<DatabaseRecoveryModel> model, MainExecutor& main, ui::EnvironmentValues environment)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), model_(model),
      content_(new ui::ViewWidget(DatabaseRecoveryView{std::move(model)}, main, ui::QtTextMeasurer::shared(), std::move(environment), this))
{
    setWindowTitle("Tavlo");
    setObjectName("TavloRecovery");
    content_->setObjectName("DatabaseRecoveryView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    // The screen's height follows its texts, with room for the error paragraph.
    const ui::Size size = content_->tree().layout({std::nullopt, std::nullopt});
    setFixedSize(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)) + 48);
}

void RecoveryWindow::closeEvent(QCloseEvent* event)
{
    // A repair that runs moves the library's files at its end: the window stays until it has.
    if (model_->isRepairing.get()) {
        event->ignore();
        return;
    }
    model_->quit();
    QWidget::closeEvent(event);
}

} // namespace tavlo
