// The application's peak resident memory over its first 40 seconds on a vault of 10,000 memos
// and 10,000 pages (the library loads, the knowledge index builds, the mirror pass runs),
// offscreen, with the vault's size on disk beside it. The vault is the one LibraryWindowBenchmark
// writes; the application is the one built beside this program.
//
// Arguments: an optional number of seconds to watch instead of 40.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <cstdio>
#include <optional>

namespace {

// A field of /proc/<pid>/status in kibibytes ("VmRSS", "VmHWM").
std::optional<qint64> statusKiB(qint64 pid, const QByteArray &field)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return std::nullopt;
}

// The processes started by `pid`, and theirs (the web engine's helpers).
QList<qint64> descendants(qint64 pid)
{
    QList<qint64> found;
    QList<qint64> parents{pid};
    while (!parents.isEmpty()) {
        const qint64 parent = parents.takeFirst();
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(parent));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            bool ok = false;
            const qint64 id = child.trimmed().toLongLong(&ok);
            if (ok) {
                found.append(id);
                parents.append(id);
            }
        }
    }
    return found;
}

// Bytes the vault's files take on disk, and their count.
std::pair<qint64, qint64> diskUsage(const QString &root)
{
    qint64 bytes = 0;
    qint64 files = 0;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat status {};
        if (::lstat(QFile::encodeName(it.next()).constData(), &status) == 0) {
            bytes += qint64(status.st_blocks) * 512;
            ++files;
        }
    }
    return {bytes, files};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 40;
    const QString here = QCoreApplication::applicationDirPath();
    const QString writer = here + QStringLiteral("/LibraryWindowBenchmark");
    const QString program = QDir(here).absoluteFilePath(QStringLiteral("../app/brivalen"));
    if (!QFileInfo(program).isExecutable() || !QFileInfo(writer).isExecutable()) {
        std::fprintf(stderr, "build brivalen and LibraryWindowBenchmark first\n");
        return 1;
    }

    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.path() + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("BRIVALEN_BENCH_VAULT"), folder.path());

    QProcess write;
    write.setProcessEnvironment(environment);
    write.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    write.start(writer, {});
    if (!write.waitForFinished(-1) || write.exitCode() != 0) {
        std::fprintf(stderr, "the vault could not be written\n");
        return 1;
    }
    const QString vault = folder.path() + QStringLiteral("/Brivalen");
    const auto [vaultBytes, vaultFiles] = diskUsage(vault);

    environment.remove(QStringLiteral("BRIVALEN_BENCH_VAULT"));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setStandardOutputFile(QProcess::nullDevice());
    app.setStandardErrorFile(folder.path() + QStringLiteral("/brivalen.log"));
    app.start(program, {});
    if (!app.waitForStarted(30000)) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    const qint64 pid = app.processId();

    // The main process's high-water mark is the kernel's; the helpers' are sampled.
    QElapsedTimer timer;
    timer.start();
    qint64 peakKiB = 0;
    qint64 peakAtMs = 0;
    qint64 peakWithHelpersKiB = 0;
    bool exited = false;
    while (timer.elapsed() < seconds * 1000) {
        if (app.waitForFinished(100)) {
            exited = true;
            break;
        }
        const std::optional<qint64> rss = statusKiB(pid, "VmRSS");
        const std::optional<qint64> high = statusKiB(pid, "VmHWM");
        if (!rss || !high)
            continue;
        if (*high > peakKiB) {
            peakKiB = *high;
            peakAtMs = timer.elapsed();
        }
        qint64 total = *rss;
        for (qint64 child : descendants(pid))
            total += statusKiB(child, "VmRSS").value_or(0);
        peakWithHelpersKiB = std::max(peakWithHelpersKiB, total);
    }
    const qint64 finalKiB = statusKiB(pid, "VmRSS").value_or(0);
    if (!exited) {
        app.terminate();
        if (!app.waitForFinished(15000)) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

    std::printf("watched_seconds: %d\n", seconds);
    std::printf("vault_files: %lld\n", qlonglong(vaultFiles));
    std::printf("vault_disk_mib: %.1f\n", double(vaultBytes) / (1024.0 * 1024.0));
    std::printf("peak_rss_mib: %.1f\n", double(peakKiB) / 1024.0);
    std::printf("peak_reached_after_s: %.1f\n", double(peakAtMs) / 1000.0);
    std::printf("rss_at_end_mib: %.1f\n", double(finalKiB) / 1024.0);
    std::printf("peak_rss_with_helpers_mib: %.1f\n", double(peakWithHelpersKiB) / 1024.0);
    std::printf("figure app_peak_memory: ours %.1f MiB, aim 250.0 MiB, ratio %.3f\n",
                double(peakKiB) / 1024.0, double(peakKiB) / 1024.0 / 250.0);
    if (exited) {
        std::fprintf(stderr, "the application ended early (exit code %d); see %s\n",
                     app.exitCode(), qPrintable(folder.path() + QStringLiteral("/brivalen.log")));
        return 1;
    }
    return 0;
}
