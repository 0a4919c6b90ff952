#pragma once

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalLinks.h"
#include "core/knowledge/JournalWebPage.h"
#include "core/vault/MemoID.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace brivalen {

// The sheets and panels that the composer shows but other areas of the application make: the
// post-it board, the note picker, the knowledge properties, the saved view editor, the web
// clipper, the camera, the place editor, the handwriting editor and its preview, and the
// relations of a note. The application fills in what it has; the composer hides every control
// whose entry is empty. Each sheet is a dialog made for one showing, parented to the given
// widget; the composer shows it window-modal and forgets it when it closes.
struct JournalComposeSheets {
    using BoardChanged = std::function<void(const JournalBoard &)>;
    using OpenLinked = std::function<void(const JournalLinkedContent &)>;
    std::function<QDialog *(QWidget *parent, const JournalBoard &board, BoardChanged onChange,
                            OpenLinked onOpen)>
        board;

    // A note is handed back with its display title, a memo with its identifier and title.
    using NoteChosen = std::function<void(const QUuid &note, const QString &title)>;
    using MemoChosen = std::function<void(const MemoID &memo, const QString &title)>;
    std::function<QDialog *(QWidget *parent, std::optional<QUuid> excluding, NoteChosen onNote,
                            MemoChosen onMemo)>
        notePicker;

    using KnowledgeSaved = std::function<void(const JournalKnowledge &)>;
    std::function<QDialog *(QWidget *parent, const JournalKnowledge &value, KnowledgeSaved onSave)>
        knowledgeProperties;

    using SavedViewSaved = std::function<void(const QString &title, const JournalSavedView &)>;
    std::function<QDialog *(QWidget *parent, const QString &title, const JournalSavedView &rule,
                            SavedViewSaved onSave)>
        savedViewEditor;

    using ClipUsed = std::function<void(const JournalWebClip &)>;
    std::function<QDialog *(QWidget *parent, const QUrl &page, bool allowsImage, ClipUsed onUse)>
        webClipper;

    using PhotoTaken = std::function<void(const QImage &)>;
    std::function<QDialog *(QWidget *parent, PhotoTaken onPhoto)> camera;

    using PlaceChanged = std::function<void(const std::optional<JournalPlace> &)>;
    std::function<QDialog *(QWidget *parent, const std::optional<JournalPlace> &place,
                            PlaceChanged onChange)>
        placeEditor;

    using HandwritingChanged = std::function<void(const std::optional<QByteArray> &)>;
    std::function<QDialog *(QWidget *parent, const std::optional<QByteArray> &data,
                            HandwritingChanged onChange)>
        handwriting;
    std::function<QWidget *(const QByteArray &data)> handwritingPreview;

    using OpenNote = std::function<void(const QUuid &)>;
    std::function<QWidget *(const QUuid &entry, OpenNote onOpen)> relations;
};

// Whether a camera can be used: the desktop's video devices and the permission to use one.
class JournalCameraAccess {
public:
    virtual ~JournalCameraAccess() = default;
    virtual bool hasCamera() const = 0;
    // Answers through done on the main thread.
    virtual void requestAccess(std::function<void(bool granted)> done) = 0;
};

// The desktop's video input devices; Linux asks no permission beyond access to the device.
class DesktopCameraAccess final : public JournalCameraAccess {
public:
    bool hasCamera() const override;
    void requestAccess(std::function<void(bool granted)> done) override;
};

} // namespace brivalen
