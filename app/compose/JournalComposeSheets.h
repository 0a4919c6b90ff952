#pragma once

#include "app/compose/JournalKnowledgeTools.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace brivalen {

class JournalComposeModel;
class JournalEntryStore;
struct JournalEntryFile;
struct JournalVersion;

// What other parts of the application lend the composer: the sheets it presents, the media tools
// of its tool row and its attachments sidebar. Each entry gets the composer's model and the
// widget to present over; an entry left empty hides the item that would open it. Filled once at
// start-up, before any composer opens; main thread only.
struct JournalComposeSheets {
    using Present = std::function<void(JournalComposeModel &, QWidget *)>;
    using MakeWidget = std::function<QWidget *(JournalComposeModel &, QWidget *)>;

    // The knowledge tools.
    Present board;
    Present notePicker;
    Present knowledgeProperties;
    Present webClipper;
    Present savedViewEditor;
    // The relations of a stored note in the knowledge block.
    JournalKnowledgeTools::MakeRelations relations;
    // The media tools of the tool row.
    Present addPhotos;
    Present addFiles;
    Present camera;
    Present place;
    Present dictaphone;
    Present handwriting;
    // The page actions: the Markdown export of the stored page, lent by the application's
    // export (the composer keeps saving set and reports a failure); the parent is for its folder
    // choice.
    std::function<void(const JournalEntryFile &, const JournalEntryStore &, QWidget *parent,
                       std::function<void(bool succeeded)> done)>
        pageExport;
    // The comparison of concurrent versions; keeping one calls JournalComposeModel::keepVersion.
    Present versions;
    // The content of the attachments sidebar.
    MakeWidget attachmentsSidebar;
    // Takes dropped images (image files, or image bytes) into the photo slots, the composer's
    // loadingPhoto set meanwhile; without it the composer refuses drops.
    std::function<void(JournalComposeModel &, const QList<QUrl> &files,
                       const QList<QByteArray> &images)>
        dropImages;

    static JournalComposeSheets &shared();
};

} // namespace brivalen
