/*
 * Shows the calendar changes that wait for the user's decision, with the local version above the
 * server's and a button to keep either. The rows are built anew from the controller's list of
 * conflicts, when that list changes and when the language does. A click goes through perform to
 * keepMine or keepServer of the controller, which owns the queue and the cache; the view holds
 * just the text of the last failure. The static functions turn a queued write into texts and can
 * be called without a dialog.
 */
#include "app/calendar/CalendarConflictView.h"

#include "app/calendar/CalendarAccountEditor.h"
#include "app/calendar/CalendarController.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/LocalizedDateText.h"
#include "app/kit/TextLabels.h"
#include "core/foundation/DescribedError.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>

namespace brivalen {

CalendarConflictView::CalendarConflictView(CalendarController &calendars, QWidget *parent)
    : QDialog(parent)
    , m_calendars(calendars)
{
    setObjectName(QStringLiteral("calendar.conflicts"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(460, 360);
    resize(560, 520);

    auto *outer = new QVBoxLayout(this);
    auto *scroll = new ContentScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    m_rows = new QVBoxLayout(content);
    // Keeps the groups at the top at their natural height when there are too few to fill the
    // dialog.
    m_rows->setAlignment(Qt::AlignTop);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto *buttons = new QDialogButtonBox(this);
    // The text is left empty here because the language callback below sets it.
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("calendar.conflicts.close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    outer->addWidget(buttons);

    connect(&m_calendars, &CalendarController::conflictsChanged, this,
            &CalendarConflictView::rebuild);
    // Its texts and the dates of both sides in the language in force.
    followLanguage(this, [this, close] {
        setWindowTitle(tr("Modifications en conflit"));
        close->setText(tr("Fermer"));
        rebuild();
    });
}

// Takes the start, else the due date, in the system's time zone. An object with neither, or with a
// date that gives no moment there, has no detail, and its row leaves that line out.
std::optional<QString> CalendarConflictView::objectDetail(const CalendarObject &object)
{
    std::optional<ICalendarDate> date = object.start();
    if (!date)
        date = object.due();
    if (!date)
        return std::nullopt;
    const std::optional<QDateTime> moment = date->date(QTimeZone::systemTimeZone());
    if (!moment)
        return std::nullopt;
    // An all-day date has no hour to show, so the day alone is given; other dates get day, month
    // and time.
    if (date->isAllDay())
        return shortDayText(*moment);
    return localizedDateText(*moment, QStringLiteral("dMMMjmm"));
}

QList<CalendarConflictView::Side> CalendarConflictView::sides(const CalendarPendingWrite &write)
{
    const bool removal = write.intent == CalendarPendingWrite::Intent::remove;
    // The summary given here is a default: a summary read from the local object replaces it, and a
    // removal that carries no object keeps it.
    Side local{removal ? tr("Ici : supprimé") : tr("Ici"), tr("Suppression"), std::nullopt};
    const QList<CalendarObject> mine = write.localObject();
    if (!mine.isEmpty()) {
        if (const std::optional<QString> summary = mine.first().summary())
            local.summary = *summary;
        local.detail = objectDetail(mine.first());
    }
    Side server{tr("Sur le serveur"), {}, std::nullopt};
    const QList<CalendarObject> theirs = write.serverObjects();
    if (!theirs.isEmpty()) {
        // Three cases for the server's side: a copy is held and its summary is shown, with a dash
        // if it has none; the object is known to be gone; or there is a conflict without a copy,
        // and the row says that the version is unknown.
        server.summary = theirs.first().summary().value_or(QStringLiteral("—"));
        server.detail = objectDetail(theirs.first());
    } else if (write.conflict == CalendarPendingWrite::Conflict::serverGone) {
        server.summary = tr("L'objet n'y est plus.");
    } else {
        server.summary = tr("Version inconnue : elle n'a pas pu être relue.");
    }
    return {local, server};
}

QString CalendarConflictView::rowTitle(const CalendarPendingWrite &write)
{
    const QList<CalendarObject> mine = write.localObject();
    if (!mine.isEmpty())
        if (const std::optional<QString> summary = mine.first().summary())
            return *summary;
    return tr("Objet du calendrier");
}

// Empties the layout and fills it again rather than comparing rows, so the screen matches the
// controller's list as it is at this moment. The order of the list is the order of the groups.
void CalendarConflictView::rebuild()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so both are deleted; the labels and
        // buttons inside a group go with it as its children.
        delete item->widget();
        delete item;
    }
    const QList<CalendarPendingWrite> conflicts = m_calendars.conflicts();
    if (conflicts.isEmpty()) {
        QLabel *empty = secondaryLabel(tr("Aucune modification en attente de décision."), nullptr,
                                       AppTextStyle::callout);
        empty->setObjectName(QStringLiteral("calendar.conflicts.empty"));
        m_rows->addWidget(empty);
    }
    for (const CalendarPendingWrite &write : conflicts) {
        // Made without a parent: adding it to the layout below gives it to the scrolled widget,
        // which then owns it.
        auto *section = new QGroupBox;
        section->setObjectName(QStringLiteral("calendar.conflict.") +
                               write.id.toString(QUuid::WithoutBraces));
        auto *column = new QVBoxLayout(section);
        QLabel *title = textLabel(rowTitle(write), AppTextStyle::headline);
        title->setObjectName(QStringLiteral("calendar.conflict.title"));
        column->addWidget(title);
        for (const Side &side : sides(write)) {
            auto *box = new QWidget;
            box->setMinimumHeight(44);
            auto *lines = new QVBoxLayout(box);
            lines->setSpacing(2);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->addWidget(secondaryLabel(side.title, nullptr, AppTextStyle::caption));
            lines->addWidget(textLabel(side.summary, AppTextStyle::subheadline));
            if (side.detail)
                lines->addWidget(secondaryLabel(*side.detail, nullptr, AppTextStyle::caption));
            column->addWidget(box);
        }
        auto *mine = new QPushButton(tr("Garder ma version"));
        mine->setObjectName(QStringLiteral("calendar.conflict.local"));
        connect(mine, &QPushButton::clicked, this, [this, write] { perform(write, true); });
        auto *theirs = new QPushButton(tr("Garder celle du serveur"));
        theirs->setObjectName(QStringLiteral("calendar.conflict.server"));
        connect(theirs, &QPushButton::clicked, this, [this, write] { perform(write, false); });
        column->addWidget(mine);
        column->addWidget(theirs);
        // The text for a vanished object says what the buttons will do, since keeping the local
        // version means creating the object again. A failure text stored with the write replaces
        // either default.
        QString footer =
            write.conflict == CalendarPendingWrite::Conflict::serverGone
                ? tr("L'objet a disparu du serveur. Garder votre version le recrée ; garder celle "
                     "du serveur abandonne votre modification.")
                : tr("Un autre client a modifié cet objet depuis votre dernière lecture. Rien n'a "
                     "été écrasé.");
        // A write the server refused says why.
        if (write.failure)
            footer = *write.failure;
        QLabel *note = secondaryLabel(footer);
        note->setObjectName(QStringLiteral("calendar.conflict.footer"));
        column->addWidget(note);
        m_rows->addWidget(section);
    }
    // The failure outlives the rows: it is shown again by later rebuilds until another choice is
    // made, when perform clears it.
    if (m_failure) {
        QLabel *failure = textLabel(*m_failure, AppTextStyle::caption);
        failure->setObjectName(QStringLiteral("calendar.conflicts.failure"));
        CalendarAccountEditor::showAsFailure(failure);
        m_rows->addWidget(failure);
    }
}

// Hands the choice to the controller and catches what it throws, such as a queue that could not be
// saved, so that the failure ends as text in the dialog rather than in Qt's event loop.
void CalendarConflictView::perform(const CalendarPendingWrite &write, bool keepMine)
{
    m_failure.reset();
    try {
        if (keepMine)
            m_calendars.keepMine(write);
        else
            m_calendars.keepServer(write);
    } catch (const std::exception &error) {
        m_failure = errorDescription(error);
    }
    // Later, outside the clicked button's own handler.
    QMetaObject::invokeMethod(this, &CalendarConflictView::rebuild, Qt::QueuedConnection);
}

} // namespace brivalen
