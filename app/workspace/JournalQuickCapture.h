#pragma once

#include "app/workspace/JournalQuickCaptureModel.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace brivalen {

// The sheet "Capture rapide": a title, a text, a source address, a template and files, handed to
// the presenter's create action; a failure keeps everything with a warning.
class JournalQuickCapture : public QDialog {
    Q_OBJECT
public:
    // Presents the web clipper for an address; the clip comes back through onClip.
    using ClipperSheet = std::function<QDialog *(const QUrl &url, bool allowsImage,
                                                 std::function<void(const JournalWebClip &)> onClip,
                                                 QWidget *parent)>;
    // Asks for files to attach; none when the chooser failed.
    using FileChooser = std::function<std::optional<QStringList>(QWidget *parent)>;

    struct Services {
        // The pasteboard's text; by default the clipboard's plain text.
        JournalQuickCaptureModel::PasteboardText pasteboardText;
        // By default the journal's attachment loader.
        JournalQuickCaptureModel::AttachmentLoader loadAttachments;
        // Without it "Capturer la page Web" is not offered.
        ClipperSheet clipper;
        // By default the desktop's file dialog.
        FileChooser chooseFiles;
    };

    JournalQuickCapture(JournalQuickCaptureModel::CreateAction onCreate, Services services,
                        QWidget *parent = nullptr);

    JournalQuickCaptureModel &model() { return *m_model; }

public Q_SLOTS:
    void reject() override;

private:
    void updateView();
    void chooseFiles();
    void openClipper();

    Services m_services;
    JournalQuickCaptureModel *m_model;
    QWidget *m_form;
    QComboBox *m_template;
    QLineEdit *m_title;
    QPlainTextEdit *m_body;
    QLineEdit *m_source;
    QPushButton *m_clip;
    QWidget *m_attachmentRows;
    QVBoxLayout *m_attachmentLayout;
    QLabel *m_failure;
    QPushButton *m_cancel;
    QPushButton *m_save;
    QPointer<QDialog> m_clipper;
    QList<QUuid> m_shownAttachments;
    bool m_updating = false;
};

} // namespace brivalen
