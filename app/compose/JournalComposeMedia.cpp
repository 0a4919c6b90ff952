#include "app/compose/JournalComposeMedia.h"

#include "app/audio/JournalAudioCaptureView.h"
#include "app/compose/JournalAttachmentsSidebar.h"
#include "app/compose/JournalCameraAccess.h"
#include "app/compose/JournalComposeModel.h"
#include "app/editor/JournalEditorController.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/kit/FileChooser.h"
#include "app/kit/JournalHandwritingPreview.h"
#include "app/kit/SheetPlacement.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace brivalen {

namespace {

QString mediaText(const char *source)
{
    return QCoreApplication::translate("JournalComposeMedia", source);
}

QString imageFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return mediaText(QT_TRANSLATE_NOOP("JournalComposeMedia", "Images")) + QStringLiteral(" (") +
           patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

// Opens the dialogs the composer's media state asks for: the replace confirmation, the
// dictaphone and the camera. One per composer, living with its sidebar.
class JournalMediaPresenter : public QObject {
public:
    JournalMediaPresenter(JournalComposeTools &tools,
                          std::shared_ptr<JournalComposeMediaServices> services, QWidget *owner)
        : QObject(owner)
        , m_tools(&tools)
        , m_services(std::move(services))
        , m_owner(owner)
    {
        connect(&tools, &JournalComposeTools::presentationChanged, this,
                &JournalMediaPresenter::update);
    }

    void update()
    {
        if (!m_tools)
            return;
        if (m_tools->confirmReplaceAudio() && !m_confirmation)
            confirmReplacement();
        if (m_tools->audioContext() && !m_dictaphone)
            openDictaphone(*m_tools->audioContext());
        if (m_tools->showCamera() && !m_camera)
            openCamera();
    }

private:
    QWidget *host() const { return m_owner->window(); }

    void confirmReplacement()
    {
        auto *box =
            new QMessageBox(QMessageBox::Warning,
                            mediaText(QT_TRANSLATE_NOOP("JournalComposeMedia",
                                                        "Remplacer l’audio de cette entrée ?")),
                            mediaText(QT_TRANSLATE_NOOP("JournalComposeMedia",
                                                        "Remplacer l’audio de cette entrée ?")),
                            QMessageBox::NoButton, host());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->addButton(mediaText(QT_TRANSLATE_NOOP("JournalComposeMedia", "Annuler")),
                       QMessageBox::RejectRole);
        QPushButton *replace =
            box->addButton(mediaText(QT_TRANSLATE_NOOP("JournalComposeMedia", "Remplacer l’audio")),
                           QMessageBox::DestructiveRole);
        connect(box, &QMessageBox::finished, this, [this, box, replace] {
            if (!m_tools)
                return;
            if (box->clickedButton() == replace)
                m_tools->startAudioCapture();
            else
                m_tools->setConfirmReplaceAudio(false);
        });
        m_confirmation = box;
        box->open();
    }

    void openDictaphone(const JournalComposeTools::AudioContext &context)
    {
        QPointer<JournalComposeTools> tools = m_tools;
        auto *view = new JournalAudioCaptureView(
            [tools, context](const JournalAudio &audio) {
                if (tools)
                    tools->addRecordedAudio(audio, context);
            },
            m_services->audioSession, host());
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setWindowModality(Qt::WindowModal);
        connect(view, &QDialog::finished, this, [this] {
            if (m_tools)
                m_tools->endAudioCapture();
        });
        m_dictaphone = view;
        placeSheet(view, m_owner);
        view->open();
        // Asked for by the record command: the clip starts as the sheet shows.
        if (context.recordsAtOnce)
            view->startRecording();
    }

    void openCamera()
    {
        if (!m_services->cameraView) {
            m_tools->setShowCamera(false);
            return;
        }
        QPointer<JournalComposeTools> tools = m_tools;
        QDialog *view = m_services->cameraView(host(), [tools](const QImage &image) {
            if (tools)
                tools->addCameraPhoto(image);
        });
        if (!view) {
            m_tools->setShowCamera(false);
            return;
        }
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setWindowModality(Qt::WindowModal);
        view->setMinimumSize(640, 360);
        connect(view, &QDialog::finished, this, [this] {
            if (m_tools)
                m_tools->setShowCamera(false);
        });
        m_camera = view;
        view->open();
    }

