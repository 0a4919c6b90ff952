#include "app/kit/ActivityView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "platform/shell/DesktopSharing.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

ActivityView::ActivityView(QStringList items, std::function<void()> onFinish,
                           SharingService &sharing, QWidget *parent)
    : QDialog(parent)
    , m_items(std::move(items))
    , m_onFinish(std::move(onFinish))
    , m_sharing(sharing)
    , m_title(new QLabel(this))
    , m_warning(new QLabel(this))
    , m_error(new QLabel(this))
    , m_list(new QListWidget(this))
    , m_close(new QPushButton(this))
    , m_share(new QPushButton(this))
{
    setObjectName(QStringLiteral("activityView"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(440);

    m_title->setObjectName(QStringLiteral("activityView.title"));
    applyJournalFont(m_title, AppTextStyle::title2, QFont::Bold);
    m_warning->setObjectName(QStringLiteral("activityView.warning"));
    m_warning->setWordWrap(true);
    m_error->setObjectName(QStringLiteral("activityView.error"));
    m_error->setWordWrap(true);
    m_error->hide();
    m_list->setObjectName(QStringLiteral("activityView.items"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    const QIcon document = symbolIcon(QStringLiteral("doc"), QPalette::Text);
    for (const QString &path : std::as_const(m_items))
        m_list->addItem(new QListWidgetItem(document, QFileInfo(path).fileName()));
    m_list->setVisible(!m_items.isEmpty());

    m_close->setObjectName(QStringLiteral("activityView.close"));
    m_close->setShortcut(QKeySequence(Qt::Key_Escape));
    m_close->setAutoDefault(false);
    m_share->setObjectName(QStringLiteral("activityView.share"));
    m_share->setIcon(symbolIcon(QStringLiteral("square.and.arrow.up"), QPalette::ButtonText));
    auto *menu = new QMenu(m_share);
    menu->setObjectName(QStringLiteral("activityView.shareMenu"));
    QAction *show =
        menu->addAction(symbolIcon(QStringLiteral("folder"), QPalette::Text), QString());
    show->setObjectName(QStringLiteral("activityView.showInFolder"));
    QAction *mail =
        menu->addAction(symbolIcon(QStringLiteral("envelope"), QPalette::Text), QString());
    mail->setObjectName(QStringLiteral("activityView.mail"));
    connect(menu, &QMenu::aboutToShow, this, [this, show, mail] {
        show->setEnabled(!m_items.isEmpty() && m_sharing.canShowItems());
        mail->setEnabled(!m_items.isEmpty() && m_sharing.canSendMail());
    });
    connect(show, &QAction::triggered, this, [this] { share(false); });
    connect(mail, &QAction::triggered, this, [this] { share(true); });
    m_share->setMenu(menu);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    buttons->addWidget(m_share);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);
    layout->addWidget(m_title);
    layout->addWidget(m_warning);
    layout->addWidget(m_list);
    layout->addWidget(m_error);
    layout->addLayout(buttons);

    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
}

ActivityView::~ActivityView()
{
    finishOnce();
}

void ActivityView::retranslate()
{
    setWindowTitle(tr("Partager le souvenir"));
    m_title->setText(tr("Partager le souvenir"));
    m_warning->setText(tr("L’export est en clair, avec les pièces jointes."));
    m_close->setText(tr("Fermer"));
    m_share->setText(tr("Partager"));
    for (QAction *item : m_share->menu()->actions()) {
        if (item->objectName() == QLatin1String("activityView.showInFolder"))
            item->setText(tr("Afficher dans le gestionnaire de fichiers"));
        else if (item->objectName() == QLatin1String("activityView.mail"))
            item->setText(tr("Envoyer par e-mail"));
    }
}

void ActivityView::share(bool byMail)
{
    const QString failure = byMail ? m_sharing.sendMail(m_items) : m_sharing.showItems(m_items);
    m_error->setText(failure);
    m_error->setVisible(!failure.isEmpty());
}

void ActivityView::done(int result)
{
    QDialog::done(result);
    finishOnce();
}

void ActivityView::finishOnce()
{
    if (!m_onFinish)
        return;
    auto finish = std::move(m_onFinish);
    m_onFinish = nullptr;
    finish();
}

void ActivityView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace brivalen
