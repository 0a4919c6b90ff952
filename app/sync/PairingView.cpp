/*
 * Pairs the application with a Nextcloud account in a dialog of three steps: browser login, manual
 * password, folder. Handlers change the state members and then call update(), which derives the
 * titles, the current page and the state of the buttons from them. Both ways in end in
 * showFolders(), which checks the server, lists its folders and moves to the folder step, where
 * startSync() pairs and accepts the dialog. Logins and checks carry the value m_generation had
 * when they began, and their replies are dropped once it has moved on. fail() turns their errors
 * into a message or opens the certificate panel.
 */
#include "app/sync/PairingView.h"

#include "app/sync/LoginFlowSession.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SettingsForm.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/sync/SyncController.h"
#include "core/foundation/CancellationError.h"
#include "core/foundation/DescribedError.h"
#include "core/net/CertificateTrustPolicy.h"
#include "core/net/HTTPTransportError.h"
#include "core/net/SyncError.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// Each list item carries its path, read by the click handler, and whether it is the chosen one,
// read by the delegate.
constexpr int folderPathRole = Qt::UserRole;
constexpr int folderChosenRole = Qt::UserRole + 1;

// A folder row: the folder symbol and the path at the leading edge, and for the chosen folder the
// checkmark in the tint colour at the trailing edge.
class FolderRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A row that isn't chosen is drawn as usual. For the chosen one the path gets a narrower
    // rectangle, so that a long path doesn't run under the checkmark.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (!index.data(folderChosenRole).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int side = option.decorationSize.height();
        const int margin = 8;
        // QRect::right() is the last pixel inside, hence the + 1. In a row from x = 0 to 299 with
        // a side of 16, the checkmark covers 276 to 291, which leaves 8 pixels to the edge, and
        // the path ends at 268.
        const QRect check(option.rect.right() - margin - side + 1,
                          option.rect.center().y() - side / 2, side, side);
        QStyleOptionViewItem path = option;
        path.rect.setRight(check.left() - margin);
        QStyledItemDelegate::paint(painter, path, index);
        symbolIcon(QStringLiteral("checkmark"), JournalColor::accent).paint(painter, check);
    }
};

QString pairingTrimmed(const QString &text)
{
    return text.trimmed();
}

QWidget *pairingWorkingRow(const QString &text, const QString &name, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *spinner = new QProgressBar(row);
    // A range of 0 to 0 makes the bar a busy indicator, as the end of the work isn't known.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(60);
    layout->addWidget(spinner, 0, Qt::AlignVCenter);
    auto *label = new QLabel(text, row);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label, 1, Qt::AlignVCenter);
    return row;
}