    QPointer<JournalComposeTools> m_tools;
    std::shared_ptr<JournalComposeMediaServices> m_services;
    QWidget *m_owner;
    QPointer<QMessageBox> m_confirmation;
    QPointer<QDialog> m_dictaphone;
    QPointer<QDialog> m_camera;
};

// The editor of the composer that holds the sidebar: the nearest one up its parents.
JournalEditorController *editorOf(QWidget *sidebar)
{
    for (QWidget *widget = sidebar->parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *editor =
                widget->findChild<JournalEditorController *>(QString(), Qt::FindDirectChildrenOnly))
            return editor;
    }
    return nullptr;
}

QWidget *makeSidebar(JournalComposeModel &model, QWidget *parent,
                     const JournalComposeSheets &sheets,
                     const std::shared_ptr<JournalComposeMediaServices> &services)
{
    JournalAttachmentsSidebar::Sheets available;
    available.board = bool(sheets.board);
    available.notePicker = bool(sheets.notePicker);
    available.camera = bool(sheets.camera);
    available.place = bool(sheets.place);
    available.handwriting = bool(sheets.handwriting);
    available.webClipper = bool(sheets.webClipper);
    available.savedViewEditor = bool(sheets.savedViewEditor);
    available.relations = sheets.relations;
    available.handwritingPreview = [](const QByteArray &data) -> QWidget * {
        return new JournalHandwritingPreview(data);
    };
    auto *sidebar = new JournalAttachmentsSidebar({available, services->playback, services->appLock,
                                                   services->transcribe, services->openSource,
                                                   services->openURL},
                                                  parent);
    new JournalMediaPresenter(model.tools(), services, sidebar);

    JournalComposeTools::Services tools;
    tools.camera = services->camera.get();
    tools.playback = services->playback;
    tools.appLock = services->appLock;
    // Linked notes and memos open in the window that shows this composer.
    QPointer<QWidget> from(sidebar);
    if (services->openKnowledgeNote)
        tools.openKnowledgeNote = [services, from](const QUuid &note) {
            if (from)
                services->openKnowledgeNote(from, note);
        };
    if (services->openKnowledgeMemo)
        tools.openKnowledgeMemo = [services, from](const MemoID &memo) {
            if (from)
                services->openKnowledgeMemo(from, memo);
        };
    model.tools().setServices(tools);

    QPointer<JournalComposeModel> bound(&model);
    const auto refresh = [sidebar, bound] {
        if (bound)
            sidebar->setState(bound->sidebarState());
    };
    for (auto signal :
         {&JournalComposeModel::photosChanged, &JournalComposeModel::attachmentsChanged,
          &JournalComposeModel::audioChanged, &JournalComposeModel::handwritingChanged,
          &JournalComposeModel::placeChanged, &JournalComposeModel::knowledgeChanged,
          &JournalComposeModel::organizationChanged, &JournalComposeModel::stateChanged,
          &JournalComposeModel::draftReadyChanged})
        QObject::connect(&model, signal, sidebar, refresh);
    QObject::connect(&model.tools(), &JournalComposeTools::presentationChanged, sidebar, refresh);
    refresh();

    const auto present = [sidebar, bound](const JournalComposeSheets::Present &sheet) {
        if (bound && sheet)
            sheet(*bound, sidebar->window());
    };
    using Sidebar = JournalAttachmentsSidebar;
    QObject::connect(sidebar, &Sidebar::closeRequested, sidebar, [bound] {
        if (bound)
            bound->setShowsAttachmentSidebar(false);
    });
    QObject::connect(sidebar, &Sidebar::boardRequested, sidebar,
                     [&sheets, present] { present(sheets.board); });
    QObject::connect(sidebar, &Sidebar::linkNoteRequested, sidebar,
                     [&sheets, present] { present(sheets.notePicker); });
    QObject::connect(sidebar, &Sidebar::filesRequested, sidebar,
                     [&sheets, present] { present(sheets.addFiles); });
    QObject::connect(sidebar, &Sidebar::photoFilesRequested, sidebar,
                     [&sheets, present] { present(sheets.addPhotos); });
    QObject::connect(sidebar, &Sidebar::cameraRequested, sidebar,
                     [&sheets, present] { present(sheets.camera); });
    QObject::connect(sidebar, &Sidebar::placeRequested, sidebar,
                     [&sheets, present] { present(sheets.place); });
    QObject::connect(sidebar, &Sidebar::audioRequested, sidebar, [bound] {
        if (bound)
            bound->tools().requestAudioRecording();
    });
    QObject::connect(sidebar, &Sidebar::handwritingRequested, sidebar,
                     [&sheets, present] { present(sheets.handwriting); });
    QObject::connect(sidebar, &Sidebar::webClipperRequested, sidebar,
                     [&sheets, present] { present(sheets.webClipper); });
    QObject::connect(sidebar, &Sidebar::savedViewEditorRequested, sidebar,
                     [&sheets, present] { present(sheets.savedViewEditor); });
    QObject::connect(sidebar, &Sidebar::photoInsertRequested, sidebar,
                     [sidebar, bound](int position) {
                         if (bound)
                             bound->tools().insertPhotoReference(position, editorOf(sidebar));
                     });
    QObject::connect(sidebar, &Sidebar::photoRemoveRequested, sidebar,
                     [bound](const QByteArray &data) {
                         if (bound)
                             bound->tools().removePhoto(data);
                     });
    QObject::connect(sidebar, &Sidebar::attachmentRemoveRequested, sidebar,
                     [bound](const QUuid &id) {
                         if (bound)
                             bound->tools().removeAttachment(id);
                     });
    QObject::connect(sidebar, &Sidebar::audioRemoveRequested, sidebar, [bound] {
        if (bound)
            bound->tools().removeAudio();
    });
    QObject::connect(sidebar, &Sidebar::handwritingRemoveRequested, sidebar, [bound] {
        if (bound)
            bound->tools().removeHandwriting();
    });
    QObject::connect(sidebar, &Sidebar::placeRemoveRequested, sidebar, [bound] {
        if (bound)
            bound->tools().removePlace();
    });
    QObject::connect(sidebar, &Sidebar::linkedNoteRequested, sidebar, [bound](const QUuid &note) {
        if (bound)
            bound->tools().openLinkedNote(note);
    });
    QObject::connect(sidebar, &Sidebar::linkedMemoRequested, sidebar, [bound](const MemoID &memo) {
        if (bound)
            bound->tools().openLinkedMemo(memo);
    });
    QObject::connect(sidebar, &Sidebar::transcriptSaved, sidebar,
                     [bound](const std::optional<QString> &mediaText,
                             const QList<JournalTranscriptSegment> &segments,
                             const JournalAudio &audio) {
                         if (bound)
                             bound->tools().applyTranscript(mediaText, segments, audio);
                     });
    return sidebar;
}

} // namespace

