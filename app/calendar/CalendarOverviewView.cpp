/*
 * Builds the calendar page: toolbar and header on top, then the progress bar and banners, then a
 * stack that shows either the empty page or the view for the current period. The conflict and
 * creation buttons do not open sheets themselves. They write to m_model, whose change signals call
 * the show methods, and these open a dialog and write back to the model once it finishes.
 * setStatus stores the reported state in m_status, from which updateContent and updateToolbar
 * redraw, together with the model. displayIntervalChanged carries the interval while the page is
 * visible and nothing once it hides or is destroyed.
 */
#include "app/calendar/CalendarOverviewView.h"

#include "app/calendar/CalendarDayDetailView.h"
#include "app/calendar/CalendarMonthView.h"
#include "app/calendar/CalendarOverviewHeader.h"
#include "app/calendar/CalendarSourceFilterButton.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/calendar/CalendarYearView.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// Starts hidden and without text, so an unused banner takes no room in the layout until setStatus
// shows it.
QLabel *banner(QWidget *parent)
{
    auto *label = secondaryLabel(QString(), parent, AppTextStyle::caption);
    label->setContentsMargins(16, 2, 16, 2);
    label->setVisible(false);
    return label;
}

// The title doubles as tooltip and must arrive already translated. A later change of language is
// handled by the followLanguage callback in the constructor, not here.
QToolButton *toolButton(const QString &title, const QString &symbol, const QString &identifier,
                        QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(identifier);
    button->setText(title);
    button->setToolTip(title);
    button->setIcon(symbolIcon(symbol, QPalette::ButtonText));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    applySymbolSize(button, 16);
    return button;
}

} // namespace