QLabel *pairingValue(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // The values come from a server or a certificate, and a QLabel left to guess the format would
    // render text that looks like HTML.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

PairingView::PairingView(SyncController &sync, std::optional<NextcloudAccount> reconnecting,
                         LoginStarter login, QWidget *parent)
    : QDialog(parent)
    , m_sync(sync)
    , m_reconnecting(std::move(reconnecting))
    , m_login(std::move(login))
{
    setObjectName(QStringLiteral("pairingView"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(580, 440);
    resize(660, 620);

    auto *layout = new QVBoxLayout(this);
    m_title = textLabel(QString(), AppTextStyle::title3, QFont::Bold, this);
    m_title->setObjectName(QStringLiteral("pairing.title"));
    layout->addWidget(m_title);

    // Only two pages are made here. m_folderPage stays null until update() builds it, when the
    // folder step is first reached.
    m_steps = new QStackedWidget(this);
    m_addressPage = buildAddressStep();
    m_manualPage = buildManualStep();
    m_steps->addWidget(m_addressPage);
    m_steps->addWidget(m_manualPage);
    layout->addWidget(m_steps, 1);

    // The certificate panel and the error section stand outside the stack of pages, so they can
    // show on whichever step is current.
    m_certificate = buildCertificate();
    layout->addWidget(m_certificate);

    m_errorSection = new QWidget(this);
    auto *errorLayout = new QVBoxLayout(m_errorSection);
    errorLayout->setContentsMargins(12, 0, 12, 0);
    m_error = new WarningRow(QString(), {}, m_errorSection);
    m_error->setObjectName(QStringLiteral("pairing.error"));
    errorLayout->addWidget(m_error);
    layout->addWidget(m_errorSection);

    // The folder step's main action stays in sight below the form, whatever the form's length,
    // with what keeps it disabled above it.
    m_startFooter =
        secondaryLabel(tr("Indiquez un dossier : la racine du compte ne convient pas."), this);
    m_startFooter->setObjectName(QStringLiteral("pairing.start.footer"));
    m_startFooter->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(m_startFooter);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("pairing.cancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter clicks such a
    // button. Left on, Enter in the address field could press one of them, this one included,
    // besides starting the login.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &PairingView::cancelAndClose);
    m_startButton =
        buttons->addButton(tr("Commencer la synchronisation"), QDialogButtonBox::ActionRole);
    m_startButton->setObjectName(QStringLiteral("pairing.start"));
    m_startButton->setAutoDefault(false);
    connect(m_startButton, &QPushButton::clicked, this, &PairingView::startSync);
    layout->addWidget(buttons);

    // Comes after the pages, the certificate panel, the error section and the start button, since
    // update() writes to them.
    update();
}

PairingView::~PairingView()
{
    // stopWork() may call update(), which still finds the child widgets here: ~QWidget deletes
    // them after this body.
    stopWork();
}

QWidget *PairingView::buildAddressStep()
{
    auto *form = new SettingsForm(this);
    form->setObjectName(QStringLiteral("pairing.step.address"));
    SettingsSection *address = form->addSection(
        tr("Adresse du serveur"),
        tr("L'adresse que vous tapez pour ouvrir Nextcloud dans un navigateur. La connexion doit "
           "être chiffrée (https)."));
    m_addressField = new QLineEdit(address);
    m_addressField->setObjectName(QStringLiteral("pairing.address"));
    m_addressField->setPlaceholderText(QStringLiteral("https://cloud.exemple.fr"));
    m_addressField->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText);
    address->addRow(m_addressField);
    // textEdited comes from the user's typing and not from setText(), so the two address fields
    // can copy each other without a loop. m_manualAddressField is made after this page, by
    // buildManualStep(), which the constructor runs before anyone can type.
    connect(m_addressField, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_address = text;
        m_manualAddressField->setText(text);
        update();
    });
    // Enter gets here even while the login button is hidden or disabled, so startBrowserLogin()
    // checks for itself that no work runs and that the address isn't blank.
    connect(m_addressField, &QLineEdit::returnPressed, this, &PairingView::startBrowserLogin);

    SettingsSection *browser = form->addSection(
        {}, tr("Votre mot de passe Nextcloud se saisit sur la page du serveur, jamais dans "
               "Brivalen. Le serveur crée pour cet appareil un accès que vous pourrez révoquer à "
               "tout moment."));
    m_loginWorking = new QWidget(browser);
    auto *working = new QVBoxLayout(m_loginWorking);
    working->setContentsMargins(0, 0, 0, 0);
    working->addWidget(pairingWorkingRow(tr("Validez l'accès sur la page de Nextcloud…"),
                                         QStringLiteral("pairing.waiting"), m_loginWorking));
    auto *stop = new QPushButton(tr("Arrêter"), m_loginWorking);
    stop->setObjectName(QStringLiteral("pairing.stop"));
    stop->setAutoDefault(false);
    // Stops the login and leaves the dialog open on this step with the address kept, unlike the
    // cancel button.
    connect(stop, &QPushButton::clicked, this, &PairingView::stopWork);
    working->addWidget(stop);
    browser->addRow(m_loginWorking);
    m_loginButton = new QPushButton(tr("Se connecter avec le navigateur"), browser);
    m_loginButton->setObjectName(QStringLiteral("pairing.login"));
    m_loginButton->setAutoDefault(false);
    connect(m_loginButton, &QPushButton::clicked, this, &PairingView::startBrowserLogin);
    browser->addRow(m_loginButton);

    SettingsSection *manual =
        form->addSection({}, tr("Si la connexion par le navigateur n'aboutit pas."));
    m_manualButton = new QPushButton(tr("Saisir un mot de passe d'application"), manual);
    m_manualButton->setObjectName(QStringLiteral("pairing.manual"));
    m_manualButton->setAutoDefault(false);
    connect(m_manualButton, &QPushButton::clicked, this, [this] { goTo(Step::manual); });
    manual->addRow(m_manualButton);
    return form;
}

QWidget *PairingView::buildManualStep()
{
    auto *form = new SettingsForm(this);
    form->setObjectName(QStringLiteral("pairing.step.manual"));
    SettingsSection *address = form->addSection(tr("Adresse du serveur"));
    m_manualAddressField = new QLineEdit(address);
    m_manualAddressField->setObjectName(QStringLiteral("pairing.manual.address"));
    m_manualAddressField->setPlaceholderText(QStringLiteral("https://cloud.exemple.fr"));
    address->addRow(m_manualAddressField);
    // The other half of the copying between the two address fields; going back to the browser
    // login keeps what was typed here.
    connect(m_manualAddressField, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_address = text;
        m_addressField->setText(text);
        update();
    });

    SettingsSection *access = form->addSection(
        tr("Accès"),
        tr("À créer dans Nextcloud : Paramètres personnels › Sécurité › Appareils et sessions. "
           "N'utilisez pas le mot de passe de votre compte : un mot de passe d'application se "
           "révoque sans rien changer d'autre."));
    m_loginNameField = new QLineEdit(access);
    m_loginNameField->setObjectName(QStringLiteral("pairing.loginName"));
    m_loginNameField->setPlaceholderText(tr("Nom de connexion"));
    m_loginNameField->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    access->addRow(tr("Nom de connexion"), m_loginNameField);
    m_passwordField = new QLineEdit(access);
    m_passwordField->setObjectName(QStringLiteral("pairing.appPassword"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->setPlaceholderText(tr("Mot de passe d'application"));
    access->addRow(tr("Mot de passe d'application"), m_passwordField);
    // verifyManualAccess() reads the members and not the fields, so each edit is copied at once.
    // update() then decides whether the verify button is enabled.
    connect(m_loginNameField, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_loginName = text;
        update();
    });
    connect(m_passwordField, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_appPassword = text;
        update();
    });

    SettingsSection *actions = form->addSection({});
    m_verifying =
        pairingWorkingRow(tr("Vérification…"), QStringLiteral("pairing.verifying"), actions);
    actions->addRow(m_verifying);
    m_verifyButton = new QPushButton(tr("Vérifier l'accès"), actions);
    m_verifyButton->setObjectName(QStringLiteral("pairing.verify"));
    m_verifyButton->setAutoDefault(false);
    connect(m_verifyButton, &QPushButton::clicked, this, &PairingView::verifyManualAccess);
    actions->addRow(m_verifyButton);
    m_backButton = new QPushButton(tr("Revenir à la connexion par le navigateur"), actions);
    m_backButton->setObjectName(QStringLiteral("pairing.backToBrowser"));
    m_backButton->setAutoDefault(false);
    connect(m_backButton, &QPushButton::clicked, this, [this] { goTo(Step::address); });
    actions->addRow(m_backButton);
    return form;
}

// Called once, by update(). The value labels start empty and are filled by updateFolderStep() from
// the checked account.
QWidget *PairingView::buildFolderStep()
{
    auto *form = new SettingsForm(this);
    form->setObjectName(QStringLiteral("pairing.step.folder"));
    SettingsSection *granted = form->addSection(tr("Accès accordé"));
    m_server = pairingValue(QStringLiteral("pairing.server"), granted);
    m_account = pairingValue(QStringLiteral("pairing.account"), granted);
    m_version = pairingValue(QStringLiteral("pairing.version"), granted);
    granted->addRow(tr("Serveur"), m_server);
    granted->addRow(tr("Compte"), m_account);
    granted->addRow(tr("Version"), m_version);

    SettingsSection *folder = form->addSection(
        tr("Dossier du coffre"),
        tr("Créé au premier envoi s'il n'existe pas. Réservez-le au coffre : Brivalen y range ses "
           "propres sous-dossiers."));
    // Starts from m_remoteRoot, which prefill() may have set before this field existed.
    m_remoteRootField = new QLineEdit(m_remoteRoot, folder);
    m_remoteRootField->setObjectName(QStringLiteral("pairing.remoteRoot"));
    m_remoteRootField->setPlaceholderText(RemoteFolder::defaultPath());
    folder->addRow(m_remoteRootField);
    // updateFolderStep() is enough here: the path affects only this page, the start button and its
    // footer.
    connect(m_remoteRootField, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_remoteRoot = text;
        updateFolderStep();
    });
    m_folderList = new QListWidget(folder);
    m_folderList->setObjectName(QStringLiteral("pairing.folders"));
    // A click must not select a row by itself: the chosen row follows m_remoteRoot, which typing
    // in the field changes too.
    m_folderList->setSelectionMode(QAbstractItemView::NoSelection);
    m_folderList->setMinimumHeight(120);
    m_folderList->setItemDelegate(new FolderRowDelegate(m_folderList));
    folder->addRow(m_folderList);
    connect(m_folderList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The path is copied out before updateFolderStep() clears the list, which deletes `item`.
        m_remoteRoot = item->data(folderPathRole).toString();
        m_remoteRootField->setText(m_remoteRoot);
        updateFolderStep();
    });

    SettingsSection *warnings = form->addSection({});
    auto *password = new WarningRow(
        tr("Un mot de passe d'application ouvre tous les fichiers de ce compte, pas seulement ce "
           "dossier : Nextcloud ne sait pas le restreindre. Pour cloisonner, créez un compte dédié "
           "au coffre."),
        {}, warnings);
    password->setObjectName(QStringLiteral("pairing.warning.password"));
    warnings->addRow(password);
    // Kept as a member because its visibility depends on the capabilities of the server, known
    // only after the check.
    m_chunkingWarning =
        new WarningRow(tr("Ce serveur n'annonce pas l'envoi par morceaux : les enregistrements de "
                          "plus de 10 Mo risquent de ne pas partir."),
                       {}, warnings);
    m_chunkingWarning->setObjectName(QStringLiteral("pairing.warning.chunking"));
    warnings->addRow(m_chunkingWarning);

    return form;
}

