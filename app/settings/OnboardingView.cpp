/*
 * Shows a paged welcome sequence: a scroll area holding one page, above a bar of buttons that
 * stays in place. State lives in a few members, chiefly the page number, the microphone flags and
 * the pairing callbacks. A change to it ends in rebuild(), which rewrites the bar and replaces the
 * page with a new widget from buildPage(). Page widgets therefore last only until the next
 * rebuild, so no pointer to one may be kept, while the bar's widgets live as long as the view. The
 * end of the sequence is only reported, through m_onFinish; closing the view is left to the
 * caller.
 */
#include "app/settings/OnboardingView.h"

#include "app/audio/AudioSessionController.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// One row of a page. The text is already translated when the row is made, so a change of language
// needs a new page.
struct OnboardingPoint {
    QString systemImage;
    QString text;
};

// Draws the logo for a square of size logical pixels on a screen of the given ratio. Size 96 at
// ratio 2 makes a pixmap of 192 by 192 pixels with corners of 44, shown at 96 by 96.
QPixmap roundedLogo(int size, qreal ratio)
{
    // The logo keeps its own colours, clipped to a rounded square.
    QPixmap pixmap(qRound(size * ratio), qRound(size * ratio));
    // A new pixmap has undefined contents; without this the corners outside the clip would show
    // them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(pixmap.rect()), 22 * ratio, 22 * ratio);
    painter.setClipPath(clip);
    QIcon(QStringLiteral(":/icons/brivalen.svg")).paint(&painter, pixmap.rect());
    painter.end();
    // Set after the painting, which counts in device pixels. Set earlier, the painter would count
    // in logical pixels and pixmap.rect() would overrun the pixmap at a ratio above 1.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Returns a row without a parent: the layout it is added to takes it over. When the row is named,
// its text label gets the same name with ".text" added, which is how microphoneAction() finds that
// label again.
QWidget *onboardingSymbolLabel(const QString &symbol, const QString &text,
                               const QColor &symbolColor, const QString &objectName = {})
{
    auto *row = new QWidget;
    row->setObjectName(objectName);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *icon = new QLabel(row);
    icon->setPixmap(symbolPixmap(symbol, 22, symbolColor, row->devicePixelRatioF()));
    icon->setFixedSize(26, 26);
    // Keeps the symbol beside the first line when the text takes several.
    layout->addWidget(icon, 0, Qt::AlignTop);
    QLabel *label = textLabel(text, AppTextStyle::body);
    label->setObjectName(objectName.isEmpty() ? QString() : objectName + QStringLiteral(".text"));
    layout->addWidget(label, 1);
    row->setAccessibleName(text);
    return row;
}

} // namespace

OnboardingView::OnboardingView(std::function<void()> onFinish,
                               std::shared_ptr<AudioSessionController> audioSession,
                               QWidget *parent)
    : QWidget(parent)
    , m_onFinish(std::move(onFinish))
    , m_audioSession(std::move(audioSession))
    , m_scroll(new ContentScrollArea(this))
    , m_skip(new QPushButton(this))
    , m_counter(new QLabel(this))
    , m_back(new QPushButton(this))
    , m_next(new QPushButton(this))
{
    setObjectName(QStringLiteral("onboardingView"));
    // Without an audio session the microphone counts as not granted. The permission is read here
    // and then only after a request, so a change made elsewhere in between does not show.
    m_microphoneGranted = m_audioSession && m_audioSession->isGranted();

    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);

    m_skip->setObjectName(QStringLiteral("onboarding.skip"));
    // Push buttons in a dialog are auto-default unless told otherwise. Turning that off here and
    // on m_back leaves the Return key to m_next.
    m_skip->setAutoDefault(false);
    m_counter->setObjectName(QStringLiteral("onboarding.counter"));
    applyJournalFont(m_counter, AppTextStyle::caption);
    showAsSecondaryText(m_counter);
    m_back->setObjectName(QStringLiteral("onboarding.back"));
    m_back->setAutoDefault(false);
    m_next->setObjectName(QStringLiteral("onboarding.next"));
    m_next->setDefault(true);
    m_next->setMinimumHeight(34);
    applyJournalFont(m_next, AppTextStyle::body, QFont::DemiBold);
    // The style sheet holds the colours as fixed text, so it does not follow the palette and has
    // to be written again at each change of appearance.
    const auto paintNext = [this] {
        m_next->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                           "border-radius: 7px; padding: 6px 18px; }")
                .arg(journalColor(JournalColor::accent).name(),
                     journalColor(JournalColor::onAccent).name()));
    };
    paintNext();
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this, [this, paintNext] {
        paintNext();
        rebuild();
    });

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(24, 10, 24, 16);
    bar->setSpacing(12);
    bar->addWidget(m_skip);
    bar->addStretch(1);
    bar->addWidget(m_counter);
    bar->addWidget(m_back);
    bar->addWidget(m_next);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(bar);

    connect(m_skip, &QPushButton::clicked, this, [this] {
        if (m_onFinish)
            m_onFinish();
    });
    connect(m_back, &QPushButton::clicked, this, [this] { setPage(m_page - 1); });
    // From page 1 this goes to page 2, which is lastPage; the next click there calls onFinish and
    // leaves the page as it is.
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (m_page < lastPage)
            setPage(m_page + 1);
        else if (m_onFinish)
            m_onFinish();
    });
    // The buttons have no text and the scroll area no page until this first call, which needs the
    // widgets made above.
    rebuild();
}

