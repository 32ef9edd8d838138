// The style of the tray menu: draws what QMenu cannot, from the fields the menu packs into each
// item's style option: the title with its emphasized part in the code font, a second line under
// it, and the key column in the desktop's spelling. Everything else is the application's style.
#pragma once

#include <QProxyStyle>

#include <optional>

namespace tavlo {

class MenuBarMenuStyle final : public QProxyStyle {
public:
    // What one item shows, packed into and read from the option's text.
    struct Fields {
        QString title;
        QString subtitle;
        QString key;
        qsizetype emphasisStart = -1; // in `title`; -1 for none
        qsizetype emphasisLength = 0;
    };
    static QString pack(const Fields& fields);
    static std::optional<Fields> unpack(const QString& text);

    // One shared style for every tray menu; it lives as long as the application.
    static MenuBarMenuStyle* shared();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};

} // namespace tavlo
