#pragma once

#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalVersion.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace brivalen {

class SyncControl;

// The actions on the stored page or entry a composer holds: its Markdown export, its move to the
// journal trash and the choice of one of its concurrent versions. Each acts only while the
// composer has no unsaved changes, keeps the composer saving while it runs and leaves a message
// when it fails. Main thread only; the store work runs off it.
class JournalComposePageActions : public QObject {
    Q_OBJECT
public:
    // What the actions read and set of their composer, and where they write.
    struct Composer {
        std::function<std::optional<JournalEntryFile>()> currentRevision;
        std::function<bool()> hasChanges;
        std::function<bool()> saving;
        std::function<bool()> configurationReadable;
        std::function<void(bool)> setSaving;
        std::function<void(const std::optional<QString> &)> setErrorMessage;
        // A journal store made for one operation, and the time its writes are dated by.
        std::function<JournalEntryStore()> makeEntryStore;
        std::function<QDateTime()> now;
        // Told of every revision written; may be null.
        SyncControl *sync = nullptr;
        // The kept version, to open in place of the composer's revision.
        std::function<void(const JournalEntryFile &)> openRevision;
        // The page went to the trash: the composer closes.
        std::function<void()> close;
    };

    // Writes the Markdown export of one stored entry into a folder the user chooses; done(false)
    // when it failed (a cancelled choice is no failure).
    using PageExport = std::function<void(const JournalEntryFile &, const JournalEntryStore &,
                                          std::function<void(bool succeeded)> done)>;

    explicit JournalComposePageActions(Composer composer, QObject *parent = nullptr);

    // Exports the stored entry or page; a failure leaves the message.
    void startExport(const PageExport &exportPage);
    // Moves the stored page to the journal trash, then closes.
    void moveToTrash();
    // Makes version the only current one among versions, then opens it.
    void keepVersion(const JournalVersion &version, const QList<JournalVersion> &versions);

private:
    bool mayWrite() const;
    void failWrite();
    void noteWrite();

    Composer m_composer;
};

} // namespace brivalen
