/*
 * Builds one set of menu actions, shares them between the menu bars of the windows, and turns each
 * trigger into work for the active window. The constructor creates the actions before it wires
 * them, since wiring finds them by object name; that name is also the key for their texts, their
 * states and their places in the menus. A trigger goes to a command the active window publishes,
 * to its workspace, to the window opener or out as a signal. Changes of focus, lock, text size or
 * published values lead back to updateStates, which works out again what is enabled and shown.
 */
#include "app/shell/BrivalenCommands.h"

#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"
#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

namespace brivalen {

namespace {

using Action = AppCommands::Action;

// Items that send an action with no rule of their own, by object name.
const QList<QPair<const char *, Action>> plainSends = {
    {"menu.quickCapture", Action::quickCapture},
    {"menu.importNotes", Action::importNotes},
    {"menu.importAudio", Action::importAudio},
    {"menu.exportVault", Action::exportVault},
    {"menu.movePages", Action::movePages},
    {"menu.openNote", Action::openNote},
    {"menu.knowledgeWorkspace", Action::knowledgeWorkspace},
    {"menu.today", Action::today},
    {"menu.statistics", Action::statistics},
    {"menu.places", Action::places},
    {"menu.trash", Action::trash},
    {"menu.searchEverywhere", Action::search}};

// Key under which populate leaves the untranslated title on a menu, for retranslate to read back.
const char *menuTitleProperty = "brivalenMenuTitle";

} // namespace

BrivalenCommands::BrivalenCommands(AppCommands &commands, OpenWindow openWindow, QObject *parent)
    : QObject(parent)
    , m_commands(commands)
    , m_openWindow(std::move(openWindow))
{
    // Shortcuts here hold across the whole application, so two actions must not share one: Qt
    // treats a key sequence with two enabled owners as ambiguous and triggers neither. Hence
    // Ctrl+N writes, Ctrl+Shift+N makes a page and Ctrl+Alt+N opens a window.
    makeAction("menu.newWindow", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    makeAction("menu.quickCapture", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    makeAction("menu.write", QKeySequence(Qt::CTRL | Qt::Key_N));
    makeAction("menu.newPage", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    makeAction("menu.record", QKeySequence(Qt::CTRL | Qt::Key_R));
    makeAction("menu.save", QKeySequence(Qt::CTRL | Qt::Key_S));
    makeAction("menu.exportPage");
    makeAction("menu.importNotes");
    makeAction("menu.importAudio");
    makeAction("menu.exportVault")->setVisible(false);
    makeAction("menu.movePages");
    makeAction("menu.openNote", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    makeAction("menu.knowledgeWorkspace");
    makeAction("menu.today", QKeySequence(Qt::CTRL | Qt::Key_T));
    makeAction("menu.statistics");
    makeAction("menu.places");
    makeAction("menu.trash");
    makeAction("menu.largerText", QKeySequence(Qt::CTRL | Qt::Key_Plus));
    makeAction("menu.smallerText", QKeySequence(Qt::CTRL | Qt::Key_Minus));
    makeAction("menu.find", QKeySequence(Qt::CTRL | Qt::Key_F));
    makeAction("menu.searchEverywhere", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    makeAction("menu.help", QKeySequence(Qt::CTRL | Qt::Key_Question));
    // The platform's own items of a Linux menu bar.
    makeAction("menu.settings", QKeySequence(Qt::CTRL | Qt::Key_Comma));
    makeAction("menu.quit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Replaces the single shortcut given at creation. Ctrl+= is accepted as well because on many
    // keyboards plus sits on the equals key and needs Shift.
    action(QStringLiteral("menu.largerText"))
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});

    // The name must already have gone through makeAction: for an unknown one the lookup gives null
    // and Qt makes no connection. With this object as context, the handlers are disconnected when
    // it is destroyed.
    auto on = [this](const char *name, auto handler) {
        connect(action(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    on("menu.newWindow", [this] { m_openWindow(QStringLiteral("eu.orvask.brivalen.library")); });
    // The action is copied into the lambda, which runs long after the loop variable is gone.
    for (const auto &[name, sent] : plainSends)
        on(name, [this, sent = sent] { send(sent); });
    on("menu.write", [this] { send(Action::write); });
    on("menu.newPage", [this] { send(Action::newPage); });
    // Record and find have a fallback for a window that publishes no such command; save and page
    // export have none and then do nothing.
    on("menu.record", [this] { runCommandOr(FocusedValues::Key::record, Action::record); });
    on("menu.save", [this] { runCommandOr(FocusedValues::Key::save, std::nullopt); });
    on("menu.exportPage", [this] { runCommandOr(FocusedValues::Key::exportPage, std::nullopt); });
    on("menu.find", [this] { runCommandOr(FocusedValues::Key::find, Action::search); });
    on("menu.largerText", [this] { stepTextSize(+1); });
    on("menu.smallerText", [this] { stepTextSize(-1); });
    on("menu.help", [this] { m_openWindow(QStringLiteral("eu.orvask.brivalen.help")); });
    on("menu.settings", [this] { Q_EMIT settingsRequested(); });
    on("menu.quit", [this] { Q_EMIT quitRequested(); });

    // Both signals are needed: one follows the focus from widget to widget, the other from window
    // to window, and either move can change which published values apply.
    connect(qApp, &QApplication::focusChanged, this, &BrivalenCommands::updateStates);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &BrivalenCommands::updateStates);
    // A sheet blocks the shortcuts of its window's menu bar: quitting is lent to every window
    // that takes the focus, so that Ctrl+Q quits from a sheet too.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        QAction *quit = action(QStringLiteral("menu.quit"));
        // No window is active when the focus leaves the application, so there may be nothing to
        // lend to. The containment test keeps a window that regains the focus from having the
        // action inserted again.
        if (QWidget *window = QApplication::activeWindow();
            window && !window->actions().contains(quit))
            window->addAction(quit);
    });
    // stepTextSize only stores the new size; the larger and smaller items are brought up to date
    // from here, whoever changed the setting.
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this](const QString &key) {
        if (key == QLatin1String(AppSettings::textSize))
            updateStates();
    });
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this,
            &BrivalenCommands::retranslate);
    // Actions are created without a text, so this first call is what names them.
    retranslate();
    updateStates();
}

// The action belongs to this object and not to the menus that show it, so closing a window leaves
// it alive for the others. Names must be unique, because action() stops at the first match.
QAction *BrivalenCommands::makeAction(const char *name, const QKeySequence &shortcut)
{
    auto *created = new QAction(this);
    created->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        created->setShortcut(shortcut);
    // One action for every window: its shortcut works from any window of the application.
    created->setShortcutContext(Qt::ApplicationShortcut);
    m_actions.append(created);
    return created;
}

// Gives null for an unknown name. populate hands the result straight to the menus, so the names
// used there must match those made in the constructor.
QAction *BrivalenCommands::action(const QString &objectName) const
{
    for (QAction *candidate : m_actions) {
        if (candidate->objectName() == objectName)
            return candidate;
    }
    return nullptr;
}

// Null is accepted and counts as unlocked. The former lock is disconnected first, so that it no
// longer triggers updates and setting the same lock twice does not connect it twice.
void BrivalenCommands::setAppLock(AppLockController *lock)
{
    if (m_lock)
        disconnect(m_lock, nullptr, this, nullptr);
    m_lock = lock;
    if (lock)
        connect(lock, &AppLockController::isLockedChanged, this, &BrivalenCommands::updateStates);
    updateStates();
}

// Meant to run once for each menu bar: the menus are new on every call, while the actions in them
// are the shared ones. A second call on the same bar would add the four menus again.
void BrivalenCommands::populate(QMenuBar *menuBar)
{
    auto a = [this](const char *name) { return action(QLatin1String(name)); };
    auto addMenu = [&](const char *title) {
        // The title stays empty until the retranslate call at the end fills it from the property.
        QMenu *menu = menuBar->addMenu(QString());
        menu->setProperty(menuTitleProperty, QByteArray(title));
        // Refreshing as the menu opens also catches changes in the workspace that no signal
        // announced.
        connect(menu, &QMenu::aboutToShow, this, &BrivalenCommands::updateStates);
        // The menu goes away with its window; the guarded pointer then turns null and retranslate
        // skips it.
        m_menus.append(menu);
        return menu;
    };

    // QT_TR_NOOP only marks the title for the translation tools and returns it unchanged; the
    // translation itself happens in retranslate, so it can be repeated when the language changes.
    QMenu *file = addMenu(QT_TR_NOOP("&Fichier"));
    file->addAction(a("menu.newWindow"));
    file->addSeparator();
    file->addAction(a("menu.quickCapture"));
    file->addAction(a("menu.write"));
    file->addAction(a("menu.newPage"));
    file->addAction(a("menu.record"));
    file->addSeparator();
    file->addAction(a("menu.save"));
    file->addAction(a("menu.exportPage"));
    file->addSeparator();
    file->addAction(a("menu.importNotes"));
    file->addAction(a("menu.importAudio"));
    file->addAction(a("menu.exportVault"));
    file->addSeparator();
    file->addAction(a("menu.movePages"));
    file->addSeparator();
    file->addAction(a("menu.quit"));

    QMenu *edit = addMenu(QT_TR_NOOP("É&dition"));
    edit->addAction(a("menu.settings"));
    edit->addSeparator();
    edit->addAction(a("menu.find"));
    edit->addAction(a("menu.searchEverywhere"));

    QMenu *view = addMenu(QT_TR_NOOP("&Présentation"));
    view->addAction(a("menu.openNote"));
    view->addAction(a("menu.knowledgeWorkspace"));
    view->addAction(a("menu.today"));
    view->addSeparator();
    view->addAction(a("menu.statistics"));
    view->addAction(a("menu.places"));
    view->addAction(a("menu.trash"));
    view->addSeparator();
    view->addAction(a("menu.largerText"));
    view->addAction(a("menu.smallerText"));

    QMenu *help = addMenu(QT_TR_NOOP("&Aide"));
    help->addAction(a("menu.help"));
    retranslate();
}

void BrivalenCommands::retranslate()
{
    // Built anew on every call so that tr() answers in the current language; a static table would
    // keep the first one.
    const QHash<QString, QString> texts = {
        {QStringLiteral("menu.newWindow"), tr("Nouvelle fenêtre")},
        {QStringLiteral("menu.quickCapture"), tr("Capture rapide")},
        {QStringLiteral("menu.write"), tr("Écrire un souvenir")},
        {QStringLiteral("menu.newPage"), tr("Nouvelle page")},
        {QStringLiteral("menu.record"), tr("Dictaphone")},
        {QStringLiteral("menu.save"), tr("Enregistrer")},
        {QStringLiteral("menu.exportPage"), tr("Exporter la page en Markdown…")},
        {QStringLiteral("menu.importNotes"), tr("Importer des notes Markdown…")},
        {QStringLiteral("menu.importAudio"), tr("Importer des fichiers audio")},
        {QStringLiteral("menu.exportVault"), tr("Exporter le coffre")},
        {QStringLiteral("menu.movePages"), tr("Déplacer des pages…")},
        {QStringLiteral("menu.openNote"), tr("Ouvrir une note")},
        {QStringLiteral("menu.knowledgeWorkspace"), tr("Espace de travail")},
        {QStringLiteral("menu.today"), tr("Aller à aujourd'hui")},
        {QStringLiteral("menu.statistics"), tr("Statistiques")},
        {QStringLiteral("menu.places"), tr("Lieux")},
        {QStringLiteral("menu.trash"), tr("Corbeille")},
        {QStringLiteral("menu.largerText"), tr("Agrandir le texte")},
        {QStringLiteral("menu.smallerText"), tr("Réduire le texte")},
        {QStringLiteral("menu.find"), tr("Rechercher")},
        {QStringLiteral("menu.searchEverywhere"), tr("Rechercher partout")},
        {QStringLiteral("menu.help"), tr("Aide Brivalen")},
        {QStringLiteral("menu.settings"), tr("Réglages…")},
        {QStringLiteral("menu.quit"), tr("Quitter")}};
    // An action without an entry in the table gets an empty text, so each new makeAction needs a
    // line there too.
    for (QAction *item : std::as_const(m_actions))
        item->setText(texts.value(item->objectName()));
    for (const auto &menu : std::as_const(m_menus)) {
        if (menu)
            menu->setTitle(tr(menu->property(menuTitleProperty).toByteArray().constData()));
    }
}

// Does nothing when there is no active window with published values, or when these hold no
// workspace.
void BrivalenCommands::send(AppCommands::Action sent)
{
    const FocusedValues *values = FocusedValues::ofActiveWindow();
    if (values && values->workspace())
        values->workspace()->perform(sent);
}

// The command published by the active window wins, and the fallback is sent only in its absence.
// With Ctrl+F, a window that publishes find runs its own search; another one gets Action::search
// through its workspace.
void BrivalenCommands::runCommandOr(FocusedValues::Key key,
                                    std::optional<AppCommands::Action> fallback)
{
    const FocusedValues *values = FocusedValues::ofActiveWindow();
    if (const auto command = values ? values->command(key) : std::nullopt) {
        command->perform();
        return;
    }
    if (fallback)
        send(*fallback);
}

void BrivalenCommands::stepTextSize(int step)
{
    const QList<AppTextSize> sizes = allAppTextSizes();
    const QString stored = AppSettings::shared().string(QLatin1String(AppSettings::textSize),
                                                        QStringLiteral("system"));
    const auto current = appTextSizeFromRaw(stored);
    // A stored value that is not recognised counts as the first size, so a step up from it lands
    // on the second.
    const int position = current ? int(sizes.indexOf(*current)) : 0;
    // Steps stop at the ends instead of wrapping. With four sizes, +1 from position 3 gives 4,
    // held to 3, and -1 from 0 gives -1, held to 0. The list must not be empty, or the upper bound
    // would fall below the lower one.
    const int next = std::clamp(position + step, 0, int(sizes.size()) - 1);
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), rawValue(sizes.at(next)));
}

