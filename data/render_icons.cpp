// Renders the game's one SVG picture at the sizes that menus, docks and launchers look up in the
// icon theme, so the PNGs never drift from the picture. It reads the SVG through Qt's image
// plugin for it, so the build needs nothing the game does not already need.
//   render_icons SVG OUTPUT_DIR NAME SIZE...  writes OUTPUT_DIR/SIZExSIZE/apps/NAME.png
//   render_icons --ico SVG OUTPUT SIZE...     writes one Windows icon file with every size
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

bool fail(const QString &message)
{
    std::fprintf(stderr, "render_icons: %s\n", qPrintable(message));
    return false;
}

std::optional<QImage> render(const QString &svg, int size)
{
    QImageReader reader(svg, "svg");
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (image.isNull()) {
        fail(QStringLiteral("cannot render %1 at %2 px: %3").arg(svg).arg(size)
                 .arg(reader.errorString()));
        return std::nullopt;
    }
    return image;
}

bool renderIcon(const QString &svg, const QString &outputDir, const QString &name, int size)
{
    const std::optional<QImage> image = render(svg, size);
    if (!image)
        return false;
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outputDir).arg(size);
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("cannot make %1").arg(dir));
    QImageWriter writer(QStringLiteral("%1/%2.png").arg(dir, name), "png");
    if (!writer.write(*image))
        return fail(QStringLiteral("cannot write %1: %2").arg(writer.fileName(), writer.errorString()));
    return true;
}

void appendLittleEndian(QByteArray &bytes, quint32 value, int width)
{
    for (int byte = 0; byte < width; ++byte)
        bytes.append(char((value >> (8 * byte)) & 0xFF));
}

// An icon file whose images are PNG data, as Windows has read them since Vista: a header, one
// directory entry per size (a size of 256 is written as 0), then the images.
bool writeIco(const QString &svg, const QString &output, const QList<int> &sizes)
{
    QByteArray header;
    QByteArray images;
    appendLittleEndian(header, 0, 2);
    appendLittleEndian(header, 1, 2);
    appendLittleEndian(header, quint32(sizes.size()), 2);
    const int dataStart = 6 + 16 * int(sizes.size());
    for (const int size : sizes) {
        const std::optional<QImage> image = render(svg, size);
        if (!image)
            return false;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image->convertToFormat(QImage::Format_ARGB32).save(&buffer, "png"))
            return fail(QStringLiteral("cannot encode the %1 px image").arg(size));
        header.append(char(size >= 256 ? 0 : size));
        header.append(char(size >= 256 ? 0 : size));
        appendLittleEndian(header, 0, 2); // no palette, reserved
        appendLittleEndian(header, 1, 2); // colour planes
        appendLittleEndian(header, 32, 2); // bits per pixel
        appendLittleEndian(header, quint32(png.size()), 4);
        appendLittleEndian(header, quint32(dataStart + images.size()), 4);
        images.append(png);
    }
    QFile file(output);
    const QByteArray bytes = header + images;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(output, file.errorString()));
    return true;
}

// The sizes named from `first` on, or nullopt after saying which one is no size up to `largest`.
std::optional<QList<int>> sizesOf(const QStringList &arguments, int first, int largest)
{
    QList<int> sizes;
    for (const QString &argument : arguments.mid(first)) {
        bool isNumber = false;
        const int size = argument.toInt(&isNumber);
        if (!isNumber || size <= 0 || size > largest) {
            fail(QStringLiteral("'%1' is not a size in pixels up to %2").arg(argument).arg(largest));
            return std::nullopt;
        }
        sizes.append(size);
    }
    return sizes;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5) {
        fail(QStringLiteral("usage: render_icons SVG OUTPUT_DIR NAME SIZE... | "
                            "render_icons --ico SVG OUTPUT SIZE..."));
        return 2;
    }
    const bool ico = arguments.at(1) == QLatin1String("--ico");
    // An icon file has a byte for each side of an image.
    const std::optional<QList<int>> sizes = sizesOf(arguments, 4, ico ? 256 : 1 << 16);
    if (!sizes)
        return 2;
    if (ico)
        return writeIco(arguments.at(2), arguments.at(3), *sizes) ? 0 : 1;
    for (const int size : *sizes) {
        if (!renderIcon(arguments.at(1), arguments.at(2), arguments.at(3), size))
            return 1;
    }
    return 0;
}