// Builds the panel without its texts. update() fills them from m_untrusted, and shows the panel
// only while that holds a certificate.
QWidget *PairingView::buildCertificate()
{
    auto *form = new SettingsForm(this);
    form->setObjectName(QStringLiteral("pairing.certificate"));
    SettingsSection *section = form->addSection(
        tr("Certificat non reconnu"),
        tr("N'acceptez qu'après avoir comparé cette empreinte, caractère par caractère, à celle "
           "que vous communique l'administrateur du serveur. La page de connexion, ouverte dans "
           "le navigateur, pourra afficher son propre avertissement."));
    m_certificateWarning = new WarningRow(QString(), {}, section);
    m_certificateWarning->setObjectName(QStringLiteral("pairing.certificate.warning"));
    section->addRow(m_certificateWarning);
    m_authority = pairingValue(QStringLiteral("pairing.certificate.authority"), section);
    section->addRow(tr("Autorité"), m_authority);
    auto *column = new QWidget(section);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(4);
    columnLayout->addWidget(secondaryLabel(tr("Empreinte SHA-256"), column, AppTextStyle::caption));
    m_fingerprint = textLabel(QString(), AppTextStyle::caption, std::nullopt, column);
    m_fingerprint->setObjectName(QStringLiteral("pairing.certificate.fingerprint"));
    // The characters are easier to compare one by one in a fixed-width font. The style hint guides
    // the choice of a substitute where no family has that name.
    QFont mono = m_fingerprint->font();
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    m_fingerprint->setFont(mono);
    m_fingerprint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    columnLayout->addWidget(m_fingerprint);
    section->addRow(column);
    auto *trust = new QPushButton(tr("Faire confiance à cette autorité"), section);
    trust->setObjectName(QStringLiteral("pairing.certificate.trust"));
    trust->setAutoDefault(false);
    connect(trust, &QPushButton::clicked, this, &PairingView::acceptCertificate);
    section->addRow(trust);
    auto *refuse = new QPushButton(tr("Ne pas faire confiance"), section);
    refuse->setObjectName(QStringLiteral("pairing.certificate.refuse"));
    refuse->setAutoDefault(false);
    connect(refuse, &QPushButton::clicked, this, &PairingView::refuseCertificate);
    section->addRow(refuse);
    return form;
}