// Can be called at any time and as often as needed, since it derives every state afresh from the
// active window, the settings and the lock.
void BrivalenCommands::updateStates()
{
    FocusedValues *values = FocusedValues::ofActiveWindow();
    // Reconnects only when the watched object differs. Otherwise each call would add one more
    // connection, and a single change would run this method several times.
    if (values != m_watched) {
        if (m_watched)
            disconnect(m_watched, nullptr, this, nullptr);
        m_watched = values;
        if (values)
            connect(values, &FocusedValues::changed, this, &BrivalenCommands::updateStates);
    }
    const auto workspace = values ? values->workspace() : std::nullopt;
    const bool canCreate = workspace && workspace->canCreate;
    // What opens a sheet or a provider's view shows only while the window can open it.
    auto offered = [&workspace](Action sent) {
        // Without a workspace, or with one that sets no rule, everything counts as offered and the
        // items stay visible.
        return !workspace || !workspace->offers || workspace->offers(sent);
    };
    auto has = [values](FocusedValues::Key key) {
        return values && values->command(key).has_value();
    };
    // The default must match the one in stepTextSize: with nothing stored, the size reads as
    // "system" and the smaller item is disabled.
    const QString textSize = AppSettings::shared().string(QLatin1String(AppSettings::textSize),
                                                          QStringLiteral("system"));
    // Until setAppLock has supplied a lock, the application counts as unlocked.
    const bool locked = m_lock && m_lock->isLocked();

    for (QAction *item : std::as_const(m_actions)) {
        const QString name = item->objectName();
        // Items not named below stay enabled while unlocked. Find is one of them, as it can fall
        // back to the general search.
        bool enabled = true;
        // These conditions mirror the handlers: recording is enabled by a published command or,
        // for its fallback, by a workspace that can create, whereas save and page export depend on
        // the published command alone.
        if (name == QLatin1String("menu.write") || name == QLatin1String("menu.newPage"))
            enabled = canCreate;
        else if (name == QLatin1String("menu.record"))
            enabled = has(FocusedValues::Key::record) || canCreate;
        else if (name == QLatin1String("menu.save"))
            enabled = has(FocusedValues::Key::save);
        else if (name == QLatin1String("menu.exportPage"))
            enabled = has(FocusedValues::Key::exportPage);
        else if (name == QLatin1String("menu.largerText"))
            enabled = textSize != QLatin1String("accessible");
        else if (name == QLatin1String("menu.smallerText"))
            enabled = textSize != QLatin1String("system");
        // Nothing behind the lock may be reached from the menus; quitting stays possible.
        if (locked && name != QLatin1String("menu.quit"))
            enabled = false;
        // Disabling an action silences its shortcut as well, so the lock holds for the keyboard
        // and not just for the menus.
        item->setEnabled(enabled);
        // Visibility is decided only for the plain sends, and apart from the lock: a locked item
        // is greyed, not hidden.
        for (const auto &[sendName, sent] : plainSends) {
            if (name == QLatin1String(sendName))
                item->setVisible(offered(sent));
        }
    }
}

} // namespace brivalen
