/*
 * Builds screens of the journal composer, its rendered preview and its attachments sidebar, and
 * lists them with a name and a size. For an existing entry, the data is first written to the app's
 * journal store, then composer() opens it and waits until the draft is ready, and previewOf() may
 * go on to wait for the web page. The sidebar screens skip the store and hand a state made by hand
 * straight to the widget. Waiting is done in local event loops with a time limit, so a builder
 * returns its widget even when loading fails.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/compose/JournalComposeView.h"
#include "app/editor/JournalEditorController.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/shell/BrivalenApp.h"

#include "app/compose/JournalAttachmentsSidebar.h"
#include "app/compose/JournalPhotos.h"
#include "app/editor/JournalMarkdownView.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/TextLabels.h"
#include "core/drawing/Drawing.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestFiles.h"

#include <QBuffer>
#include <QEventLoop>
#include <QLinearGradient>
#include <QPainter>
#include <QTimeZone>
#include <QTimer>
#include <QWebEngineView>

#include <cmath>

namespace brivalen::screens {

namespace {

// One text that exercises headings, bold, italic, a task list with one item done, a quote and a
// table whose last two columns are right-aligned and centred. composeEntry() and composeRaw() both
// use it, so the two pictures show the same source in each mode.
const QString tableAndTasks = QStringLiteral(
    "# Préparer le voyage à Lisbonne\n\n"
    "Départ le **vendredi** matin, retour dimanche soir. Penser à réserver le _tram 28_ tôt.\n\n"
    "## À faire\n\n"
    "- [x] Réserver l'hôtel\n"
    "- [ ] Acheter les billets de train\n"
    "- [ ] Imprimer la carte du quartier\n\n"
    "## Budget\n\n"
    "| Poste | Montant | Payé |\n"
    "| --- | ---: | :---: |\n"
    "| Hôtel | 240 € | oui |\n"
    "| Train | 96 € | non |\n"
    "| Repas | 120 € | non |\n\n"
    "> Ne pas oublier l'adaptateur électrique.\n");

// A composer on a stored entry, shown ready.
JournalComposeView *composer(ScreenContext &context, JournalComposeModel::Request request)
{
    auto *view = new JournalComposeView(context.app.composeServices(), std::move(request));
    view->setWindowTitle(QStringLiteral("Brivalen"));
    JournalComposeModel &model = view->model();
    // A draft that is ready at once needs no wait, and its signal might not come again to end one.
    if (!model.draftReady()) {
        QEventLoop loop;
        QObject::connect(&model, &JournalComposeModel::draftReadyChanged, &loop, &QEventLoop::quit);
        // A state change ends the wait only if it brings an error. The loop is the context of the
        // connection, so the lambda and its references to locals go away with it at the end of the
        // block.
        QObject::connect(&model, &JournalComposeModel::stateChanged, &loop, [&] {
            if (model.errorMessage())
                loop.quit();
        });
        // The last way out, after 20 seconds. The view is returned in each case, so after an error
        // or a timeout the screen shows the composer as it then stands.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        model.prepare();
        loop.exec();
    }
    return view;
}

// A new id at each call lets several screens store the same sample side by side, while the fixed
// date keeps the pictures alike.
JournalEntryFile storedEntry(ScreenContext &context)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime(QDate(2025, 6, 12), QTime(8, 45), QTimeZone::utc());
    fields.text = tableAndTasks;
    fields.organization =
        JournalOrganization::make({QStringLiteral("voyage")}, {QStringLiteral("Été 2025")});
    return context.app.environment().journalStore().createEntry(fields);
}

QWidget *composeEntry(ScreenContext &context)
{
    return composer(context, JournalComposeModel::Request::editing(storedEntry(context)));
}

QWidget *composeRaw(ScreenContext &context)
{
    JournalComposeView *view =
        composer(context, JournalComposeModel::Request::editing(storedEntry(context)));
    view->editor().setRawMarkdown(true);
    // The mode is a setting of every editor: the next screens start in the visual mode again.
    QObject::connect(view, &QObject::destroyed, [] {
        // The signal is sent from the base destructor, when the view's own parts are already gone.
        // The lambda therefore captures nothing and reaches the setting through a controller of
        // its own.
        JournalEditorController controller;
        controller.setRawMarkdown(false);
    });
    return view;
}

// Nothing is stored here: the composer starts from a request for a new entry, with the embedded
// header turned on.
QWidget *composeNew(ScreenContext &context)
{
    JournalComposeModel::Request request = JournalComposeModel::Request::newEntry();
    request.embeddedHeader = true;
    return composer(context, request);
}

// A small painted landscape: sky, sea and a sun, in the given tones.
QByteArray landscape(QColor sky, QColor sea, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, sky.lighter(140));
    // The stops at 0.6 and 0.61 lie so close together that sky turns to sea in a thin band: from
    // row 480 to 488 in a picture 800 high.
    gradient.setColorAt(0.6, sky);
    gradient.setColorAt(0.61, sea);
    gradient.setColorAt(1, sea.darker(150));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 214, 120));
    painter.setPen(Qt::NoPen);
    // The sun is sized by the height alone, so it stays round in portrait and landscape. At 1200
    // by 800 its centre is (840, 280) and its radius 80, which ends at row 360, above the horizon
    // at 480.
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.35), size.height() * 0.1,
                        size.height() * 0.1);
    // The painter must let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    // The JPEG goes through prepareJournalPhoto(), and it is that function's result, not the raw
    // encoding, that the callers get.
    return prepareJournalPhoto(bytes);
}

QByteArray spokenClip(ScreenContext &context)
{
    // The file name is fixed, but the bytes are read back before returning, so the next screen can
    // use the same path.
    const QString path = context.temporaryFolder + QStringLiteral("/clip.m4a");
    test::makeTone(path, 4, 48000, 1, {QStringLiteral("-c:a"), QStringLiteral("aac")});
    return test::readFile(path);
}

QWidget *attachmentsSidebar(ScreenContext &context)
{
    JournalAttachmentsSidebar::Sheets sheets;
    sheets.board = sheets.notePicker = sheets.camera = sheets.place = sheets.handwriting = true;
    sheets.webClipper = sheets.savedViewEditor = true;
    // The sidebar is given pointers to the app's own playback and lock, so the app must outlive
    // it. The last three services are left empty.
    JournalAttachmentsSidebar::Services services{
        sheets, &context.app.playback(), &context.app.appLock(), {}, {}, {}};
    auto *sidebar = new JournalAttachmentsSidebar(services);
    // Makes the widget paint its own background from the Window colour, which the next line sets
    // to the panel colour.
    sidebar->setAutoFillBackground(true);
    setJournalColor(sidebar, QPalette::Window, JournalColor::panel);

    JournalSidebarState state;
    state.draftReady = true;
    // The three sizes give a 3:2 picture, an upright 2:3 one and a wide 16:9 one, so the
    // thumbnails meet different shapes.
    state.photos = JournalPhotoList::fromList(
        {landscape(QColor(110, 160, 220), QColor(30, 90, 140), {1200, 800}),
         landscape(QColor(240, 150, 110), QColor(70, 60, 120), {800, 1200}),
         landscape(QColor(150, 200, 210), QColor(40, 120, 110), {1600, 900})});
    // The contents are filler: only the names and the lengths, 182,400 and 2,300 bytes, set the
    // two files apart.
    state.attachments = {{QUuid::createUuid(), QStringLiteral("Billets de train Quimper.pdf"),
                          QByteArray(182'400, 'p')},
                         {QUuid::createUuid(), QStringLiteral("Liste des affaires à emporter.txt"),
                          QByteArray(2'300, 't')}};
    state.storedRevision = JournalEntryFile{QUuid::createUuid(), QString(64, QLatin1Char('a')),
                                            QStringLiteral("revision.json"), QString()};
    // Only the first file is marked as stored, which leaves the second as one added since. The ids
    // are random, so this one has to be read back from the list above.
    state.storedAttachments = {state.attachments.first().id};
    state.audio = JournalAudio{spokenClip(context), 4};
    state.place = JournalPlace{QStringLiteral("Plage du Ris, Douarnenez"), 48.09, -4.3};
    state.knowledge.source = QStringLiteral("https://exemple.fr/marees");
    state.knowledge.status = JournalKnowledgeStatus::active;
    state.organization = JournalOrganization::make(
        {QStringLiteral("mer"), QStringLiteral("vacances")}, {QStringLiteral("Bretagne 2025")});
    sidebar->setState(state);
    return sidebar;
}

QWidget *attachmentsSidebarEmpty(ScreenContext &context)
{
    // Only the handwriting sheet is turned on, in contrast with the filled sidebar.
    JournalAttachmentsSidebar::Sheets sheets;
    sheets.handwriting = true;
    auto *sidebar = new JournalAttachmentsSidebar(
        {sheets, &context.app.playback(), &context.app.appLock(), {}, {}, {}});
    sidebar->setAutoFillBackground(true);
    setJournalColor(sidebar, QPalette::Window, JournalColor::panel);
    JournalSidebarState state;
    state.draftReady = true;
    // The state holds no content, but a photo is marked as loading, so that case is pictured too.
    state.loadingPhoto = true;
    sidebar->setState(state);
    return sidebar;
}

// A handwritten line: a few pen strokes of a wave and an underline.
QByteArray handwrittenNote()
{
    Drawing drawing;
    // Turns a list of points into one stroke, with the same ink, pen size and fixed time for each,
    // so the note does not vary between runs.
    const auto stroke = [](const QList<QPointF> &points) {
        DrawingStroke line;
        line.ink.color = {0.15, 0.2, 0.45, 1};
        line.createdAt = QDateTime(QDate(2025, 6, 12), QTime(9, 0), QTimeZone::utc());
        for (const QPointF &point : points) {
            DrawingStrokePoint sample;
            sample.location = point;
            sample.size = {3, 3};
            line.points.append(sample);
        }
        return line;
    };
    QList<QPointF> wave;
    // Gives 41 points, from x = 0 to 240, with y between 22 and 58, a little over two waves.
    // Dividing by 18.0 matters: with integer division the first three points, 0, 6 and 12, would
    // all give 0 and the curve would turn into steps. The underline at y = 80 to 84 stays clear of
    // the wave.
    for (int x = 0; x <= 240; x += 6)
        wave.append({double(x), 40 + 18 * std::sin(x / 18.0)});
    drawing.strokes = {stroke(wave), stroke({{0, 80}, {240, 84}})};
    return drawing.dataRepresentation();
}

// A stored entry with three photos, two of them in the text, files, a clip, a handwritten note,
// a place and knowledge: what the sidebar and the photo strip show.
JournalEntryFile storedEntryWithMedia(ScreenContext &context)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    // The photo links in the text are built from the entry's id, so the id must be set before the
    // text. Both %1 marks take this same value, giving <id>.jpg and <id>-2.jpg.
    const QString base = JournalEntryFile::uuidText(fields.id);
    fields.createdAt = QDateTime(QDate(2025, 7, 4), QTime(18, 20), QTimeZone::utc());
    fields.text =
        QStringLiteral("# Marée basse au Ris\n\n"
                       "La mer s'est retirée très loin ce soir : on a marché jusqu'aux rochers "
                       "du large, avec les [horaires des marées](https://exemple.fr/marees).\n\n"
                       "![La plage](%1.jpg)\n\n"
                       "- [x] Prendre les bottes\n"
                       "- [ ] Revenir à l'aube\n\n"
                       "![Le soir](%1-2.jpg)\n")
            .arg(base);
    fields.photo = landscape(QColor(110, 160, 220), QColor(30, 90, 140), {1200, 800});
    fields.extraPhotos =
        QList<QByteArray>{landscape(QColor(240, 150, 110), QColor(70, 60, 120), {800, 1200}),
                          landscape(QColor(150, 200, 210), QColor(40, 120, 110), {1600, 900})};
    // The first file opens with a PDF signature followed by filler; the second is a short text
    // that can really be read.
    fields.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("Horaires des marées juillet.pdf"),
         QByteArray("%PDF-1.4\n") + QByteArray(64'000, 'p')},
        {QUuid::createUuid(), QStringLiteral("Coquillages trouvés.txt"),
         QByteArray("Patelles, bigorneaux, couteaux.\n")}};
    fields.audio = JournalAudio{spokenClip(context), 4};
    fields.handwriting = handwrittenNote();
    fields.place = JournalPlace{QStringLiteral("Plage du Ris, Douarnenez"), 48.09, -4.3};
    JournalKnowledge knowledge;
    knowledge.source = QStringLiteral("https://exemple.fr/marees");
    knowledge.status = JournalKnowledgeStatus::active;
    fields.knowledge = knowledge;
    fields.organization = JournalOrganization::make(
        {QStringLiteral("mer"), QStringLiteral("vacances")}, {QStringLiteral("Bretagne 2025")});
    return context.app.environment().journalStore().createEntry(fields);
}

QWidget *composeMedia(ScreenContext &context)
{
    return composer(context, JournalComposeModel::Request::editing(storedEntryWithMedia(context)));
}

// The same entry shown as its rendered preview, once the web engine has drawn the page.
QWidget *previewOf(JournalComposeView *view);

// The preview of a text written line by line in the visual editor, each Return one line feed.
QWidget *composePreviewLines(ScreenContext &context)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime(QDate(2025, 7, 5), QTime(10, 0), QTimeZone::utc());
    // The first three lines are parted by single line feeds and the last paragraph by a blank
    // line. In standard Markdown a single line feed does not start a new paragraph, so the picture
    // shows how the preview treats both.
    fields.text = QStringLiteral("Journée à la mer\nTexte **gras** et *italique*\nVoir le "
                                 "[site](https://exemple.fr)\n\nUn autre paragraphe, après une "
                                 "ligne vide.");
    const JournalEntryFile file = context.app.environment().journalStore().createEntry(fields);
    return previewOf(composer(context, JournalComposeModel::Request::editing(file)));
}

QWidget *composePreview(ScreenContext &context)
{
    return previewOf(
        composer(context, JournalComposeModel::Request::editing(storedEntryWithMedia(context))));
}

// Declared further up because the two preview screens that call it come first.
QWidget *previewOf(JournalComposeView *view)
{
    view->resize(1180, 860);
    view->show();
    view->model().setMarkdownPreview(true);
    // Looked up after the preview is turned on. If there is no such child, both waits are skipped
    // and the view is returned as it is.
    if (auto *preview = view->findChild<JournalMarkdownView *>()) {
        QEventLoop loop;
        // loadFinished is also sent for a load that failed, so a failure ends this wait early; the
        // 20 seconds cover the case where no signal comes.
        QObject::connect(preview->webContent(), &QWebEngineView::loadFinished, &loop,
                         &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        // A finished load does not mean the page has been painted, so the event loop runs another
        // 700 ms to let the drawing arrive.
        QEventLoop paint;
        QTimer::singleShot(700, &paint, &QEventLoop::quit);
        paint.exec();
    }
    return view;
}

} // namespace

QList<Screen> composeScreens()
{
    // The functions run only when a screen is asked for, and those that open an existing entry add
    // a new one to the store each time. The sidebar is listed alone at a width of 340.
    return {
        {QStringLiteral("compose-entry"), QSize(980, 760), composeEntry},
        {QStringLiteral("compose-raw"), QSize(980, 760), composeRaw},
        {QStringLiteral("compose-new"), QSize(760, 520), composeNew},
        {QStringLiteral("compose-media"), QSize(1180, 1000), composeMedia},
        {QStringLiteral("compose-preview"), QSize(1180, 860), composePreview},
        {QStringLiteral("compose-preview-lines"), QSize(980, 620), composePreviewLines},
        {QStringLiteral("compose-attachments-sidebar"), QSize(340, 1100), attachmentsSidebar},
        {QStringLiteral("compose-attachments-sidebar-empty"), QSize(340, 560),
         attachmentsSidebarEmpty},
    };
}

} // namespace brivalen::screens
