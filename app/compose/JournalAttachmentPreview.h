#pragma once

#include <QDialog>
#include <QString>

namespace brivalen {

// The application's own look at one attached file, shown from a private copy: an image, a PDF
// document or a text; any other kind of file shows its name and that it cannot be previewed.
// Nothing in it hands the file to another program.
class JournalAttachmentPreview : public QDialog {
    Q_OBJECT
public:
    enum class Kind { image, pdf, text, other };

    // Texts longer than this are shown cut, with a note.
    static constexpr qint64 maximumTextBytes = 2 * 1024 * 1024;
    // Larger files are not PDFs an entry can hold.
    static constexpr qint64 maximumPDFBytes = 32 * 1024 * 1024;

    JournalAttachmentPreview(const QString &path, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    static Kind kindOf(const QString &path);

Q_SIGNALS:
    // The PDF is shown, or its failure.
    void pdfLoaded();

private:
    QWidget *makeImageView(const QString &path);
    QWidget *makePdfView(const QString &path);
    QWidget *makeTextView(const QString &path);
    QWidget *makeUnavailableView(const QString &message);

    Kind m_kind;
};

} // namespace brivalen
