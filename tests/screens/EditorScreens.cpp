/*
 * Builds the five editor screens and pairs each with a name, a size and a builder function. Three
 * of them go through one helper that stacks a toolbar over a canvas on a shared controller; the
 * preview renders the same Markdown sample as a web page, and the help stands alone. Each builder
 * returns a widget without a parent, so whoever calls it must delete it, and the children go with
 * it. The raw or styled mode outlives a screen through the settings, which is why the helper sets
 * it on entry and resets it when the screen is destroyed.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/editor/JournalEditorController.h"
#include "app/editor/JournalMarkdownHelp.h"
#include "app/editor/JournalMarkdownToolbar.h"
#include "app/editor/JournalMarkdownView.h"
#include "app/editor/JournalWritingCanvas.h"
#include "app/editor/MacMarkdownTextView.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen::screens {

namespace {

// The image target port.jpg must stay equal to the name passed along with photo() in editor() and
// preview(), or the photo no longer matches the text. The long list items are there to wrap, which
// shows whether the second line aligns under the text or under the bullet.
const QString sample =
    QStringLiteral("Week-end à Belle-Île\n\n"
                   "## Samedi\n\n"
                   "Arrivée au port de **Le Palais** sous un ciel _changeant_. Voir aussi "
                   "[la carte des sentiers](https://exemple.fr/sentiers).\n\n"
                   "![Le port](port.jpg)\n\n"
                   "- [x] Réserver le ferry\n"
                   "- [ ] Louer des vélos au Palais pour la journée, avec un panier pour le "
                   "pique-nique, et les rendre avant le dernier ferry du soir\n"
                   "- [ ] Goûter le kouign-amann\n\n"
                   "| Jour | Étape | Km |\n"
                   "| --- | --- | ---: |\n"
                   "| Samedi | Le Palais → Sauzon | 9 |\n"
                   "| Dimanche | Sauzon → Port-Coton | 12 |\n\n"
                   "> La mer était d'un bleu que je n'oublierai pas.\n\n"
                   "Un peu de `code` et une liste :\n\n"
                   "1. Premier point\n"
                   "2. Second point, plus long : longer la côte sauvage jusqu'aux aiguilles de "
                   "Port-Coton, puis revenir par les petits chemins de l'intérieur\n"
                   "   - Un détail, lui aussi assez long pour passer à la ligne sous son texte "
                   "plutôt que sous sa puce\n");

// Draws the picture in memory, so the screens need no image file on disk: a sky gradient over the
// full 640 by 400, then a sand strip over its last 100 rows.
QByteArray photo()
{
    QImage image(640, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(0x7a, 0xb8, 0xe6));
    sky.setColorAt(0.6, QColor(0x2d, 0x6f, 0x9e));
    sky.setColorAt(1, QColor(0x1d, 0x4a, 0x6b));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0xf2, 0xe3, 0xc6));
    painter.setPen(Qt::NoPen);
    painter.drawRect(0, 300, 640, 100);
    // The painter is still in scope here, so it is ended by hand before the image is read for
    // saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// The toolbar over a writing canvas, as the composer stacks them.
QWidget *editor(bool raw)
{
    auto *screen = new QWidget;
    auto *layout = new QVBoxLayout(screen);
    // Toolbar and canvas receive this same controller, and the mode is set on it before either of
    // them is built.
    auto *controller = new JournalEditorController(screen);
    controller->setRawMarkdown(raw);
    auto *toolbar = new JournalMarkdownToolbar(controller, QStringLiteral("port.jpg"), screen);
    auto *canvas = new JournalWritingCanvas(controller, screen);
    canvas->setPhoto(photo(), QStringLiteral("port.jpg"));
    canvas->setText(sample);
    // An empty range at offset 0 puts the caret in the title line, which has no markup to reveal.
    canvas->textView()->setSelectedRange({0, 0});
    layout->addWidget(toolbar);
    // The stretch of 1 gives the canvas all the height the toolbar leaves.
    layout->addWidget(canvas, 1);
    // The mode is kept in the settings: the next screens start in the styled mode again.
    QObject::connect(screen, &QObject::destroyed,
                     [] { JournalEditorController().setRawMarkdown(false); });
    return screen;
}

QWidget *styledEditor(ScreenContext &)
{
    return editor(false);
}

QWidget *rawEditor(ScreenContext &)
{
    return editor(true);
}

// A quote whose paragraph goes on lazily on the next line, then a nested quote and one in a list.
QWidget *quotes(ScreenContext &)
{
    auto *screen = editor(false);
    auto *canvas = screen->findChild<JournalWritingCanvas *>();
    // This text replaces the sample and must keep a blank line after the first quote. The caret
    // position comes from the first double line break, just after "by the bar."; adding 1 lands on
    // the empty line between the two breaks. Without one, indexOf gives -1, the caret goes to
    // offset 0, and the quote's markup could show.
    canvas->setText(
        QStringLiteral("> Tickets from [the venue](https://venue.example/billets?soir=1)\n"
                       "Met Camille **there**, by the bar.\n\n"
                       "> > Une citation dans une citation, avec un [lien](https://exemple.fr)\n"
                       "> > et du *texte* sur sa deuxième ligne\n"
                       "> puis la première qui reprend `ici`\n\n"
                       "- Une liste\n"
                       "  > et sa citation **en gras**\n"
                       "  > sur deux lignes\n"));
    // The caret on the blank line after the first quote, so that no markup is revealed.
    canvas->textView()->setSelectedRange({canvas->text().indexOf(QStringLiteral("\n\n")) + 1, 0});
    return screen;
}

QWidget *markdownHelp(ScreenContext &)
{
    auto *help = new JournalMarkdownHelp;
    // Plain widget flags replace any window type the help has set for itself.
    help->setWindowFlags(Qt::Widget);
    return help;
}

QWidget *preview(ScreenContext &)
{
    auto *screen = new QWidget;
    auto *layout = new QVBoxLayout(screen);
    auto *view = new JournalMarkdownView(screen);
    layout->addWidget(view);
    // The widget is sized and shown here, before the wait, since a hidden view would not paint the
    // frame waited for. The size repeats the one in the list below.
    screen->resize(720, 900);
    screen->show();
    // The page loads in the web engine's own process: wait for it, and for its first frame.
    QEventLoop loop;
    // Connected before the text is set, so that the end of the load cannot be missed.
    QObject::connect(view->webContent(), &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    // Bounds the wait at 20 seconds: if the load never ends, the screen is returned as it stands.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    view->setMarkdown(sample + QStringLiteral("\n![Ailleurs](https://exemple.fr/loin.jpg)\n"),
                      photo(), QStringLiteral("port.jpg"), {});
    loop.exec();
    QEventLoop paint;
    // The end of the load does not mean that the page is painted, and a fixed 700 ms leaves time
    // for that.
    QTimer::singleShot(700, &paint, &QEventLoop::quit);
    paint.exec();
    return screen;
}

} // namespace

QList<Screen> editorScreens()
{
    return {
        {QStringLiteral("editor-styled"), QSize(720, 900), styledEditor},
        {QStringLiteral("editor-raw"), QSize(720, 900), rawEditor},
        {QStringLiteral("editor-preview"), QSize(720, 900), preview},
        {QStringLiteral("editor-quotes"), QSize(720, 420), quotes},
        {QStringLiteral("editor-markdown-help"), QSize(420, 720), markdownHelp},
    };
}

} // namespace brivalen::screens
