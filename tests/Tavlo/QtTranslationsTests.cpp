// Qt's own words in Tavlo's Qt windows: with Qt's Turkish translations installed, a text field's
// context menu reads in Turkish; nothing is loaded for English or for a language the system has
// no translations of.
#include "Tavlo/QtTranslations.h"

#include "UITestSupport/QtTestApplication.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

QStringList contextMenuTexts()
{
    QLineEdit field("text");
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

TEST(QtTranslations, ATextFieldsMenuReadsInTheLanguageOfMessages)
{
    testing::ensureQtApplication();
    EXPECT_EQ(qtTranslations("en"), nullptr);
    EXPECT_EQ(qtTranslations("xx"), nullptr);
    const std::unique_ptr<QTranslator> turkish = qtTranslations("tr");
    if (!turkish)
        GTEST_SKIP() << "Qt's Turkish translations are not installed here (qt6-translations-l10n)";
    const QStringList english = contextMenuTexts();
    QCoreApplication::installTranslator(turkish.get());
    const QStringList inTurkish = contextMenuTexts();
    QCoreApplication::removeTranslator(turkish.get());
    ASSERT_EQ(inTurkish.size(), english.size());
    ASSERT_FALSE(english.isEmpty());
    for (qsizetype index = 0; index < english.size(); ++index)
        EXPECT_NE(inTurkish[index], english[index]) << english[index].toStdString();
}

} // namespace
} // namespace tavlo