// May be called at any time: the page is built again because the second one shows its action only
// when a sheet can be made.
void OnboardingView::setPairing(Pairing pairing)
{
    m_pairing = std::move(pairing);
    rebuild();
}

void OnboardingView::showPairing()
{
    if (m_pairingSheet || !m_pairing.sheet)
        return;
    QDialog *sheet = m_pairing.sheet(this);
    if (!sheet)
        return;
    // Closing deletes the dialog, and the QPointer m_pairingSheet then turns null by itself, which
    // lets showPairing() open another.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_pairingSheet = sheet;
    // A pairing made in the sheet shows on the page once it closes.
    connect(sheet, &QDialog::finished, this, &OnboardingView::rebuild);
    // open() returns at once, unlike exec(), so the result can only be picked up through the
    // finished signal connected before it.
    sheet->open();
}

// A negative page becomes 0, so going back from the first page stays there.
void OnboardingView::setPage(int page)
{
    m_page = qMax(0, page);
    rebuild();
}

// Sets each text again through tr(), so the same call serves a change of page, of language or of
// state.
void OnboardingView::rebuild()
{
    m_skip->setText(tr("Passer"));
    // Pages count from 0 in the code and from 1 on screen: page 0 reads "1 / 3".
    m_counter->setText(tr("%1 / 3").arg(m_page + 1));
    m_back->setText(tr("Retour"));
    m_back->setVisible(m_page >= 1);
    m_next->setText(m_page < lastPage ? tr("Continuer") : tr("Commencer"));
    // setWidget() would delete the old page on the spot. Taking it out first and deleting it later
    // lets a widget of that page finish an event it is still handling.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(buildPage());
}

// Builds the current page from the members as they are now and returns it without a parent; the
// scroll area becomes its owner in rebuild().
QWidget *OnboardingView::buildPage()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("onboarding.page.%1").arg(qMin(m_page, lastPage)));
    auto *outer = new QHBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget(holder);
    column->setMaximumWidth(560);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(24);
    // The column has the only stretch factor, so it widens first, up to 560, and the width left
    // over goes to the two sides.
    outer->addStretch(0);
    outer->addWidget(column, 1);
    outer->addStretch(0);

    // Read once for each build, which is why a change of appearance needs a new page and not just
    // a repaint.
    const QColor tint = journalColor(JournalColor::accent);
    QString emblemSymbol;
    QString title;
    QList<OnboardingPoint> points;
    if (m_page == 0) {
        title = tr("Vos souvenirs, chez vous");
        points = {
            {QStringLiteral("calendar"),
             tr("Une entrée pour chaque date, y compris à venir. Des pages libres pour vos "
                "projets et vos idées.")},
            {QStringLiteral("textformat"),
             tr("Écrivez en Markdown ou en mode visuel, avec photos, audio et dessins dans "
                "la même note.")},
            {QStringLiteral("hand.raised"), tr("Ni compte, ni publicité, ni mesure d'audience.")}};
    } else if (m_page == 1) {
        emblemSymbol = QStringLiteral("externaldrive.connected.to.line.below");
        title = tr("Une sauvegarde chez vous");
        points = {{QStringLiteral("arrow.triangle.2.circlepath"),
                   tr("Si vous avez un Nextcloud, Brivalen y dépose une copie vérifiée de chaque "
                      "souvenir.")},
                  {QStringLiteral("person.badge.key"),
                   tr("Conseil : un compte dédié au coffre. Un mot de passe d'application ouvre "
                      "tout le compte, pas seulement le dossier du coffre.")},
                  {QStringLiteral("clock"), tr("Maintenant ou plus tard, depuis les réglages.")}};
    } else {
        emblemSymbol = QStringLiteral("lock.shield");
        title = tr("En clair, et à vous");
        points = {{QStringLiteral("lock.open"),
                   tr("Vos souvenirs sont en clair : lisibles depuis votre Nextcloud, et par son "
                      "administrateur.")},
                  {QStringLiteral("lock"),
                   tr("L'empreinte digitale ou le mot de passe de session peut verrouiller "
                      "l'application, sans rien changer aux fichiers.")},
                  {QStringLiteral("mic.badge.plus"),
                   tr("Linux ne demande aucune autorisation pour le micro : Brivalen "
                      "enregistre depuis l’entrée choisie dans les paramètres du son.")}};
    }

    auto *emblem = new QLabel(column);
    emblem->setObjectName(QStringLiteral("onboarding.emblem"));
    emblem->setAlignment(Qt::AlignCenter);
    if (emblemSymbol.isEmpty()) {
        emblem->setPixmap(roundedLogo(96, devicePixelRatioF()));
    } else {
        // The emblem grows with the text size chosen in the application: a base of 30 at a scale
        // of 1.2 gives 57.6, rounded to 58.
        const int size = qRound(journalFontBaseSize(AppTextStyle::largeTitle) *
                                AppDisplay::shared().fontScale() * 1.6);
        emblem->setPixmap(symbolPixmap(emblemSymbol, size, tint, devicePixelRatioF()));
    }
    layout->addWidget(emblem);

    QLabel *heading = textLabel(title, AppTextStyle::largeTitle, QFont::Bold);
    heading->setObjectName(QStringLiteral("onboarding.title"));
    layout->addWidget(heading);
    for (const OnboardingPoint &point : std::as_const(points))
        layout->addWidget(onboardingSymbolLabel(point.systemImage, point.text, tint));
    // The action depends on the sheet alone: without one, even a paired account is not mentioned.
    if (m_page == 1 && m_pairing.sheet)
        layout->addWidget(nextcloudAction());
    if (m_page >= lastPage)
        layout->addWidget(microphoneAction());
    // Takes the spare height, so a page shorter than the window keeps its content at the top.
    layout->addStretch(1);
    return holder;
}

