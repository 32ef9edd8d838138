#include "Platform/UI/Input/KeyCatcher.h"

#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Input/KeyRecording.h"

#include <QTimer>
#include <QWidget>

namespace tavlo::ui {
namespace {

class KeyCatcherWidget final : public QWidget {
public:
    explicit KeyCatcherWidget(QWidget& host) : QWidget(&host), recording_(new KeyRecording(this))
    {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        // The new view is placed and shown at the layout after this one: recording starts once the
        // widget is in its window, so the grab is taken on the shown window.
        QTimer::singleShot(0, this, [this] { start(); });
    }
    // The base class gives the focus away as it goes, after `configuration` has gone: a cancel
    // heard then would call a handler no longer there.
    ~KeyCatcherWidget() override { recording_->stop(); }

    KeyCatcherConfiguration configuration;

private:
    void start()
    {
        recording_->start({[this](std::optional<RecordedKey> key) {
                               if (auto onKey = configuration.onKey)
                                   onKey(key);
                           },
                           [this] {
                               if (auto onCancel = configuration.onCancel)
                                   onCancel();
                           }});
    }

    KeyRecording* recording_;
};

class KeyCatcherKind final : public HostedWidgetKind {
public:
    explicit KeyCatcherKind(KeyCatcherConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "KeyCatcher"; }
    Size measure(Proposal, const EnvironmentValues&, const TextMeasurer&) const override { return {1, 1}; }
    QWidget* make(QWidget& host) const override { return new KeyCatcherWidget(host); }
    void update(QWidget& widget, const EnvironmentValues&) const override
    {
        static_cast<KeyCatcherWidget&>(widget).configuration = configuration_;
    }
    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        node.text = LayoutDump::DrawnText{.text = KeyRecording::isRecordingIn(&widget) ? "recording" : "idle", .lineCount = 1};
    }

private:
    KeyCatcherConfiguration configuration_;
};

} // namespace

View KeyCatcher(KeyCatcherConfiguration configuration)
{
    return Hosted(std::make_shared<const KeyCatcherKind>(std::move(configuration)))
        .focusable()
        .frame(FixedFrame{1, 1})
        .accessibilityHidden(true);
}

} // namespace tavlo::ui
