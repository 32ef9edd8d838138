// Another application for the drag-and-drop end to end: a plain Qt window, titled "Drop Peer",
// that takes any drop and writes what it was given to the file named by its one argument (the
// offered formats one a line, then the actions offered, then the UTF-8 text and the HTML it read;
// each position of a drag over it adds a line to "<file>.over", and each client message the X
// server brings it, XDND's and the window manager's, a line to "<file>.xdnd", for a test to show
// when a drag went astray),
// and that drags the text "peer text" out of itself when the left button is pressed and moved,
// writing "taken" or "refused" to "<file>.dragged" when that drag ends.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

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
        writeWhole(record_, written);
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
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction);
        writeWhole(record_ + ".dragged", done == Qt::IgnoreAction ? "refused\n" : "taken\n");
    }

private:
    // The test reads a record as soon as it is there, so it appears only once written whole.
    static void writeWhole(const QString& path, const QByteArray& bytes)
    {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            file.commit();
    }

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

// The client messages in the order they came: the time, the message's name and, for an XDND
// position, where on the screen the pointer was.
class XdndLog final : public QAbstractNativeEventFilter {
public:
    explicit XdndLog(QString file) : file_(std::move(file)) { }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        QByteArray line = QTime::currentTime().toString("HH:mm:ss.zzz ").toUtf8() + nameOf(client->type);
        if (line.endsWith("XdndPosition")) {
            const std::uint32_t at = client->data.data32[2];
            line += " " + QByteArray::number(at >> 16) + "," + QByteArray::number(at & 0xffff);
        }
        QFile file(file_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line + "\n");
        return false;
    }

private:
    static QByteArray nameOf(xcb_atom_t atom)
    {
        xcb_connection_t* connection = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr), &std::free);
        if (!reply)
            return QByteArray::number(atom);
        return QByteArray(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
    }

    QString file_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    XdndLog log(QString::fromLocal8Bit(argv[1]) + ".xdnd");
    application.installNativeEventFilter(&log);
    DropPeer peer(QString::fromLocal8Bit(argv[1]));
    // Pressing on the peer must not take the focus from the panel, which closes without it.
    peer.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    peer.setAttribute(Qt::WA_ShowWithoutActivating);
    peer.move(900, 100);
    peer.show();
    return application.exec();
}