void installComposeMedia(JournalComposeSheets &sheets, JournalComposeMediaServices services)
{
    auto shared = std::make_shared<JournalComposeMediaServices>(std::move(services));
    sheets.addPhotos = [](JournalComposeModel &model, QWidget *parent) {
        if (!model.tools().canAddMedia())
            return;
        model.tools().addPhotoFiles(FileChooser::openFiles(
            parent, mediaText(QT_TRANSLATE_NOOP("JournalComposeMedia", "Ajouter des photos")),
            imageFilter()));
    };
    sheets.addFiles = [](JournalComposeModel &model, QWidget *parent) {
        if (!model.tools().canAddMedia())
            return;
        model.tools().importAttachments(FileChooser::openFiles(
            parent, mediaText(QT_TRANSLATE_NOOP("JournalComposeMedia", "Ajouter des fichiers…"))));
    };
    sheets.dropImages = [](JournalComposeModel &model, const QList<QUrl> &files,
                           const QList<QByteArray> &images) {
        QList<JournalPhotoIntake::DroppedImage> dropped;
        for (const QUrl &file : files)
            dropped.append({file.toLocalFile(), {}});
        for (const QByteArray &image : images)
            dropped.append({{}, image});
        model.tools().addDroppedPhotos(dropped);
    };
    sheets.dictaphone = [](JournalComposeModel &model, QWidget *) {
        model.tools().requestAudioRecording();
    };
    // Without a camera view there is no camera tool, whatever was installed before.
    sheets.camera = {};
    if (shared->cameraView)
        sheets.camera = [](JournalComposeModel &model, QWidget *) { model.tools().takePhoto(); };
    sheets.attachmentsSidebar = [&sheets, shared](JournalComposeModel &model, QWidget *parent) {
        return makeSidebar(model, parent, sheets, shared);
    };
}

} // namespace brivalen
