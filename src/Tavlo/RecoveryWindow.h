// The window the launch shows when the library is damaged or missing, titled with the product's
// name alone, hosting the recovery screen over the recovery model. It only shows the screen; the
// launch awaits the model's outcome and closes the window. Closing it with the window manager
// counts as quitting. Main thread only.
#pragma once

#include "TavloAppCore/DatabaseRecoveryModel.h"

#include "Platform/UI/EnvironmentValues.h"

#include <QWidget>

#include <memory>

namespace tavlo {

class MainExecutor;

namespace ui {
class ViewWidget;
}

class RecoveryWindow final : public QWidget {
public:
    // `main` must outlive the window.
    RecoveryWindow(std::shared_ptr<DatabaseRecoveryModel> model, MainExecutor& main, ui::EnvironmentValues environment = {});

    ui::ViewWidget* content() const { return content_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::shared_ptr<DatabaseRecoveryModel> model_;
    ui::ViewWidget* content_;
};

} // namespace tavlo