// The model comes first because the header and the period views are built on it, and the filter
// comes before the header that receives it.
CalendarOverviewView::CalendarOverviewView(CalendarWorkspaceState &workspace, QWidget *parent)
    : QWidget(parent)
    , m_model(workspace)
    , m_filter(new CalendarSourceFilterButton(workspace, false, this))
    , m_header(new CalendarOverviewHeader(m_model, m_filter, this))
    , m_refresh(toolButton(tr("Actualiser"), QStringLiteral("arrow.clockwise"),
                           QStringLiteral("calendar.overview.refresh"), this))
    , m_conflicts(toolButton(tr("Conflits"), QStringLiteral("arrow.triangle.branch"),
                             QStringLiteral("calendar.overview.conflicts"), this))
    , m_create(toolButton(tr("Nouvel événement"), QStringLiteral("plus"),
                          QStringLiteral("calendar.overview.create"), this))
    , m_progress(new QProgressBar(this))
    , m_error(banner(this))
    , m_unreadable(banner(this))
    , m_content(new QStackedWidget(this))
    , m_empty(new QWidget(this))
    , m_timeline(new CalendarTimelineView(m_model, this))
    , m_month(new CalendarMonthView(m_model, this))
    , m_yearScroll(new QScrollArea(this))
    , m_year(new CalendarYearView(m_model))
{
    setObjectName(QStringLiteral("calendar.overview"));
    setWindowTitle(tr("Calendrier"));
    setAutoFillBackground(true);
    setJournalColor(this, QPalette::Window, JournalColor::backdrop);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(12, 6, 12, 0);
    // The stretch before the buttons pushes them to the trailing edge.
    toolbar->addStretch(1);
    toolbar->addWidget(m_refresh);
    toolbar->addWidget(m_conflicts);
    toolbar->addWidget(m_create);
    layout->addLayout(toolbar);
    layout->addWidget(m_header);
    // A range of 0 to 0 turns the bar into a busy indicator without a percentage, since no
    // progress figure is reported, only whether a refresh is running.
    m_progress->setRange(0, 0);
    m_progress->setMaximumHeight(4);
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(tr("Lecture du calendrier en cours"));
    m_progress->setVisible(false);
    layout->addWidget(m_progress);
    m_error->setObjectName(QStringLiteral("calendar.overview.error"));
    layout->addWidget(m_error);
    layout->addWidget(m_unreadable);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    auto *emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addStretch(1);
    // Created without a parent: adding it to the layout of m_empty makes it a child of that
    // widget.
    auto *emptyTitle = textLabel(tr("Aucun calendrier"), AppTextStyle::title2, QFont::DemiBold);
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyTitle);
    auto *emptyText = secondaryLabel(tr("Aucun compte de calendrier n'est configuré."), m_empty,
                                     AppTextStyle::body);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyText);
    // The way to the page where an account is added.
    auto *openSettings = new QPushButton(m_empty);
    openSettings->setObjectName(QStringLiteral("calendar.overview.empty.settings"));
    openSettings->setAutoDefault(false);
    emptyLayout->addSpacing(8);
    emptyLayout->addWidget(openSettings, 0, Qt::AlignHCenter);
    connect(openSettings, &QPushButton::clicked, this, &CalendarOverviewView::settingsRequested);
    emptyLayout->addStretch(1);
    m_empty->setObjectName(QStringLiteral("calendar.overview.empty"));

    // The member is declared as a plain QWidget, so the scroll area calls need this cast. It holds
    // because the constructor creates the object as a QScrollArea.
    auto *yearScroll = static_cast<QScrollArea *>(m_yearScroll);
    yearScroll->setObjectName(QStringLiteral("calendar.overview.year"));
    yearScroll->setWidgetResizable(true);
    yearScroll->setFrameShape(QFrame::NoFrame);
    yearScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The year view was created without a parent; the scroll area takes ownership of it here.
    yearScroll->setWidget(m_year);

    // updateContent picks pages by pointer, not by index, so their order here can change freely.
    // The first one added stays current until updateContent runs below.
    m_content->addWidget(m_empty);
    m_content->addWidget(m_timeline);
    m_content->addWidget(m_month);
    m_content->addWidget(m_yearScroll);
    layout->addWidget(m_content, 1);

    // The shortcut belongs to the button, so it is also out of action while updateToolbar keeps
    // the button disabled during a refresh.
    m_refresh->setShortcut(QKeySequence::Refresh);
    connect(m_refresh, &QToolButton::clicked, this, &CalendarOverviewView::refreshRequested);
    // Only sets the flag in the model: resolvingChanged then leads to showConflicts, which opens
    // the sheet.
    connect(m_conflicts, &QToolButton::clicked, this, [this] { m_model.setResolving(true); });
    // The new identifier makes each click a distinct request, even when the workspace date has not
    // moved since the last one.
    connect(m_create, &QToolButton::clicked, this, [this] {
        m_model.setCreation(CalendarOverviewModel::CreationRequest{
            QUuid::createUuid(), m_model.workspace().date(), std::nullopt});
    });
    connect(&workspace, &CalendarWorkspaceState::periodChanged, this,
            &CalendarOverviewView::updateContent);
    // Changes made while the page is hidden are not announced. None is lost, because showEvent
    // sends the interval current at that time.
    connect(&m_model, &CalendarOverviewModel::visibleIntervalChanged, this, [this] {
        if (isVisible())
            Q_EMIT displayIntervalChanged(m_model.visibleInterval());
    });
    connect(&m_model, &CalendarOverviewModel::showingDayChanged, this,
            &CalendarOverviewView::showDaySheet);
    connect(&m_model, &CalendarOverviewModel::inspectedChanged, this,
            &CalendarOverviewView::showInspector);
    connect(&m_model, &CalendarOverviewModel::creationChanged, this,
            &CalendarOverviewView::showEditor);
    connect(&m_model, &CalendarOverviewModel::resolvingChanged, this,
            &CalendarOverviewView::showConflicts);
    connect(&m_model, &CalendarOverviewModel::reschedulingErrorChanged, this,
            &CalendarOverviewView::showReschedulingError);
    // Until the first setStatus, m_status holds its defaults. hasReadableCalendars is true there,
    // so the page opens on the view of the current period rather than on the empty page.
    updateContent();
    updateToolbar();

    // Texts set once above, in the language in force.
    followLanguage(this, [this, emptyTitle, emptyText, openSettings] {
        setWindowTitle(tr("Calendrier"));
        for (const auto &[button, title] :
             {std::pair{m_refresh, tr("Actualiser")}, std::pair{m_conflicts, tr("Conflits")},
              std::pair{m_create, tr("Nouvel événement")}}) {
            button->setText(title);
            button->setToolTip(title);
        }
        m_progress->setAccessibleName(tr("Lecture du calendrier en cours"));
        emptyTitle->setText(tr("Aucun calendrier"));
        emptyText->setText(tr("Aucun compte de calendrier n'est configuré."));
        openSettings->setText(tr("Ouvrir Réglages › Calendriers"));
        // The sentence depends on the count, so it is rebuilt from the stored status and not just
        // translated again.
        m_unreadable->setText(tr("%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.",
                                 nullptr, int(m_status.unreadableCount)));
        // Has to follow the loop, which gives the refresh button its idle title. During a refresh
        // this call puts "Actualisation…" back.
        updateToolbar();
    });
}

