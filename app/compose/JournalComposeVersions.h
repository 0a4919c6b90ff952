#pragma once

#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalVersion.h"

#include <QList>
#include <QObject>

#include <optional>

namespace brivalen {

// The current revisions of the stored entry a composer holds: every concurrent version, and the
// newest revision written elsewhere, which the composer offers to open. Read off the main thread
// on opening and after every applied sync result; only the newest read applies.
class JournalComposeVersions : public QObject {
    Q_OBJECT
public:
    explicit JournalComposeVersions(QObject *parent = nullptr);

    const QList<JournalVersion> &versions() const { return m_versions; }
    const std::optional<JournalEntryFile> &latestRevision() const { return m_latestRevision; }

    // Reads the current revisions of the entry of revision from store.
    void load(JournalEntryStore store, const JournalEntryFile &revision);
    // The composer wrote a revision: it is its own, never a newer one to offer.
    void forgetLatestRevision() { m_latestRevision.reset(); }

    // By their date (of modification, else of creation), earliest first; equal dates keep their
    // order.
    static void sort(QList<JournalVersion> &versions);

Q_SIGNALS:
    // A read applied.
    void changed();

private:
    QList<JournalVersion> m_versions;
    std::optional<JournalEntryFile> m_latestRevision;
    // Raised whenever a read starts; a result applies only while it is the newest.
    quint64 m_generation = 0;
};

} // namespace brivalen
