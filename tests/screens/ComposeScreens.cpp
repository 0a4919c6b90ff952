#include "tests/screens/ScreenCatalog.h"

#include "app/compose/JournalAttachmentsSidebar.h"
#include "app/compose/JournalPhotos.h"
#include "app/shell/AppPalette.h"
#include "app/shell/BrivalenApp.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestFiles.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace brivalen::screens {

namespace {

// A small painted landscape: sky, sea and a sun, in the given tones.
QByteArray landscape(QColor sky, QColor sea, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, sky.lighter(140));
    gradient.setColorAt(0.6, sky);
    gradient.setColorAt(0.61, sea);
    gradient.setColorAt(1, sea.darker(150));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 214, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.35), size.height() * 0.1,
                        size.height() * 0.1);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return prepareJournalPhoto(bytes);
}

QByteArray spokenClip(ScreenContext &context)
{
    const QString path = context.temporaryFolder + QStringLiteral("/clip.m4a");
    test::makeTone(path, 4, 48000, 1, {QStringLiteral("-c:a"), QStringLiteral("aac")});
    return test::readFile(path);
}

QWidget *attachmentsSidebar(ScreenContext &context)
{
    JournalAttachmentsSidebar::Sheets sheets;
    sheets.board = sheets.notePicker = sheets.camera = sheets.place = sheets.handwriting = true;
    sheets.webClipper = sheets.savedViewEditor = true;
    JournalAttachmentsSidebar::Services services{sheets,
                                                 &context.app.playback(),
                                                 &context.app.appLock(),
                                                 {},
                                                 {},
                                                 {}};
    auto *sidebar = new JournalAttachmentsSidebar(services);
    sidebar->setAutoFillBackground(true);
    QPalette palette = sidebar->palette();
    palette.setColor(QPalette::Window, journalColor(JournalColor::panel));
    sidebar->setPalette(palette);

    JournalSidebarState state;
    state.draftReady = true;
    state.photos = JournalPhotoList::fromList(
        {landscape(QColor(110, 160, 220), QColor(30, 90, 140), {1200, 800}),
         landscape(QColor(240, 150, 110), QColor(70, 60, 120), {800, 1200}),
         landscape(QColor(150, 200, 210), QColor(40, 120, 110), {1600, 900})});
    state.attachments = {
        {QUuid::createUuid(), QStringLiteral("Billets de train Quimper.pdf"),
         QByteArray(182'400, 'p')},
        {QUuid::createUuid(), QStringLiteral("Liste des affaires à emporter.txt"),
         QByteArray(2'300, 't')}};
    state.storedRevision = JournalEntryFile{QUuid::createUuid(), QString(64, QLatin1Char('a')),
                                            QStringLiteral("revision.json"), QString()};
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
    JournalAttachmentsSidebar::Sheets sheets;
    sheets.handwriting = true;
    auto *sidebar = new JournalAttachmentsSidebar(
        {sheets, &context.app.playback(), &context.app.appLock(), {}, {}, {}});
    sidebar->setAutoFillBackground(true);
    QPalette palette = sidebar->palette();
    palette.setColor(QPalette::Window, journalColor(JournalColor::panel));
    sidebar->setPalette(palette);
    JournalSidebarState state;
    state.draftReady = true;
    state.loadingPhoto = true;
    sidebar->setState(state);
    return sidebar;
}

} // namespace

QList<Screen> composeScreens()
{
    return {
        {QStringLiteral("compose-attachments-sidebar"), QSize(340, 1100), attachmentsSidebar},
        {QStringLiteral("compose-attachments-sidebar-empty"), QSize(340, 560),
         attachmentsSidebarEmpty},
    };
}

} // namespace brivalen::screens