void CalendarOverviewView::setStatus(const Status &status)
{
    // Stored first, because updateContent and updateToolbar read m_status and not the argument.
    m_status = status;
    m_progress->setVisible(status.isRefreshing);
    m_error->setVisible(status.errorMessage.has_value());
    // Without an error the text is emptied as well, so the hidden label keeps no old message.
    m_error->setText(status.errorMessage.value_or(QString()));
    m_unreadable->setVisible(status.unreadableCount > 0);
    m_unreadable->setText(tr("%n objet(s) illisible(s) : fuseau inconnu ou contenu refusé.",
                             nullptr, int(status.unreadableCount)));
    updateContent();
    updateToolbar();
}

// Nothing here listens for a change in canCreate, so the creation button is only brought up to
// date when this runs: on a new status, a change of language or a show event.
void CalendarOverviewView::updateToolbar()
{
    // A refresh that waits on a server says so where it was asked for.
    const QString refresh = m_status.isRefreshing ? tr("Actualisation…") : tr("Actualiser");
    m_refresh->setText(refresh);
    m_refresh->setToolTip(refresh);
    m_refresh->setEnabled(!m_status.isRefreshing);
    m_conflicts->setVisible(m_status.conflictCount > 0);
    m_create->setVisible(m_model.canCreate());
}

// Missing calendars win over the period: with hasReadableCalendars false, a change from month to
// year still leaves the empty page up. The other pages stay alive in the stack and are only
// switched, never rebuilt here.
void CalendarOverviewView::updateContent()
{
    if (!m_status.hasReadableCalendars) {
        m_content->setCurrentWidget(m_empty);
        return;
    }
    switch (m_model.workspace().period().value()) {
    case CalendarViewport::day:
    case CalendarViewport::week:
        m_content->setCurrentWidget(m_timeline);
        break;
    case CalendarViewport::month:
        m_content->setCurrentWidget(m_month);
        break;
    case CalendarViewport::year:
        m_content->setCurrentWidget(m_yearScroll);
        break;
    }
}

// Opens a dialog and guarantees that closed runs when it finishes. With no dialog, closed runs at
// once, so the request does not stay set in the model. For instance, without an editor factory, a
// click on the creation button sets a request, showEditor passes null, and creationClosed follows
// immediately.
void CalendarOverviewView::present(QDialog *dialog, std::function<void()> closed)
{
    if (!dialog) {
        closed();
        return;
    }
    dialog->setWindowModality(Qt::WindowModal);
    // The dialog deletes itself after closing, so factories must hand over a heap object and not
    // keep hold of it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog, closed = std::move(closed)] {
        // Compared first, so that an older dialog finishing late does not clear a newer one. The
        // pointer is cleared before closed runs, because closed may lead the model to ask for
        // another sheet, which then has to stay recorded.
        if (m_sheet == dialog)
            m_sheet = nullptr;
        closed();
    });
    m_sheet = dialog;
    // Returns without waiting for the user, which is why the follow-up work hangs on the finished
    // signal.
    dialog->open();
}

