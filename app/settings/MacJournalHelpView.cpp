#include "app/settings/MacJournalHelpView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

QLabel *helpText(const QString &text)
{
    QLabel *label = textLabel(text, AppTextStyle::body);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget *helpLabel(const QString &symbol, const QString &text)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *icon = new QLabel(row);
    const auto tint = [icon, symbol] { showSymbol(icon, symbol, 18, JournalColor::accent); };
    tint();
    QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, icon, tint);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(helpText(text), 1);
    row->setAccessibleName(text);
    return row;
}

} // namespace

MacJournalHelpView::MacJournalHelpView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("helpView"));
    setMinimumSize(580, 440);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rebuild();
}

QUrl MacJournalHelpView::guideURL()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral(BRIVALEN_GUIDE_HOST));
    url.setPath(QStringLiteral("/brivalen/guide/"));
    return url;
}

QString MacJournalHelpView::versionText()
{
    return QCoreApplication::applicationVersion();
}

void MacJournalHelpView::rebuild()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    setWindowTitle(tr("Aide Brivalen"));

    // The toolbar: the title and "Fermer" in the confirmation place.
    auto *bar = new QWidget(this);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(24, 14, 16, 6);
    auto *title = new QLabel(tr("Aide Brivalen"), bar);
    applyJournalFont(title, AppTextStyle::title2, QFont::DemiBold);
    auto *close = new QPushButton(tr("Fermer"), bar);
    close->setObjectName(QStringLiteral("help.close"));
    close->setDefault(true);
    applyJournalFont(close, AppTextStyle::body);
    connect(close, &QPushButton::clicked, this, [this] { window()->close(); });
    barLayout->addWidget(title, 1);
    barLayout->addWidget(close);
    layout->addWidget(bar);

    m_form = new SettingsForm(this);
    m_form->setObjectName(QStringLiteral("help.list"));

    SettingsSection *writing = m_form->addSection(tr("Écriture"));
    writing->addRow(helpLabel(QStringLiteral("doc.text"),
                              tr("Entrée du journal : une note pour une date. Page : une note "
                                 "libre dans un dossier.")));
    writing->addRow(helpLabel(QStringLiteral("keyboard"),
                              tr("Ctrl+N : nouvelle entrée · Maj+Ctrl+N : nouvelle page · "
                                 "Ctrl+S : enregistrer")));
    writing->addRow(helpText(tr("Visuel et Markdown brut modifient le même texte. Les tableaux, "
                                "listes et liens restent des éléments Markdown standard.")));

    SettingsSection *folders = m_form->addSection(tr("Dossiers"));
    folders->addRow(helpText(tr("Déposez une page sur un dossier pour la déplacer. Déposez-la "
                                "sur un tag ou une collection pour la classer sans la déplacer.")));
    folders->addRow(helpText(tr("Les tags sont des mots-clés. Les collections regroupent des "
                                "pages de plusieurs dossiers.")));

    SettingsSection *drafts = m_form->addSection(tr("Brouillons"));
    drafts->addRow(helpText(tr("Les brouillons restent sur cet ordinateur. Enregistrez la note "
                               "pour l’ajouter à la bibliothèque et à la synchronisation.")));

    SettingsSection *sync = m_form->addSection(tr("Synchronisation Nextcloud"));
    sync->addRow(helpText(tr("Enregistré sur cet ordinateur ne signifie pas encore synchronisé. "
                             "L’état Nextcloud indique si l’envoi est terminé ou s’il attend une "
                             "connexion.")));
    sync->addRow(helpText(tr("En cas d’erreur, ouvrez Synchronisation dans Réglages pour "
                             "connaître la raison et réessayer. Le texte conservé sur cet "
                             "ordinateur reste disponible.")));

    SettingsSection *lock = m_form->addSection(tr("Verrouillage"));
    lock->addRow(helpText(tr("Le verrouillage protège l’accès à l’application avec l’empreinte "
                             "digitale ou le mot de passe de cet ordinateur. Les fichiers du "
                             "coffre, eux, sont en clair : lisibles par qui accède au dossier "
                             "ou au Nextcloud.")));

    SettingsSection *transfer = m_form->addSection(tr("Importer et exporter"));
    transfer->addRow(helpText(tr("Le menu Fichier permet d’importer des notes Markdown et des "
                                 "images locales, ou des audios. L’export produit une copie en "
                                 "clair, lisible sans Brivalen.")));

    SettingsSection *trash = m_form->addSection(tr("Corbeille"));
    trash->addRow(helpText(tr("Les entrées du journal restent dans la corbeille sans limite de "
                              "temps. Les anciens mémos vocaux y restent 30 jours.")));

    SettingsSection *about = m_form->addSection(tr("À propos"));
    auto *version = new QLabel(versionText());
    version->setObjectName(QStringLiteral("help.version"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    about->addRow(tr("Version"), version);
    auto *guide = new QPushButton(tr("Assistance"));
    guide->setObjectName(QStringLiteral("help.guide"));
    guide->setAutoDefault(false);
    guide->setFlat(true);
    guide->setCursor(Qt::PointingHandCursor);
    guide->setToolTip(guideURL().toString());
    guide->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setJournalColor(guide, QPalette::ButtonText, JournalColor::accent);
    connect(guide, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(guideURL()); });
    about->addRow(guide);

    layout->addWidget(m_form, 1);
}

void MacJournalHelpView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

} // namespace brivalen
