#include "SettingsWindowTesting.h"

#include "Platform/Text/ResourceBundle.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/EraseHistorySheet.h"
#include "TavloSettingsUI/HiddenSettingsSheet.h"
#include "TavloSettingsUI/MiddleElidedLabel.h"
#include "TavloSettingsUI/PrivacyLedgerView.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TestSupport/PendingTask.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocumentFragment>

#include <algorithm>
#include <iterator>
#include <set>

namespace tavlo::settingsui {
namespace {

using SettingsInTurkishTest = SettingsWindowTest;

QJsonObject catalogueTable(const char* language)
{
    const std::filesystem::path path = ResourceBundle::named("TavloKit_TavloSettingsUI.bundle").folder() / language / "Localizable.json";
    QFile file(QString::fromStdString(path.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The English texts whose Turkish differs: one of them on a Turkish page is a text left in English.
// Texts that are Turkish too ("Tab" on a keycap, though the tab separator is "Sekme") are not.
std::set<QString> englishOnlyTexts()
{
    const auto textsOf = [](const QJsonObject& table) {
        std::set<QString> texts;
        for (const QJsonValue value : table) {
            if (value.isString())
                texts.insert(value.toString());
            for (const QJsonValue variant : value.toObject())
                texts.insert(variant.toString());
        }
        return texts;
    };
    const std::set<QString> turkish = textsOf(catalogueTable("tr"));
    std::set<QString> texts;
    std::ranges::set_difference(textsOf(catalogueTable("en")), turkish, std::inserter(texts, texts.end()));
    return texts;
}

QString plainText(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text the page shows or gives a screen reader, with the widget that carries it. Names of
// applications and files (in labels cut in the middle) are the user's data, not the window's.
std::vector<std::pair<QString, const QWidget*>> textsOf(QWidget& page)
{
    std::vector<std::pair<QString, const QWidget*>> texts;
    const auto add = [&texts](const QString& text, const QWidget* widget) {
        if (!text.isEmpty())
            texts.emplace_back(text, widget);
    };
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (dynamic_cast<MiddleElidedLabel*>(widget))
            continue;
        add(widget->accessibleName(), widget);
        add(widget->accessibleDescription(), widget);
        add(widget->toolTip(), widget);
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(plainText(label->text()), widget);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text(), widget);
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group->title(), widget);
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            add(field->placeholderText(), widget);
        if (auto* menu = qobject_cast<QComboBox*>(widget))
            for (int index = 0; index < menu->count(); ++index)
                add(menu->itemText(index), widget);
        if (auto* list = qobject_cast<QListWidget*>(widget))
            for (int row = 0; row < list->count(); ++row)
                add(list->item(row)->text(), widget);
    }
    return texts;
}

// A shown text that is narrower than it needs, which Qt draws cut or elided.
std::vector<QString> cutTextsOf(QWidget& page)
{
    std::vector<QString> cut;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&page) || dynamic_cast<MiddleElidedLabel*>(widget))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            const bool fits =
                label->wordWrap() ? label->height() >= label->heightForWidth(label->width()) : label->width() >= label->sizeHint().width();
            if (!fits)
                cut.push_back(plainText(label->text()));
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && !button->text().isEmpty() && button->width() < button->sizeHint().width())
            cut.push_back(button->text());
        if (auto* menu = qobject_cast<QComboBox*>(widget); menu && menu->width() < menu->sizeHint().width())
            cut.push_back(menu->currentText());
    }
    return cut;
}