// Used for both the window's title and the heading. Only the address step words it differently
// when an account is being reconnected.
QString PairingView::title() const
{
    switch (m_step) {
    case Step::address:
        return m_reconnecting ? tr("Se reconnecter") : tr("Connecter Nextcloud");
    case Step::manual:
        return tr("Mot de passe d'application");
    case Step::folder:
        return tr("Dossier du coffre");
    }
    return {};
}

// Gives the text to show, or nullopt when the user stopped the work and there is nothing to tell.
// Rethrowing lets the handlers sort the error by its type. They are tried in order, so
// LoginFlowError has to come before DescribedError, its base class, or a closed login page would
// be reported.
std::optional<QString> PairingView::errorText(const std::exception_ptr &error) const
{
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError &) {
        return std::nullopt;
    } catch (const LoginFlowError &login) {
        // Closing the login page is the user's own way of stopping: nothing to tell.
        if (login.errorCase() == LoginFlowError::Case::cancelled)
            return std::nullopt;
        return login.description();
    } catch (const SyncError &sync) {
        switch (sync.errorCase()) {
        case SyncError::Case::cancelled:
            return std::nullopt;
        case SyncError::Case::invalidServerURL:
            return tr("Adresse de serveur invalide.");
        case SyncError::Case::insecureServerURL:
            return tr("Adresse refusée : la connexion doit être chiffrée (https).");
        case SyncError::Case::unexpectedStatus:
            // A 404 gets the same text as a malformed reply, as neither comes from a Nextcloud at
            // that address. Another status is shown as its number: 503 gives "Le serveur a répondu
            // 503."
            if (sync.status() == 404)
                return tr("Aucun Nextcloud ne répond à cette adresse.");
            return tr("Le serveur a répondu %1.").arg(sync.status());
        case SyncError::Case::malformedResponse:
            return tr("Aucun Nextcloud ne répond à cette adresse.");
        case SyncError::Case::unsupportedServer:
            return tr("Serveur non pris en charge : %1.").arg(sync.text());
        case SyncError::Case::credentialsRevoked:
            return tr("Accès refusé : vérifiez le nom de connexion et le mot de passe "
                      "d'application.");
        default:
            return m_sync.errorMessage(sync);
        }
    } catch (const ServerTrustPinMismatch &mismatch) {
        return tr("La clé présentée par %1 n'est pas celle qui est épinglée.").arg(mismatch.host);
    } catch (const HTTPTransportError &transport) {
        // Nothing is paired yet, so nothing resumes on its own: the user tries again.
        switch (transport.kind()) {
        case HTTPTransportError::Kind::cannotFindHost:
            return transport.description();
        case HTTPTransportError::Kind::timedOut:
        case HTTPTransportError::Kind::cannotConnectToHost:
            return tr("Le serveur ne répond pas. Vérifiez l'adresse, ou réessayez quand il sera "
                      "joignable.");
        case HTTPTransportError::Kind::notConnectedToInternet:
        case HTTPTransportError::Kind::networkConnectionLost:
            return tr("Pas de connexion. Réessayez une fois cet ordinateur connecté.");
        default:
            return m_sync.errorMessage(transport);
        }
    } catch (const DescribedError &described) {
        return described.description();
    } catch (const std::exception &other) {
        return m_sync.errorMessage(other);
    } catch (...) {
        return tr("Une erreur inattendue s'est produite.");
    }
}

