// One QApplication for the program's lifetime, made on first use.
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QByteArray>

namespace tavlo::testing {

void ensureQtApplication()
{
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "tavlo-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

} // namespace tavlo::testing
