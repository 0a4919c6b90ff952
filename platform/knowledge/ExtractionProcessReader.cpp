/*
 * Runs the extraction program as a child process for one document and talks to it in frames over
 * its pipes. openPDF and imageText start a session, send the document and read a first CBOR
 * answer; for a PDF the session then moves into the returned SourcePDF, whose page calls are
 * further requests to the same process. A failed exchange kills the process and ends the session.
 * The failure flag is kept per thread, not per reader: ask lastAnswerFailed on the same thread,
 * before another call overwrites it.
 */
#include "platform/knowledge/ExtractionProcessReader.h"

#include "platform/knowledge/ExtractionProtocol.h"
#include "platform/knowledge/TesseractTextRecognizer.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIVALEN_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRIVALEN_ADDRESS_SANITIZER 1
#endif

namespace brivalen {

namespace {

// Whether the last answer on this thread came from a process that failed rather than from the
// document.
thread_local bool lastFailed = false;

// One child process from start to end. Requests and answers carry no number and match by order
// alone, so a session holds one exchange at a time and does not go on after a failure: a late
// answer would be taken for the next request's.
class ExtractionSession {
public:
    ExtractionSession(const QString &program, int timeoutMs)
        : m_timeoutMs(timeoutMs)
    {
        m_process.setProgram(program);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        // One recognition thread: several documents may be read at once, and the recogniser's
        // spinning worker threads would starve one another and the interface.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        // Runs in the child between fork and exec, so it must keep to plain system calls, without
        // allocation or Qt. The niceness and limits set here carry over to the program.
        m_process.setChildProcessModifier([] {
            setpriority(PRIO_PROCESS, 0, 10);
            // Soft and hard limit are equal, so the program cannot raise its own. The 120 seconds
            // are CPU time of the whole process: the pages of one PDF share a single allowance.
            const rlimit cpu{ExtractionProcessReader::cpuLimitSeconds,
                             ExtractionProcessReader::cpuLimitSeconds};
            setrlimit(RLIMIT_CPU, &cpu);
#ifndef BRIVALEN_ADDRESS_SANITIZER
            // The address sanitizer reserves far more address space than this; its builds run
            // under the CPU limit and the time-out only.
            const rlimit memory{ExtractionProcessReader::memoryLimitBytes,
                                ExtractionProcessReader::memoryLimitBytes};
            setrlimit(RLIMIT_AS, &memory);
#endif
        });
    }
    ~ExtractionSession()
    {
        stop();
    }

    bool start(const QByteArray &kind, const QByteArray &bytes)
    {
        m_process.start(QIODevice::ReadWrite | QIODevice::Unbuffered);
        if (!m_process.waitForStarted(m_timeoutMs))
            return false;
        return send(ExtractionProtocol::frame(kind) + ExtractionProtocol::frame(bytes));
    }

    std::optional<QCborMap> request(const QCborArray &command)
    {
        if (!send(ExtractionProtocol::frame(command.toCborValue().toCbor())))
            return std::nullopt;
        return answer();
    }

    std::optional<QCborMap> answer()
    {
        if (m_failed)
            return std::nullopt;
        const auto payload = ExtractionProtocol::readFrame(m_process, m_timeoutMs);
        if (!payload) {
            fail();
            return std::nullopt;
        }
        const QCborValue value = QCborValue::fromCbor(*payload);
        if (!value.isMap()) {
            fail();
            return std::nullopt;
        }
        return value.toMap();
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // Closed input tells the program that no request follows. It gets two seconds to leave by
        // itself, then is killed; the last wait has no limit, so that the process has ended before
        // its QProcess is destroyed.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(m_failed ? 0 : 2000)) {
            m_process.kill();
            m_process.waitForFinished(-1);
        }
    }

private:
    bool send(const QByteArray &bytes)
    {
        if (m_failed || m_process.state() != QProcess::Running)
            return false;
        qint64 done = 0;
        // write may accept part of the bytes, so done advances by what it took. The time-out
        // applies to each wait for the pipe to drain, not to the whole document.
        while (done < bytes.size()) {
            const qint64 written = m_process.write(bytes.constData() + done, bytes.size() - done);
            if (written < 0) {
                fail();
                return false;
            }
            done += written;
            if (m_process.bytesToWrite() > 0 && !m_process.waitForBytesWritten(m_timeoutMs)) {
                fail();
                return false;
            }
        }
        while (m_process.bytesToWrite() > 0)
            if (!m_process.waitForBytesWritten(m_timeoutMs)) {
                fail();
                return false;
            }
        return true;
    }