// The pairing is asked for each time the page is built, and a missing isPaired counts as not
// paired. The page does not watch the account, hence the rebuild when the sheet finishes.
QWidget *OnboardingView::nextcloudAction()
{
    if (m_pairing.isPaired && m_pairing.isPaired())
        return onboardingSymbolLabel(QStringLiteral("checkmark.circle"), tr("Nextcloud connecté"),
                                     journalColor(JournalColor::success),
                                     QStringLiteral("onboarding.nextcloudConnected"));
    auto *button = new QPushButton(tr("Connecter un Nextcloud"));
    button->setObjectName(QStringLiteral("onboarding.connectNextcloud"));
    applyJournalFont(button, AppTextStyle::body);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(button, &QPushButton::clicked, this, &OnboardingView::showPairing);
    return button;
}

// Chooses between three states: granted, not asked yet, and asked but refused. Only
// m_microphoneAsked tells the last two apart, and it is set when an answer arrives, so the button
// stays while the request is pending.
QWidget *OnboardingView::microphoneAction()
{
    if (m_microphoneGranted)
        return onboardingSymbolLabel(
            QStringLiteral("checkmark.circle"), tr("Aucune autorisation à donner"),
            journalColor(JournalColor::success), QStringLiteral("onboarding.microphoneGranted"));
    if (!m_microphoneAsked) {
        auto *button = new QPushButton(tr("Autoriser le micro"));
        button->setObjectName(QStringLiteral("onboarding.allowMicrophone"));
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        connect(button, &QPushButton::clicked, this, &OnboardingView::requestMicrophone);
        return button;
    }
    const QColor warning = journalColor(JournalColor::warning);
    QWidget *row =
        onboardingSymbolLabel(QStringLiteral("mic.slash"),
                              tr("Autorisez le microphone pour Brivalen dans les paramètres du "
                                 "système."),
                              warning, QStringLiteral("onboarding.microphoneDenied"));
    // The symbol was drawn in the warning colour already; the text takes its colour from the
    // palette and needs its own change.
    if (auto *text = row->findChild<QLabel *>(QStringLiteral("onboarding.microphoneDenied.text"))) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, warning);
        text->setPalette(palette);
    }
    return row;
}

void OnboardingView::requestMicrophone()
{
    if (!m_audioSession)
        return;
    // The view may be gone before the answer comes. The pointer is tested on the main thread,
    // where widgets are destroyed, so it cannot turn null between the test and its use.
    const QPointer<OnboardingView> self(this);
    m_audioSession->requestPermission([self](bool) {
        // The answer may come on any thread; the permission is read again on the main thread.
        QTimer::singleShot(0, QCoreApplication::instance(), [self] {
            if (!self)
                return;
            // Both flags are set before rebuild(), since microphoneAction() reads them to choose
            // the row.
            self->m_microphoneAsked = true;
            self->m_microphoneGranted = self->m_audioSession->isGranted();
            self->rebuild();
        });
    });
}

// m_page is not touched, so the reader stays on the same page in the new language.
void OnboardingView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

} // namespace brivalen
