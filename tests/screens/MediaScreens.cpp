#include "tests/screens/ScreenCatalog.h"

#include "app/compose/JournalCameraAccess.h"
#include "app/kit/JournalHandwritingPreview.h"
#include "app/media/JournalCameraSession.h"
#include "app/media/JournalCameraView.h"
#include "app/media/JournalClipBrowser.h"
#include "app/media/JournalHandwritingView.h"
#include "app/media/JournalPDFMarkupView.h"
#include "app/media/JournalPlaceEditor.h"
#include "app/media/JournalWebClipper.h"
#include "app/media/MacDrawingView.h"
#include "core/drawing/Drawing.h"
#include "tests/support/TestFiles.h"

#include <QCryptographicHash>
#include <QGeoPositionInfoSource>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace brivalen::screens {

namespace {

// A handwritten note: a wave and an underline.
QByteArray sampleDrawing()
{
    Drawing drawing;
    DrawingStroke wave;
    wave.ink.color = {0.1, 0.2, 0.6, 1};
    for (int step = 0; step <= 60; ++step) {
        DrawingStrokePoint point;
        point.location = QPointF(40 + step * 8, 120 + 40 * std::sin(step / 6.0));
        point.size = {4, 4};
        point.force = 1;
        wave.points.append(point);
    }
    DrawingStroke line;
    for (const QPointF &at : {QPointF(60, 220), QPointF(480, 215)}) {
        DrawingStrokePoint point;
        point.location = at;
        point.size = {3, 3};
        line.points.append(point);
    }
    drawing.strokes = {wave, line};
    return drawing.dataRepresentation();
}

QWidget *handwriting(ScreenContext &)
{
    return new JournalHandwritingView(sampleDrawing(), [](const std::optional<QByteArray> &) {});
}

// The stored note as the composer and the entry show it: the picture on its white card.
QWidget *handwritingPreview(ScreenContext &)
{
    auto *frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *preview = new JournalHandwritingPreview(sampleDrawing(), frame);
    layout->addWidget(preview);
    auto *unreadable = new JournalHandwritingPreview(QByteArray("pas un dessin"), frame);
    layout->addWidget(unreadable);
    layout->addStretch(1);
    return frame;
}

QWidget *pdfMarkup(ScreenContext &)
{
    JournalAttachment attachment{
        QUuid::createUuid(), QStringLiteral("pages.pdf"),
        test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/media/pages.pdf"))};
    const JournalEntryFile revision = JournalEntryFile::make(
        JournalEntryFile::uuidText(QUuid::createUuid()) + QStringLiteral(".") +
        QString(64, QLatin1Char('a')) + QStringLiteral(".entry"));
    const JournalSourceLink link{revision, JournalSourceLink::Attachment{attachment.id, 1}};
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(attachment.data, QCryptographicHash::Sha256).toHex());
    JournalSummary note;
    note.file = revision;
    note.readingPreview = QStringLiteral("Les deux premières lignes, à relire.");
    JournalKnowledge knowledge;
    knowledge.pdfMarkup = JournalPDFMarkup{
        link.url(),
        digest,
        {{0.1, 697.0 / 800, 0.26, 13.0 / 800}, {0.1, 667.0 / 800, 0.26, 13.0 / 800}}};
    note.knowledge = knowledge;
    JournalPDFMarkupView::Services services;
    services.notes = [note] { return QList<JournalSummary>{note}; };
    services.onCapture = [](const QString &, const JournalKnowledge &,
                            std::function<void(bool)> done) { done(true); };
    auto *view = new JournalPDFMarkupView(attachment, link, 1, std::move(services));
    view->resize(680, 640);
    view->show();
    screens::waitFor(view, &JournalPDFMarkupView::digestChanged);
    if (JournalPDFDocument *document = view->documentView(); document && !document->renderedPages())
        screens::waitFor(document, &JournalPDFDocument::pageRendered);
    return view;
}

QWidget *place(ScreenContext &)
{
    auto *editor = new JournalPlaceEditor(
        JournalPlace{QStringLiteral("Phare du Petit Minou"), 48.33702, -4.61356},
        [](const std::optional<JournalPlace> &) {},
        [](QObject *) -> QGeoPositionInfoSource * { return nullptr; });
    editor->findChild<QPushButton *>(QStringLiteral("journal.place.locate"))->click();
    return editor;
}

// A computer without a camera: the sheet shows why nothing can be taken.
class NoCameraAccess final : public JournalCameraAccess {
public:
    bool hasCamera() const override { return false; }
    void requestAccess(std::function<void(bool)> done) override { done(true); }
};

QWidget *camera(ScreenContext &)
{
    static NoCameraAccess access;
    return new JournalCameraView(
        access, new DesktopCameraSession, [](const QImage &) {}, [] {});
}

// The clipper's preview of a page served on loopback by the tests' small web server.
QWidget *clipperPreview(ScreenContext &)
{
    auto *server = new QProcess;
    server->start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(BRIVALEN_SOURCE_DIR "/tests/servers/web_clip_server.py")});
    if (!server->waitForReadyRead(10000)) {
        delete server;
        return new QWidget;
    }
    const int port = server->readLine().trimmed().toInt();
    auto *clipper =
        new JournalWebClipper(QUrl(QStringLiteral("http://127.0.0.1:%1/page.html").arg(port)), true,
                              nullptr, [](const JournalWebClip &) {});
    // The server ends with the sheet: a process object kills its program when it goes.
    server->setParent(clipper);
    clipper->show();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (clipper->browser().ready() || clipper->browser().failed())
            loop.quit();
    });
    poll.start(50);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    if (clipper->browser().ready()) {
        clipper->startCapture();
        screens::waitFor(clipper, &JournalWebClipper::captureFinished);
    }
    return clipper;
}

} // namespace

QList<Screen> mediaScreens()
{
    return {
        {QStringLiteral("media-pdf-markup"), QSize(680, 640), pdfMarkup},
        {QStringLiteral("media-handwriting"), QSize(760, 520), handwriting},
        {QStringLiteral("media-handwriting-preview"), QSize(420, 340), handwritingPreview},
        {QStringLiteral("media-place"), QSize(480, 320), place},
        {QStringLiteral("media-camera"), QSize(700, 540), camera},
        {QStringLiteral("media-web-clipper-preview"), QSize(660, 620), clipperPreview},
    };
}

} // namespace brivalen::screens
