#pragma once

#include "core/foundation/FileSystem.h"

#include <QString>

namespace brivalen {

// The trace an audio import run keeps on disk while it runs: how many of the files it was asked
// to import are not in yet, in a file of its own in the runs folder. Written when the run starts
// and after each file that went in, removed when the run ends. A trace that a killed process
// left tells the next launch how many files of that run were never imported.
class ImportRunRecord {
public:
    // A new run's trace in the folder, not written yet.
    ImportRunRecord(QString folder, FileSystemPointer fileSystem);

    // Writes how many files are not in yet (the one being imported included); the folder is
    // made owner-only when missing. Throws the file system's error.
    void save(int remaining) const;
    // Removes the trace: the run ended. A failure leaves it for the next launch to take.
    void remove() const;
    const QString &path() const { return m_path; }

    // Sums what the traces of runs that no longer run say (every trace but this process's own
    // live runs'), removing each one read; a trace that cannot be read counts for nothing and
    // goes too. Never throws.
    static int takeInterrupted(const QString &folder, FileSystem &fileSystem);

private:
    QString m_path;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