// Every pane in the smallest window, in Turkish: nothing in English, and no pane pushed wider than
// the window by the longer words (the layout tiles of the panel pane need more than the smallest
// window in every language). With TAVLO_SETTINGS_SCREENSHOTS set, each pane is also saved whole
// and as the window shows it, to be looked at.
TEST_F(SettingsInTurkishTest, EveryPaneSpeaksTurkishAndFitsTheSmallestWindow)
{
    const std::set<QString> englishOnly = englishOnlyTexts();
    ASSERT_GT(englishOnly.size(), 500u);
    const QString screenshots = qEnvironmentVariable("TAVLO_SETTINGS_SCREENSHOTS");
    for (const SettingsPane pane : allSettingsPanes()) {
        const QString name = QString::fromLatin1(rawValue(pane));
        SCOPED_TRACE(name.toStdString());
        auto view = makeView(pane, {}, Locale("tr_TR"));
        view->resize(view->minimumSize());
        view->show();
        main.runUntilIdle();
        QWidget& page = view->page();
        const int englishWidth = makePage(pane)->minimumSizeHint().width();
        EXPECT_LE(page.minimumSizeHint().width(), std::max(view->detail().viewport()->width(), englishWidth));
        for (const auto& [text, widget] : textsOf(*view))
            EXPECT_FALSE(englishOnly.contains(text)) << "in English: " << text.toStdString() << " (" << widget->metaObject()->className()
                                                     << " " << widget->objectName().toStdString() << ")";
        for (const QString& text : cutTextsOf(page))
            ADD_FAILURE() << "cut: " << text.toStdString();
        if (!screenshots.isEmpty()) {
            view->grab().save(screenshots + "/tr-window-" + name + ".png");
            view->resize(780, 560);
            auto whole = makePage(pane, {}, Locale("tr_TR"));
            whole->resize(view->detail().viewport()->width(), whole->heightForWidth(view->detail().viewport()->width()));
            whole->resize(whole->width(), std::max(whole->height(), whole->sizeHint().height()));
            // In pieces a picture viewer shows at full size.
            for (int top = 0, piece = 1; top < whole->height(); top += 1000, ++piece)
                whole->grab(QRect(0, top, whole->width(), std::min(1000, whole->height() - top)))
                    .save(screenshots + "/tr-pane-" + name + "-" + QString::number(piece) + ".png");
            main.runUntilIdle();
        }
    }
}

// What the panes open: the export sheet, the erase sheet, the hidden settings and the privacy
// ledger with an entry of each sentence it words.
TEST_F(SettingsInTurkishTest, TheSheetsAndTheLedgerSpeakTurkish)
{
    const std::set<QString> englishOnly = englishOnlyTexts();
    const Locale turkish("tr_TR");
    auto data = makePage(SettingsPane::data, {}, turkish);
    data->findChild<QPushButton*>("settings.data.export.button")->click();
    auto parent = std::make_unique<QWidget>();
    testing::LibraryFixture library;
    auto store = std::make_shared<LedgerRepository>(library.database);
    auto ledger = std::make_shared<LedgerModel>(store);
    constexpr std::int64_t openedAt = 1781039400000;
    for (const LedgerEntry::Kind kind : {LedgerEntry::Kind::started, LedgerEntry::Kind::captured, LedgerEntry::Kind::skippedConcealed,
                                         LedgerEntry::Kind::pasted, LedgerEntry::Kind::networkRequest, LedgerEntry::Kind::exported})
        testing::runToEnd(
            main, store->append(LedgerEntry{kind, Timestamp(openedAt - 60'000), std::nullopt, "org.gnome.TextEditor", std::nullopt}));
    auto ledgerView = std::make_unique<PrivacyLedgerView>(PrivacyLedgerView::Services{ledger, Preferences::inMemory(), {}, &main},
                                                          PrivacyLedgerView::Moment{Timestamp(openedAt), "Europe/Istanbul"}, turkish);
    ASSERT_TRUE(testing::runUntil(main, [&] { return ledgerView->periodEntries().size() == 6; }));
    const std::vector<std::pair<QString, QWidget*>> shown{
        {"export", data->findChild<QDialog*>("settings.data.export.title")},
        {"erase", makeEraseHistorySheet(parent.get(), turkish, [](bool, std::function<void()>) {})},
        {"hidden", makeHiddenSettingsSheet(turkish, parent.get())},
        {"ledger", ledgerView.get()},
    };
    const QString screenshots = qEnvironmentVariable("TAVLO_SETTINGS_SCREENSHOTS");
    for (const auto& [name, widget] : shown) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(widget, nullptr);
        widget->show();
        main.runUntilIdle();
        for (const auto& [text, carrier] : textsOf(*widget))
            EXPECT_FALSE(englishOnly.contains(text)) << "in English: " << text.toStdString() << " (" << carrier->metaObject()->className()
                                                     << " " << carrier->objectName().toStdString() << ")";
        for (const QString& text : cutTextsOf(*widget))
            ADD_FAILURE() << "cut: " << text.toStdString();
        if (!screenshots.isEmpty())
            widget->grab().save(screenshots + "/tr-sheet-" + name + ".png");
    }
}

} // namespace
} // namespace tavlo::settingsui
