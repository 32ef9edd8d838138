/*
 * Builds the pieces a data sheet is put together from: its column layout, title, notes, button row
 * and a folder chooser. Each function makes its widgets under the parent it is given and hands
 * back plain pointers, so Qt's parent tree owns them. Nothing is kept between calls. A sheet makes
 * its column first, since the title, notes and buttons are returned without being placed in any
 * layout.
 */
#include "TavloSettingsUI/SheetLayout.h"

#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

constexpr int dataSheetWidth = 440;
constexpr int dataSheetMargin = 20;
constexpr int dataSheetSpacing = 12;
constexpr double sheetNoteSymbolSide = 14;

} // namespace

QVBoxLayout* sheetColumn(QDialog& sheet)
{
    sheet.setFixedWidth(dataSheetWidth);
    auto* column = new QVBoxLayout(&sheet);
    column->setContentsMargins(dataSheetMargin, dataSheetMargin, dataSheetMargin, dataSheetMargin);
    column->setSpacing(dataSheetSpacing);
    // The dialog follows the layout's size hint, so it resizes by itself when a row is shown,
    // hidden or rewrapped.
    column->setSizeConstraint(QLayout::SetFixedSize);
    return column;
}

QLabel* sheetTitle(const std::string& key, const Locale& locale, QWidget* parent)
{
    auto* title = new QLabel(settingsText(key, locale), parent);
    title->setFont(tokenFont(TavloFont::bodyEmphasis));
    title->setWordWrap(true);
    return title;
}

QWidget* sheetNote(std::string_view symbol, const TavloColorToken& color, const std::string& key, const Locale& locale, QWidget* parent)
{
    auto* note = new QWidget(parent);
    note->setObjectName(QString::fromStdString(key));
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(note);
    icon->setPixmap(settingsSymbolPixmap(std::string(symbol), color, sheetNoteSymbolSide, *note));
    auto* text = new QLabel(settingsText(key, locale), note);
    text->setFont(tokenFont(TavloFont::meta));
    text->setWordWrap(true);
    // Top alignment keeps the symbol beside the first line when the text wraps.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return note;
}

void openFolderChooser(QWidget& parent, const QString& title, std::function<void(std::filesystem::path)> chosen)
{
    auto* dialog = new QFileDialog(&parent, title);
    // Qt's own dialog in Directory mode still lists files, as long as ShowDirsOnly stays off.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::Directory);
    // The dialog deletes itself once closed, so no caller keeps a pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [chosen = std::move(chosen)](const QString& folder) { chosen(std::filesystem::path(folder.toStdString())); });
    // Returns at once; `chosen` runs later from the event loop, so what it captures must still be
    // valid then.
    dialog->open();
}

std::tuple<QHBoxLayout*, QPushButton*, QPushButton*> sheetButtons(const std::string& closeKey, const std::string& primaryKey,
                                                                  const Locale& locale, QWidget* parent)
{
    // The row has no parent until the caller adds it to a layout, while the buttons already belong
    // to `parent`.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* close = new QPushButton(settingsText(closeKey, locale), parent);
    close->setObjectName(QString::fromStdString(closeKey));
    // Push buttons in a dialog are auto-default, so without this the closing button would take
    // Return while it has the focus.
    close->setAutoDefault(false);
    auto* primary = new QPushButton(settingsText(primaryKey, locale), parent);
    primary->setObjectName(QString::fromStdString(primaryKey));
    primary->setDefault(true);
    row->addWidget(close);
    row->addWidget(primary);
    return {row, close, primary};
}

} // namespace tavlo::settingsui
