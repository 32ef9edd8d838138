/*
 * Forwards pushes and pops to Qt's override cursors through one shared instance, made on first
 * use; since all callers share that stack, each push needs its own pop.
 */
#include "Platform/UI/Input/CursorStack.h"

#include <QCursor>
#include <QGuiApplication>

namespace tavlo::ui {
namespace {

class ApplicationCursorStack final : public CursorStack {
public:
    void push(Shape) override { QGuiApplication::setOverrideCursor(QCursor(Qt::SizeHorCursor)); }
    void pop() override { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

std::shared_ptr<CursorStack> CursorStack::application()
{
    static const std::shared_ptr<CursorStack> stack = std::make_shared<ApplicationCursorStack>();
    return stack;
}

} // namespace tavlo::ui