// Besides changing what update() shows, the flag makes reject() and closeEvent() refuse to close
// the dialog, so each piece of work that sets it has to clear it when it ends.
void PairingView::setWorking(bool working)
{
    m_isWorking = working;
    update();
}

// nullopt removes the message and hides its section; that is how a cancellation ends without a
// word.
void PairingView::setError(const std::optional<QString> &message)
{
    m_errorMessage = message;
    update();
}

// Ends a login or a check that went wrong. An untrusted certificate is kept apart from the error
// text because the user can answer it: acceptCertificate() then starts the same step again.
void PairingView::fail(const std::exception_ptr &error, quint64 generation)
{
    // An abandoned attempt must not disturb the current state. One begun as 4 and then stopped,
    // which raises m_generation to 5, has its late error dropped here.
    if (generation != m_generation)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const ServerTrustUntrustedCertificate &untrusted) {
        m_untrusted = untrusted;
    } catch (...) {
        m_errorMessage = errorText(error);
    }
    // The attempt is over, so a later stopWork() must find nothing to cancel.
    m_cancelLogin = {};
    setWorking(false);
}

void PairingView::startBrowserLogin()
{
    if (m_isWorking || m_step != Step::address)
        return;
    if (pairingTrimmed(m_address).isEmpty())
        return;
    // The message and the certificate of an earlier attempt no longer apply to this one.
    m_errorMessage.reset();
    m_untrusted.reset();
    QUrl server;
    try {
        // Parsed before the working state is set, so a bad address shows its error at once and
        // contacts no server.
        server = NextcloudServerAddress::parse(m_address);
    } catch (...) {
        setError(errorText(std::current_exception()));
        return;
    }
    if (!m_login) {
        setError(tr("La connexion par le navigateur n'est pas disponible ici."));
        return;
    }
    // Raised before the login begins, so that replies to earlier attempts no longer match.
    const quint64 generation = ++m_generation;
    setWorking(true);
    // The callback can come after the dialog is destroyed, so it tests this pointer before it
    // reads m_generation through it.
    const QPointer<PairingView> self(this);
    m_cancelLogin = m_login(
        server, m_sync.pairingClient(),
        [self, generation](std::optional<NextcloudLoginFlow::Credentials> credentials,
                           std::exception_ptr error) {
            if (!self || generation != self->m_generation)
                return;
            // A reply with neither credentials nor an error is treated as a cancellation, for
            // which errorText() gives no message.
            if (error || !credentials) {
                self->fail(error ? error : std::make_exception_ptr(SyncError::cancelled()),
                           generation);
                return;
            }
            // The login has ended but the work has not: showFolders() goes on under the same
            // generation, with m_isWorking still true. Stopping from here on has no login to
            // cancel and relies on the generation alone.
            self->m_cancelLogin = {};
            try {
                // The server the login flow names, not the one typed.
                const NextcloudEndpoints endpoints(credentials->server, credentials->loginName);
                self->showFolders(NextcloudCredentials{endpoints, credentials->appPassword},
                                  generation);
            } catch (...) {
                self->fail(std::current_exception(), generation);
            }
        });
}