// Handles both directions of showingDayChanged: it opens the sheet when a day is to be shown and
// closes it when the model drops the day.
void CalendarOverviewView::showDaySheet()
{
    if (!m_model.showingDay()) {
        // Closing the sheet carries out what was asked from inside it, once it has gone.
        if (m_sheet && m_sheet->objectName() == u"calendar.day_sheet")
            m_sheet->done(QDialog::Rejected);
        return;
    }
    auto *sheet = new QDialog(this);
    sheet->setObjectName(QStringLiteral("calendar.day_sheet"));
    sheet->setMinimumSize(580, 440);
    sheet->resize(660, 620);
    auto *layout = new QVBoxLayout(sheet);
    auto *detail = new CalendarDayDetailView(m_model, sheet);
    layout->addWidget(detail, 1);
    auto *buttons = new QDialogButtonBox(sheet);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("calendar.day_sheet.close"));
    followLanguage(close, [close] { close->setText(tr("Fermer")); });
    connect(buttons, &QDialogButtonBox::accepted, sheet, &QDialog::accept);
    layout->addWidget(buttons);
    present(sheet, [this] { m_model.daySheetClosed(); });
}

// Also called when the inspected occurrence is cleared, including by the reset at the end of this
// method, hence the early return.
void CalendarOverviewView::showInspector()
{
    const auto &occurrence = m_model.inspected();
    if (!occurrence)
        return;
    QDialog *dialog = m_sheets.inspector ? m_sheets.inspector(*occurrence, this) : nullptr;
    present(dialog, [this] { m_model.setInspected(std::nullopt); });
}

void CalendarOverviewView::showEditor()
{
    const auto &request = m_model.creation();
    if (!request)
        return;
    QDialog *dialog = m_sheets.editor ? m_sheets.editor(*request, this) : nullptr;
    // The dialog's result code is not read: saved or dismissed, the request is over as soon as the
    // editor finishes.
    present(dialog, [this] { m_model.creationClosed(); });
}

void CalendarOverviewView::showConflicts()
{
    // Clearing the flag on close can come back here through resolvingChanged, and must not open a
    // second sheet.
    if (!m_model.resolving())
        return;
    QDialog *dialog = m_sheets.conflicts ? m_sheets.conflicts(this) : nullptr;
    present(dialog, [this] { m_model.setResolving(false); });
}

// The alert does not go through present, so m_sheet is left alone: presentedSheet does not report
// it, and a sheet already open stays recorded.
void CalendarOverviewView::showReschedulingError()
{
    const auto &message = m_model.reschedulingError();
    if (!message)
        return;
    auto *alert = new QMessageBox(QMessageBox::Warning, tr("Calendrier"), *message,
                                  QMessageBox::NoButton, this);
    alert->setObjectName(QStringLiteral("calendar.overview.alert"));
    // Message boxes otherwise detect rich text by themselves. Plain text shows characters such as
    // < in the message as they are.
    alert->setTextFormat(Qt::PlainText);
    alert->addButton(tr("Fermer"), QMessageBox::AcceptRole);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(alert, &QMessageBox::finished, this,
            [this] { m_model.setReschedulingError(std::nullopt); });
    alert->open();
}

void CalendarOverviewView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Picks up a change in canCreate that happened while the page was hidden.
    updateToolbar();
    Q_EMIT displayIntervalChanged(m_model.visibleInterval());
    m_model.regroupIfChanged();
    // The week as laid out in the page now, from the first frame.
    m_timeline->rebuildIfPending();
}

// The signal still gets through at this point, since QObject drops the connections only later, in
// its own destructor.
CalendarOverviewView::~CalendarOverviewView()
{
    // A page deleted while on screen gets no hide event: its period is let go here.
    if (isVisible())
        Q_EMIT displayIntervalChanged(std::nullopt);
}

// Counterpart of showEvent: an empty interval tells listeners that no period is on screen any
// more.
void CalendarOverviewView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Q_EMIT displayIntervalChanged(std::nullopt);
}

} // namespace brivalen