    // A process that stopped answering is killed; what it had not answered reads as no text.
    void fail()
    {
        // Makes later requests return at once: when page 3 of 10 times out after 60 seconds, pages
        // 4 to 10 come back without text and without another wait.
        m_failed = true;
        m_process.kill();
        m_process.waitForFinished(-1);
    }

    QProcess m_process;
    int m_timeoutMs;
    bool m_failed = false;
};

class ProcessSourcePDF : public SourcePDF {
public:
    ProcessSourcePDF(std::unique_ptr<ExtractionSession> session, int pages)
        : m_session(std::move(session))
        , m_pages(pages)
    {
    }

    int pageCount() const override { return m_pages; }

    std::optional<QString> pageText(int index) override
    {
        const auto answer = m_session->request({QStringLiteral("text"), index});
        // No answer counts as a process failure. An answer without "text" is the program's word on
        // this page: the result is none, but the flag stays false.
        lastFailed = !answer;
        if (!answer || !answer->contains(QStringLiteral("text")))
            return std::nullopt;
        return answer->value(QStringLiteral("text")).toString();
    }

    QString recognizedPageText(int index) override
    {
        const auto answer = m_session->request({QStringLiteral("recognize"), index});
        lastFailed = !answer;
        return answer ? answer->value(QStringLiteral("text")).toString() : QString();
    }

private:
    std::unique_ptr<ExtractionSession> m_session;
    int m_pages;
};

} // namespace

ExtractionProcessReader::ExtractionProcessReader(QString program, int timeoutMs)
    : m_program(std::move(program))
    , m_timeoutMs(timeoutMs)
{
}

QString ExtractionProcessReader::installedProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/brivalen-extract");
}

QString ExtractionProcessReader::extractorVersion()
{
    // The first number changes with what the program reads and how.
    return QStringLiteral("brivalen-extract 1; tesseract %1 %2")
        .arg(TesseractTextRecognizer::engineVersion(),
             QLatin1String(TesseractTextRecognizer::languages));
}

std::unique_ptr<SourcePDF> ExtractionProcessReader::openPDF(const QByteArray &bytes)
{
    auto session = std::make_unique<ExtractionSession>(m_program, m_timeoutMs);
    // Assumed failed until an answer arrives, so that the early return below reports a process
    // that did not start or did not take the bytes.
    lastFailed = true;
    if (!session->start("pdf", bytes))
        return nullptr;
    const auto answer = session->answer();
    lastFailed = !answer;
    if (!answer || !answer->value(QStringLiteral("opened")).toBool())
        return nullptr;
    const qint64 pages = answer->value(QStringLiteral("pages")).toInteger();
    if (pages < 0 || pages > std::numeric_limits<int>::max())
        return nullptr;
    return std::make_unique<ProcessSourcePDF>(std::move(session), int(pages));
}

std::optional<QString> ExtractionProcessReader::imageText(const QByteArray &bytes)
{
    ExtractionSession session(m_program, m_timeoutMs);
    lastFailed = true;
    if (!session.start("image", bytes))
        return std::nullopt;
    const auto answer = session.answer();
    lastFailed = !answer;
    if (!answer || !answer->contains(QStringLiteral("text")))
        return std::nullopt;
    return answer->value(QStringLiteral("text")).toString();
}

bool ExtractionProcessReader::lastAnswerFailed() const
{
    return lastFailed;
}

// Starts a process just for this question. The temporary SourcePDF is destroyed as the expression
// ends, and its session then stops the process, which can take the two seconds of grace. The
// thread's failure flag is overwritten too.
bool ExtractionProcessReader::pdfOpens(const QByteArray &bytes)
{
    return openPDF(bytes) != nullptr;
}

} // namespace brivalen