void PairingView::verifyManualAccess()
{
    if (m_isWorking || m_step != Step::manual)
        return;
    m_errorMessage.reset();
    m_untrusted.reset();
    // The verify button is disabled for blank input, but acceptCertificate() calls this method
    // too, and the fields may have changed since.
    if (pairingTrimmed(m_address).isEmpty() || pairingTrimmed(m_loginName).isEmpty() ||
        pairingTrimmed(m_appPassword).isEmpty()) {
        update();
        return;
    }
    std::optional<NextcloudCredentials> credentials;
    try {
        // Trimmed, so that spaces pasted along with the name or the password aren't sent: " alice
        // " becomes "alice".
        const NextcloudEndpoints endpoints(NextcloudServerAddress::parse(m_address),
                                           pairingTrimmed(m_loginName));
        credentials = NextcloudCredentials{endpoints, pairingTrimmed(m_appPassword)};
    } catch (...) {
        setError(errorText(std::current_exception()));
        return;
    }
    const quint64 generation = ++m_generation;
    setWorking(true);
    showFolders(*credentials, generation);
}

// Checks the server, then lists its folders with the same credentials; only a failed check ends
// the attempt. Each reply tests the pointer and the generation again, as the user can stop the
// work or close the dialog between the two.
void PairingView::showFolders(const NextcloudCredentials &credentials, quint64 generation)
{
    const QPointer<PairingView> self(this);
    m_sync.checkServer(
        credentials, [self, credentials, generation](SyncReply<NextcloudCapabilities> checked) {
            if (!self || generation != self->m_generation)
                return;
            if (!checked.succeeded()) {
                self->fail(checked.error, generation);
                return;
            }
            const NextcloudCapabilities capabilities = *checked.value;
            self->m_sync.listFolders(credentials, [self, credentials, capabilities,
                                                   generation](SyncReply<QStringList> listed) {
                if (!self || generation != self->m_generation)
                    return;
                // A listing that fails leaves the list empty: the user types the folder.
                self->m_folders = listed.succeeded() ? *listed.value : QStringList();
                // Set before setWorking(), whose update() builds the folder page and fills it from
                // m_folderStep.
                self->m_folderStep = FolderStep{credentials, capabilities};
                self->m_step = Step::folder;
                self->setWorking(false);
            });
        });
}

// The error and the certificate belong to the step being left, so they don't follow to the next
// one.
void PairingView::goTo(Step step)
{
    m_errorMessage.reset();
    m_untrusted.reset();
    m_step = step;
    update();
}

