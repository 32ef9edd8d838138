// Another application for the drag-and-drop end to end: a plain Qt window, titled "Drop Peer",
// that takes any drop and writes what it was given to the file named by its one argument (the
// offered formats one a line, then the actions offered, then the UTF-8 text and the HTML it read;
// each position of a drag over it adds a line to "<file>.over"),
// and that drags the text "peer text" out of itself when the left button is pressed and moved.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace {

class DropPeer final : public QWidget {
public:
    explicit DropPeer(QString record) : record_(std::move(record))
    {
        setWindowTitle("Drop Peer");
        setAcceptDrops(true);
        resize(300, 300);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        event->acceptProposedAction();
        markOver();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        event->acceptProposedAction();
        markOver();
    }

    void dropEvent(QDropEvent* event) override
    {
        const QMimeData* data = event->mimeData();
        QByteArray written;
        for (const QString& format : data->formats())
            written += "format " + format.toUtf8() + "\n";
        written += "actions " + QByteArray::number(static_cast<int>(event->possibleActions())) + "\n";
        written += "text " + data->data("text/plain;charset=utf-8") + "\n";
        written += "html " + data->data("text/html") + "\n";
        event->setDropAction(Qt::CopyAction);
        event->accept();
        QFile file(record_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(written);
    }

    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || (event->position().toPoint() - pressedAt_).manhattanLength() < 8)
            return;
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setText("peer text");
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction | Qt::MoveAction);
    }

private:
    // One line a position the drag reported over the window, in "<record>.over", so the test
    // releases only once the source has been told the drop is taken.
    void markOver()
    {
        QFile file(record_ + ".over");
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write("over\n");
    }

    QString record_;
    QPoint pressedAt_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    DropPeer peer(QString::fromLocal8Bit(argv[1]));
    peer.move(900, 100);
    peer.show();
    return application.exec();
}
