#include "bench/bare_window.h"

#include <QApplication>
#include <QSize>
#include <QStringList>

// bench_bare_window WIDTHxHEIGHT: shows the bare window until it is closed or killed.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList size = QApplication::arguments().value(1).split(QLatin1Char('x'));
    BareWindow window(QSize(size.value(0).toInt(), size.value(1).toInt()).expandedTo(QSize(1, 1)));
    window.show();
    return QApplication::exec();
}
