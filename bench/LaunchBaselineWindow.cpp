// The launch benchmark's baseline: a bare Qt program that shows one window and, once the window is
// on screen, writes the file named by its argument; then it waits to be ended.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(400, 300);
    window.show();
    const QString marker = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTimer::singleShot(0, &window, [&] {
        QFile file(marker);
        if (file.open(QIODevice::WriteOnly))
            file.write("shown\n");
    });
    return QApplication::exec();
}
