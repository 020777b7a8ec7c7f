#include "controls/accessibility.h"
#include "runtime/application.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform cannot raise windows or grab the keyboard and says so at every popup.
void quietOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        standardHandler(type, context, text);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietOffscreenNotices);
    QApplication qtApplication(argc, argv);
#ifdef _WIN32
    // The offscreen platform on Windows renders with FreeType's full hinting, where the Linux run
    // gets the slight hinting Debian's fontconfig sets; the same hinting on both makes the same
    // pixels, so that a measure taken on the screen means the same on each.
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
#endif
    installAccessibility();
    Application->setTitle(QStringLiteral("Quintaro"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
