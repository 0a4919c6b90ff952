#include "tests/screens/ScreenCatalog.h"

#include "app/compose/JournalComposeView.h"
#include "app/editor/JournalEditorController.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/shell/BrivalenApp.h"

#include <QEventLoop>
#include <QTimeZone>
#include <QTimer>

namespace brivalen::screens {

namespace {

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
    if (!model.draftReady()) {
        QEventLoop loop;
        QObject::connect(&model, &JournalComposeModel::draftReadyChanged, &loop, &QEventLoop::quit);
        QObject::connect(&model, &JournalComposeModel::stateChanged, &loop, [&] {
            if (model.errorMessage())
                loop.quit();
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        model.prepare();
        loop.exec();
    }
    return view;
}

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
        JournalEditorController controller;
        controller.setRawMarkdown(false);
    });
    return view;
}

QWidget *composeNew(ScreenContext &context)
{
    JournalComposeModel::Request request = JournalComposeModel::Request::newEntry();
    request.embeddedHeader = true;
    return composer(context, request);
}

} // namespace

QList<Screen> composeScreens()
{
    return {
        {QStringLiteral("compose-entry"), QSize(980, 760), composeEntry},
        {QStringLiteral("compose-raw"), QSize(980, 760), composeRaw},
        {QStringLiteral("compose-new"), QSize(760, 520), composeNew},
    };
}

} // namespace brivalen::screens
