#include "app/calendar/CalendarSettingsView.h"

#include "app/calendar/CalendarAccountEditor.h"
#include "app/calendar/CalendarConflictView.h"
#include "app/calendar/CalendarController.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "core/foundation/WallClock.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace brivalen {

namespace {

// "il y a 3 minutes", "hier", "à l'instant" in the application's language.
QString relativeText(const QDateTime &date, const QDateTime &now)
{
    const double seconds = double(now.secsTo(date));
    const double magnitude = std::fabs(seconds);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    double value = seconds;
    if (magnitude >= 86400 * 7) {
        unit = UDAT_REL_UNIT_WEEK;
        value = seconds / (86400 * 7);
    } else if (magnitude >= 86400) {
        unit = UDAT_REL_UNIT_DAY;
        value = seconds / 86400;
    } else if (magnitude >= 3600) {
        unit = UDAT_REL_UNIT_HOUR;
        value = seconds / 3600;
    } else if (magnitude >= 60) {
        unit = UDAT_REL_UNIT_MINUTE;
        value = seconds / 60;
    }
    value = std::trunc(value);
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale(appLocale().name().toUtf8().constData()),
                                             nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE,
                                             status);
    if (U_FAILURE(status))
        return appLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
    icu::UnicodeString text;
    formatter.format(value, unit, text, status);
    if (U_FAILURE(status))
        return appLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

CalendarSettingsView::CalendarSettingsView(CalendarController &calendars, QWidget *parent)
    : QWidget(parent)
    , m_calendars(calendars)
{
    setObjectName(QStringLiteral("settings.calendars"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ContentScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    // Headed and laid out as the other pages of the settings.
    column->setContentsMargins(SettingsForm::margins);
    QLabel *heading = textLabel(tr("Calendriers et tâches"), SettingsSection::headerStyle);
    heading->setObjectName(QStringLiteral("settings.calendars.heading"));
    heading->setWordWrap(true);
    column->addWidget(heading);
    m_sections = new QVBoxLayout;
    column->addLayout(m_sections);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    for (auto signal :
         {&CalendarController::accountsChanged, &CalendarController::conflictsChanged,
          &CalendarController::pendingCountChanged, &CalendarController::errorMessageChanged,
          &CalendarController::isRefreshingChanged})
        connect(&m_calendars, signal, this, &CalendarSettingsView::rebuild, Qt::QueuedConnection);
    rebuild();
}

QString CalendarSettingsView::statusText(const CalendarAccount &account, const QDateTime &now)
{
    if (account.lastFailure)
        return *account.lastFailure;
    if (!account.lastSuccessAt)
        return tr("Jamais relu");
    return tr("Relu %1").arg(relativeText(*account.lastSuccessAt, now));
}

QString CalendarSettingsView::kindsText(const CalDAVCollection &collection)
{
    const bool events = collection.acceptsEvents();
    const bool tasks = collection.acceptsTasks();
    if (events && tasks)
        return tr("Événements et tâches");
    if (tasks)
        return tr("Tâches");
    if (events)
        return tr("Événements");
    return tr("Rien de connu");
}

void CalendarSettingsView::rebuild()
{
    while (QLayoutItem *item = m_sections->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<CalendarAccount> &accounts = m_calendars.accounts();
    if (accounts.isEmpty()) {
        auto *intro = new QGroupBox;
        auto *layout = new QVBoxLayout(intro);
        layout->addWidget(textLabel(
            tr("Brivalen lit les calendriers et les listes de tâches au format CalDAV : Nextcloud, "
               "ownCloud, Radicale, Baïkal, SOGo, Fastmail, iCloud avec un mot de passe "
               "d'application."),
            AppTextStyle::callout));
        layout->addWidget(secondaryLabel(tr("Google Agenda n'est pas pris en charge : il demande "
                                            "une autorisation OAuth que Brivalen ne sait pas "
                                            "donner."),
                                         intro, AppTextStyle::caption));
        m_sections->addWidget(intro);
    }
    const QDateTime now = m_calendars.environment().clock()->now();
    for (const CalendarAccount &account : accounts) {
        auto *section = new QGroupBox(nameAsButtonText(account.label));
        auto *layout = new QVBoxLayout(section);
        auto *row = new QPushButton(section);
        row->setObjectName(QStringLiteral("settings.calendars.account"));
        row->setFlat(true);
        row->setMinimumHeight(44);
        auto *rowLines = new QVBoxLayout(row);
        rowLines->setSpacing(4);
        rowLines->addWidget(textLabel(account.label, AppTextStyle::headline));
        rowLines->addWidget(
            secondaryLabel(CalendarAccountEditor::addressWithoutCredentials(account.server), row,
                           AppTextStyle::caption));
        QLabel *status = account.lastFailure
                             ? textLabel(statusText(account, now), AppTextStyle::caption)
                             : secondaryLabel(statusText(account, now), row, AppTextStyle::caption);
        status->setObjectName(QStringLiteral("settings.calendars.status"));
        if (account.lastFailure)
            CalendarAccountEditor::showAsFailure(status);
        rowLines->addWidget(status);
        for (QLabel *label : row->findChildren<QLabel *>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->setMinimumHeight(rowLines->sizeHint().height() + 8);
        const CalendarAccount copy = account;
        connect(row, &QPushButton::clicked, this, [this, copy] { openEditor(copy); });
        layout->addWidget(row);

        auto *collections = new QFormLayout;
        for (const CalDAVCollection &collection : account.readCollections())
            collections->addRow(
                textLabel(collection.displayName.value_or(collection.path), AppTextStyle::body),
                secondaryLabel(kindsText(collection), section, AppTextStyle::caption));
        layout->addLayout(collections);
        if (!account.eventWritePath && !account.taskWritePath)
            layout->addWidget(secondaryLabel(tr("Aucun calendrier désigné pour les nouveaux "
                                                "objets : Brivalen affiche sans rien créer."),
                                             section, AppTextStyle::caption));
        if (account.readPaths.isEmpty())
            layout->addWidget(
                secondaryLabel(tr("Aucun calendrier choisi : rien n'est affiché."), section));
        m_sections->addWidget(section);
    }

    const qsizetype conflictCount = m_calendars.conflicts().size();
    if (conflictCount > 0) {
        auto *section = new QGroupBox;
        auto *layout = new QVBoxLayout(section);
        auto *button = new QPushButton(
            symbolIcon(QStringLiteral("arrow.triangle.branch"), JournalColor::accent),
            tr("%n modification(s) à trancher", nullptr, int(conflictCount)), section);
        button->setObjectName(QStringLiteral("settings.calendars.conflicts"));
        connect(button, &QPushButton::clicked, this, &CalendarSettingsView::openConflicts);
        layout->addWidget(button);
        layout->addWidget(secondaryLabel(tr("Un autre client a modifié ces objets depuis votre "
                                            "dernière lecture. Rien n'a été écrasé."),
                                         section));
        m_sections->addWidget(section);
    }
    if (m_calendars.pendingCount() > 0) {
        QLabel *pending = secondaryLabel(
            tr("%n modification(s) en attente d'envoi.", nullptr, int(m_calendars.pendingCount())),
            nullptr, AppTextStyle::caption);
        pending->setObjectName(QStringLiteral("settings.calendars.pending"));
        m_sections->addWidget(
            withSymbol(pending, QStringLiteral("arrow.up.circle"), JournalColor::secondaryText));
    }

    // The buttons go on as many rows as the page's width needs at the text size in force.
    auto *actions = new QWidget;
    auto *actionRow = new FlowLayout(6, actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    auto *add = new QPushButton(symbolIcon(QStringLiteral("plus"), JournalColor::accent),
                                tr("Ajouter un compte"), actions);
    add->setObjectName(QStringLiteral("settings.calendars.add"));
    connect(add, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    actionRow->addWidget(add);
    if (!accounts.isEmpty()) {
        auto *reread = new QPushButton(
            symbolIcon(QStringLiteral("arrow.triangle.2.circlepath"), JournalColor::accent),
            tr("Relire maintenant"), actions);
        reread->setObjectName(QStringLiteral("settings.calendars.refresh"));
        reread->setEnabled(!m_calendars.isRefreshing());
        connect(reread, &QPushButton::clicked, this, [this] { m_calendars.refresh(); });
        actionRow->addWidget(reread);
    }
    m_sections->addWidget(actions);

    if (const std::optional<QString> &error = m_calendars.errorMessage()) {
        QLabel *message = textLabel(*error, AppTextStyle::caption);
        message->setObjectName(QStringLiteral("settings.calendars.error"));
        CalendarAccountEditor::showAsFailure(message);
        m_sections->addWidget(message);
    }
}

void CalendarSettingsView::openEditor(const std::optional<CalendarAccount> &account)
{
    auto *editor = new CalendarAccountEditor(m_calendars, account, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->open();
}

void CalendarSettingsView::openConflicts()
{
    auto *view = new CalendarConflictView(m_calendars, this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->open();
}

} // namespace brivalen
