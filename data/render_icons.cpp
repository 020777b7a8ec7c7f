// Renders the game's one SVG picture at the sizes that menus, docks and launchers look up in the
// icon theme, so the PNGs never drift from the picture. It reads the SVG through Qt's image
// plugin for it, so the build needs nothing the game does not already need.
//   render_icons SVG OUTPUT_DIR NAME SIZE...  writes OUTPUT_DIR/SIZExSIZE/apps/NAME.png
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>

#include <cstdio>

namespace {

bool fail(const QString &message)
{
    std::fprintf(stderr, "render_icons: %s\n", qPrintable(message));
    return false;
}

bool renderIcon(const QString &svg, const QString &outputDir, const QString &name, int size)
{
    QImageReader reader(svg, "svg");
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("cannot render %1 at %2 px: %3").arg(svg).arg(size)
                        .arg(reader.errorString()));
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outputDir).arg(size);
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("cannot make %1").arg(dir));
    QImageWriter writer(QStringLiteral("%1/%2.png").arg(dir, name), "png");
    if (!writer.write(image))
        return fail(QStringLiteral("cannot write %1: %2").arg(writer.fileName(), writer.errorString()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5) {
        fail(QStringLiteral("usage: render_icons SVG OUTPUT_DIR NAME SIZE..."));
        return 2;
    }
    for (const QString &argument : arguments.mid(4)) {
        bool isNumber = false;
        const int size = argument.toInt(&isNumber);
        if (!isNumber || size <= 0) {
            fail(QStringLiteral("'%1' is not a size in pixels").arg(argument));
            return 2;
        }
        if (!renderIcon(arguments.at(1), arguments.at(2), arguments.at(3), size))
            return 1;
    }
    return 0;
}
