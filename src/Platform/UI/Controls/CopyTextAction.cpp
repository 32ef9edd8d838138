/*
 * Keeps the handler behind one shared pointer, so copies of an action compare equal while two
 * built separately differ, even from the same function.
 */
#include "Platform/UI/Controls/CopyTextAction.h"

#include "Platform/Log/Logger.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tavlo::ui {

CopyTextAction::CopyTextAction()
    : CopyTextAction([](const std::string& text) {
          // Qt's clipboard needs an application object; without one the text is dropped and only a
          // notice logged.
          if (qGuiApp == nullptr) {
              Logger("com.pemtar.Tavlo", "ui").notice("Text was copied without a running application; the clipboard is unchanged");
              return;
          }
          QGuiApplication::clipboard()->setText(QString::fromStdString(text));
      })
{
}

CopyTextAction::CopyTextAction(std::function<void(const std::string& text)> handler)
    : handler_(std::make_shared<const std::function<void(const std::string&)>>(std::move(handler)))
{
}

} // namespace tavlo::ui
