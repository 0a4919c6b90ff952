#pragma once

#include "app/journal/JournalBrowsing.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalVersion.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <optional>

class QLabel;

namespace brivalen {

// The sheet that compares the concurrent versions of one entry, one card each, and keeps one:
// keeping is confirmed, then the chosen file goes to the caller, who writes the new revision.
// Closing the sheet changes nothing.
class JournalConflictView : public QDialog {
    Q_OBJECT
public:
    JournalConflictView(JournalViewContext context, QList<JournalVersion> versions,
                        std::function<void(const JournalEntryFile &)> onKeep,
                        QWidget *parent = nullptr);
    ~JournalConflictView() override;

    const QList<JournalVersion> &versions() const { return m_versions; }
    const QHash<QUuid, QString> &folderNames() const { return m_folderNames; }
    bool isSideBySide() const { return m_sideBySide; }
    // The dialog that asks for the version at that position to be kept.
    void confirmKeep(int index);

    // The sections in which a version differs from the first one, joined by " · "; none for
    // the first one and for identical content.
    static std::optional<QString> differences(const QList<JournalVersion> &versions, int index);
    // Pieces of the stored text between white space.
    static int wordCount(const QString &text);
    // The text of a version as the card shows it: plain text, links to notes by their name.
    static QString readableText(const QString &markdown);
    // What the keep confirmation says.
    static QString keepMessage(int versionCount, const QDateTime &date);
    // The edit date of a version, else its creation date.
    static QDateTime versionDate(const JournalVersion &version);

Q_SIGNALS:
    void folderNamesLoaded();

private:
    QWidget *card(int index);
    void loadFolderNames();
    void updateFolders();

    JournalViewContext m_context;
    QList<JournalVersion> m_versions;
    std::function<void(const JournalEntryFile &)> m_onKeep;
    QHash<QUuid, QString> m_folderNames;
    QList<std::pair<QLabel *, QList<QUuid>>> m_folderLabels;
    bool m_sideBySide = false;
};

} // namespace brivalen