// Called at each show but acts once, so that what the user has typed since isn't overwritten when
// the dialog is shown again.
void PairingView::prefill()
{
    if (m_didPrefill)
        return;
    m_didPrefill = true;
    if (!m_reconnecting)
        return;
    // setText() doesn't emit textEdited, so the handlers that copy the fields into the members
    // don't run, and both are set here.
    m_address = m_reconnecting->server.toString();
    m_loginName = m_reconnecting->loginName;
    m_remoteRoot = m_reconnecting->remoteRoot;
    m_addressField->setText(m_address);
    m_manualAddressField->setText(m_address);
    m_loginNameField->setText(m_loginName);
    // Null until the folder step is reached; buildFolderStep() then takes the path from
    // m_remoteRoot.
    if (m_remoteRootField)
        m_remoteRootField->setText(m_remoteRoot);
    update();
}

// Abandons the running work, and does nothing when there is none. The generation is raised before
// `cancel` is called, so a login that reports its cancellation from within that call is already
// out of date and shows no error.
void PairingView::stopWork()
{
    if (!m_isWorking && !m_cancelLogin)
        return;
    ++m_generation;
    // Emptied before the call, so that a stopWork() reached from inside it doesn't cancel a second
    // time.
    if (const std::function<void()> cancel = std::exchange(m_cancelLogin, {}))
        cancel();
    m_isWorking = false;
    if (m_steps)
        update();
}

// The way out while work runs, when reject() and closeEvent() refuse. Stopping comes first, so
// that a late reply finds its generation out of date.
void PairingView::cancelAndClose()
{
    stopWork();
    QDialog::reject();
}

void PairingView::reject()
{
    // Escape and the window's close button do nothing while a login or check runs.
    if (m_isWorking)
        return;
    QDialog::reject();
}

