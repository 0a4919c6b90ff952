#pragma once

#include "core/journal/JournalKnowledge.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QStringList>

#include <functional>

namespace brivalen {

// The state of the "Vue enregistrée" sheet: a title and a rule handed to the presenter's save
// action. A failed save keeps everything and shows one text until a save succeeds.
class JournalSavedViewEditorModel : public QObject {
    Q_OBJECT
public:
    using SaveAction = std::function<QFuture<void>(const QString &title, const JournalSavedView &)>;

    JournalSavedViewEditorModel(QString title, JournalSavedView rule, SaveAction onSave,
                                QStringList knownCollections, QObject *parent = nullptr);

    const QString &title() const { return m_title; }
    const JournalSavedView &rule() const { return m_rule; }
    bool isSaving() const { return m_saving; }
    bool hasFailed() const { return m_failed; }
    // "Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez."
    static QString failureText();

    void setTitle(const QString &title);
    void setRule(const JournalSavedView &rule);
    void setProjectsOnly(bool on);
    void setUnlinkedOnly(bool on);
    void setKnownCollections(const QStringList &collections);

    // The collections offered, the rule's own included, in plain character order.
    QStringList collectionOptions() const;
    bool canSave() const;
    // Also closes: "Annuler" and interactive dismissal are refused while saving.
    bool canDismiss() const { return !m_saving; }
    void save();

Q_SIGNALS:
    void changed();
    void dismissRequested();

private:
    void finishSave();

    QString m_title;
    JournalSavedView m_rule;
    SaveAction m_onSave;
    QStringList m_knownCollections;
    bool m_saving = false;
    bool m_failed = false;
    QFutureWatcher<void> m_watcher;
};

} // namespace brivalen
