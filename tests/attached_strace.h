#pragma once

#ifndef _WIN32

// Makes the system fail, slow or trace the calls of this process, as a faulty disk would, by
// attaching strace to all its threads, and those they start, for as long as the object lives.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <unistd.h>

// A build root or a container may have no strace: the tests that need it skip there.
inline bool straceMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty();
}

// Skips the running test where strace is missing.
#define SKIP_WITHOUT_STRACE()                                                                     \
    if (straceMissing())                                                                          \
    GTEST_SKIP() << "strace is missing: it slows or fails the system calls this test needs"

class AttachedStrace {
public:
    // The options after "strace -p PID -o TRACE", such as { "-e", "inject=fdatasync:error=EIO" }.
    explicit AttachedStrace(
        const QStringList &options, const QString &trace = QStringLiteral("/dev/null"))
    {
        m_strace.setProcessChannelMode(QProcess::SeparateChannels);
        m_strace.setReadChannel(QProcess::StandardError);
        m_strace.start(QStringLiteral("strace"),
            QStringList { QStringLiteral("-f"), QStringLiteral("-p"), QString::number(::getpid()),
                QStringLiteral("-o"), trace }
                + options);
        m_attached = awaitMessage("attached");
    }
    ~AttachedStrace()
    {
        // On SIGTERM strace detaches and lets the process run on untraced.
        m_strace.terminate();
        awaitMessage("detached");
        m_strace.waitForFinished(10000);
    }
    AttachedStrace(const AttachedStrace &) = delete;
    AttachedStrace &operator=(const AttachedStrace &) = delete;

    bool attached() const { return m_attached; }

    // Faults for one call, as "fdatasync:error=EIO".
    static QStringList injecting(const QString &injection)
    {
        return { QStringLiteral("-e"),
            QStringLiteral("trace=") + injection.section(QLatin1Char(':'), 0, 0),
            QStringLiteral("-e"), QStringLiteral("inject=") + injection };
    }

private:
    // strace says on its error channel when it has attached or detached.
    bool awaitMessage(const char *word)
    {
        while (!m_messages.contains(word) && m_strace.waitForReadyRead(10000))
            m_messages += m_strace.readAllStandardError();
        return m_messages.contains(word);
    }

    QByteArray m_messages;
    QProcess m_strace;
    bool m_attached = false;
};

#endif