void PairingView::closeEvent(QCloseEvent *event)
{
    // A close event is accepted unless told otherwise, so returning without ignore() would let the
    // window close.
    if (m_isWorking) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void PairingView::showEvent(QShowEvent *event)
{
    prefill();
    QDialog::showEvent(event);
}

void PairingView::hideEvent(QHideEvent *event)
{
    // However the dialog comes to be hidden, a login or a check doesn't go on behind it.
    stopWork();
    QDialog::hideEvent(event);
}

// Records the authority, then starts again the step that met it, so the user needn't press the
// button twice. On the folder step there is nothing to start again.
void PairingView::acceptCertificate()
{
    if (!m_untrusted)
        return;
    // The fingerprint is handed over before m_untrusted, which holds it, is emptied.
    m_sync.acceptAuthority(m_untrusted->authorityFingerprint);
    m_untrusted.reset();
    update();
    if (m_step == Step::address)
        startBrowserLogin();
    else if (m_step == Step::manual)
        verifyManualAccess();
}

// Only closes the panel. Nothing is recorded, so another attempt at the same server can bring it
// back.
void PairingView::refuseCertificate()
{
    m_untrusted.reset();
    update();
}

void PairingView::startSync()
{
    // Normalized again here, so that pair() gets the normalized path and not the text as typed. No
    // valid path, or no checked account, means nothing to pair.
    const std::optional<QString> folder = RemoteFolder::normalized(m_remoteRoot);
    if (!folder || !m_folderStep)
        return;
    if (m_isWorking)
        return;
    // The password goes to the keyring first, which may ask to be unlocked: the sheet waits
    // for it, and answers meanwhile.
    m_isWorking = true;
    update();
    const QPointer<PairingView> self(this);
    m_sync.pair(m_folderStep->credentials, *folder, [self](std::exception_ptr error) {
        // The dialog may have been destroyed while the pairing was under way.
        if (!self)
            return;
        // Cleared before accept(), which hides the dialog: hideEvent() then finds no work to stop.
        self->m_isWorking = false;
        if (error) {
            self->setError(self->errorText(error));
            self->update();
            return;
        }
        self->accept();
    });
}

// Brings the dialog in line with the state members, and can be repeated freely since it only reads
// them. It hides QWidget::update(), so an unqualified call in this class does more than ask for a
// repaint.
void PairingView::update()
{
    setWindowTitle(title());
    m_title->setText(title());
    // The page has to be in the stack before setCurrentWidget() can show it.
    if (m_step == Step::folder && !m_folderPage) {
        m_folderPage = buildFolderStep();
        m_steps->addWidget(m_folderPage);
    }
    m_steps->setCurrentWidget(m_step == Step::address  ? m_addressPage
                              : m_step == Step::manual ? m_manualPage
                                                       : m_folderPage);

    // While work runs, the busy rows take the place of the buttons that start it. Both pages are
    // set whichever is current, so a page is already right when goTo() brings it up.
    m_loginWorking->setVisible(m_isWorking);
    m_loginButton->setVisible(!m_isWorking);
    // Trimmed as in startBrowserLogin(): an address made only of spaces leaves the button
    // disabled.
    m_loginButton->setEnabled(!pairingTrimmed(m_address).isEmpty());
    m_manualButton->setEnabled(!m_isWorking);
    m_verifying->setVisible(m_isWorking);
    m_verifyButton->setVisible(!m_isWorking);
    m_verifyButton->setEnabled(!pairingTrimmed(m_address).isEmpty() &&
                               !pairingTrimmed(m_loginName).isEmpty() &&
                               !pairingTrimmed(m_appPassword).isEmpty());
    m_backButton->setEnabled(!m_isWorking);
    m_startButton->setVisible(m_step == Step::folder);
    // Hidden first for the other steps; updateFolderStep() shows it again when the path has no
    // normalized form.
    m_startFooter->setVisible(false);
    if (m_step == Step::folder)
        updateFolderStep();

    m_certificate->setVisible(m_untrusted.has_value());
    if (m_untrusted) {
        m_certificateWarning->setMessage(
            tr("Le certificat de %1 n'est pas reconnu par cet ordinateur. C'est attendu pour une "
               "instance à autorité privée — mais c'est aussi ce que produirait une interception.")
                .arg(m_untrusted->host));
        m_authority->setText(m_untrusted->authoritySummary);
        m_fingerprint->setText(
            CertificateTrustPolicy::displayFingerprint(m_untrusted->authorityFingerprint));
    }
    m_errorSection->setVisible(m_errorMessage.has_value());
    if (m_errorMessage)
        m_error->setMessage(*m_errorMessage);
}

void PairingView::updateFolderStep()
{
    // The account arrives with the server's reply and the page is built later by update(), so both
    // are needed before anything can be filled in.
    if (!m_folderStep || !m_folderPage)
        return;
    const NextcloudCredentials &credentials = m_folderStep->credentials;
    m_server->setText(credentials.endpoints.server.host(QUrl::FullyDecoded));
    m_account->setText(credentials.endpoints.loginName);
    m_version->setText(QStringLiteral("Nextcloud ") + m_folderStep->capabilities.versionString);
    m_chunkingWarning->setVisible(!m_folderStep->capabilities.supportsChunking);
    const std::optional<QString> normalized = RemoteFolder::normalized(m_remoteRoot);
    // Working counts too, so that a second click cannot start another pairing while the first one
    // waits.
    m_startButton->setEnabled(normalized.has_value() && !m_isWorking);
    m_startFooter->setVisible(!normalized);
    // Only when they differ: setText() moves the cursor to the end and clears the undo history,
    // which would disturb someone typing in the middle of the path.
    if (m_remoteRootField->text() != m_remoteRoot)
        m_remoteRootField->setText(m_remoteRoot);

    // Rebuilt at each call, and so at each keystroke in the folder field, to let the checkmark
    // follow the typed path.
    m_folderList->clear();
    // An account without folders (or whose listing failed) shows no empty box: the field above
    // names the folder, made at the first upload.
    m_folderList->setVisible(!m_folders.isEmpty());
    for (const QString &folder : m_folders) {
        auto *item = new QListWidgetItem(symbolIcon(QStringLiteral("folder"), QPalette::Text),
                                         folder, m_folderList);
        item->setData(folderPathRole, folder);
        // The normalized path is compared, so a different spelling that normalizes to a listed
        // folder marks its row. A path that cannot be normalized leaves `normalized` empty, which
        // equals no folder, and no row is marked.
        const bool selected = normalized == folder;
        item->setData(folderChosenRole, selected);
        // The checkmark is only painted, so assistive technologies are told of the choice through
        // the item's description.
        if (selected)
            item->setData(Qt::AccessibleDescriptionRole, tr("Sélectionné"));
        item->setSelected(selected);
    }
}

} // namespace brivalen
