#pragma once

#include "app/kit/JournalPDFDocument.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalLinks.h"
#include "core/notes/JournalSummary.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace brivalen {

class AppEnvironment;
class GrowingTextField;
class AppLockController;

// One PDF attachment of a journal revision, opened at a page: the highlights of the notes that
// annotate this very file (same entry, same attachment, same bytes), the list of these notes, and,
// with a capture action, the making of a new annotation note from the selected lines or the page.
class JournalPDFMarkupView : public QWidget {
    Q_OBJECT
public:
    static constexpr int maximumQuoteCharacters = 12000;

    // The draft of an annotation.
    struct Draft {
        JournalSourceLink reference;
        QString quote;
        QList<JournalPDFMarkup::Region> regions;
    };
    // Saves a new note; answers on the main thread whether it was saved.
    using Capture = std::function<void(const QString &text, const JournalKnowledge &knowledge,
                                       std::function<void(bool saved)> done)>;
    struct Services {
        // Searched for the notes that annotate this PDF, again whenever its knowledge index
        // changes; notes, when given, is asked instead (every note of the index, in its order).
        AppEnvironment *environment = nullptr;
        std::function<QList<JournalSummary>()> notes;
        AppLockController *appLock = nullptr;
        // Absent: the pane only shows the PDF, its highlights and the list.
        Capture onCapture;
    };

    JournalPDFMarkupView(JournalAttachment attachment, JournalSourceLink link, int page,
                         Services services, QWidget *parent = nullptr);

    bool isLoaded() const { return m_document != nullptr || m_invalidDocument; }
    bool invalidDocument() const { return m_invalidDocument; }
    const std::optional<QString> &digest() const { return m_digest; }
    const std::optional<Draft> &draft() const { return m_draft; }
    JournalPDFDocument *documentView() const { return m_document; }
    // The notes whose markup belongs to this file, in the index's order.
    QList<JournalSummary> matchingNotes() const;
    // The text of the note that saving the draft would write.
    QString noteText(const Draft &draft, const QString &comment) const;

    void annotate();
    void cancelDraft();
    void save();
    void goToPage(int page);
    // Reads the notes again (the knowledge index changed).
    void refreshAnnotations();

Q_SIGNALS:
    void loaded();
    void digestChanged();
    void stateChanged();

private:
    void finishLoading(std::shared_ptr<PDFDocument> document);
    void updateState();
    void rebuildAnnotations();

    JournalAttachment m_attachment;
    JournalSourceLink m_link;
    int m_page;
    Services m_services;
    std::optional<Draft> m_draft;
    bool m_failed = false;
    bool m_saving = false;
    std::optional<QString> m_digest;
    bool m_invalidDocument = false;

    QVBoxLayout *m_layout;
    QProgressBar *m_progress;
    QLabel *m_invalid;
    JournalPDFDocument *m_document = nullptr;
    QToolButton *m_annotationsToggle;
    QScrollArea *m_annotations;
    QPushButton *m_annotate;
    QWidget *m_draftBox;
    QLabel *m_draftPage;
    QLabel *m_draftQuote;
    GrowingTextField *m_comment;
    QWidget *m_draftButtons;
    QPushButton *m_save;
    QLabel *m_failedLabel;
};

} // namespace brivalen
