/*
 * Edits one CalDAV account, keeping the listed calendars and the choices made among them in
 * members until save() builds a record from these and the fields. check() asks the controller for
 * the calendars of the typed server and login; its answer replaces m_discovered, trims the choices
 * and redraws them through rebuildCollections(). For a new account or a changed server, canSave()
 * demands such a check, so a successful check() has to come before save(). Both wait on futures
 * without blocking the dialog, with m_isChecking and m_isSaving marking the wait, and
 * updateState() derives from the members what is enabled or visible.
 */
#include "app/calendar/CalendarAccountEditor.h"

#include "app/calendar/CalendarController.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "core/caldav/CalDAVResponses.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/FutureContinuation.h"
#include "core/net/SyncError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace brivalen {

CalendarAccountEditor::CalendarAccountEditor(CalendarController &calendars,
                                             std::optional<CalendarAccount> account,
                                             QWidget *parent)
    : QDialog(parent)
    , m_calendars(calendars)
    , m_account(std::move(account))
{
    setObjectName(QStringLiteral("calendars.editor"));
    setWindowTitle(isNew() ? tr("Nouveau compte") : tr("Compte de calendrier"));
    // Blocks only the parent window while the sheet is open.
    setWindowModality(Qt::WindowModal);
    setMinimumSize(480, 420);
    resize(540, 620);

    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignTop);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto *serverBox = new QGroupBox(tr("Serveur"), content);
    auto *form = new QFormLayout(serverBox);
    m_label = new QLineEdit(serverBox);
    m_label->setObjectName(QStringLiteral("calendars.editor.label"));
    m_server = new QLineEdit(serverBox);
    m_server->setObjectName(QStringLiteral("calendars.editor.server"));
    // These hints guide on-screen keyboards and input methods; they reject nothing, so the text
    // still has to be judged when it is used.
    m_server->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    m_login = new QLineEdit(serverBox);
    m_login->setObjectName(QStringLiteral("calendars.editor.login"));
    m_login->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_password = new QLineEdit(serverBox);
    m_password->setObjectName(QStringLiteral("calendars.editor.password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_passwordLabel = new QLabel(isNew() ? tr("Mot de passe d'application")
                                         : tr("Nouveau mot de passe (facultatif)"),
                                 serverBox);
    form->addRow(tr("Nom du compte"), m_label);
    form->addRow(tr("Adresse du serveur"), m_server);
    form->addRow(tr("Identifiant"), m_login);
    form->addRow(m_passwordLabel, m_password);
    form->addRow(secondaryLabel(tr("Un mot de passe d'application, et non celui du compte : il se "
                                   "révoque sans toucher au reste. L'adresse doit être en HTTPS."),
                                serverBox));
    column->addWidget(serverBox);

    auto *checkRow = new QHBoxLayout;
    m_check = new QPushButton(symbolIcon(QStringLiteral("checkmark.shield"), JournalColor::accent),
                              tr("Vérifier et lister les calendriers"), content);
    m_check->setObjectName(QStringLiteral("calendars.editor.check"));
    m_spinner = secondaryLabel(tr("Vérification…"), content);
    m_spinner->setObjectName(QStringLiteral("calendars.editor.checking"));
    checkRow->addWidget(m_check);
    checkRow->addWidget(m_spinner);
    checkRow->addStretch(1);
    column->addLayout(checkRow);
    m_failureLabel = textLabel(QString(), AppTextStyle::caption, std::nullopt, content);
    m_failureLabel->setObjectName(QStringLiteral("calendars.editor.failure"));
    showAsFailure(m_failureLabel);
    column->addWidget(m_failureLabel);

    // Holds what rebuildCollections() deletes and creates again, apart from the rest of the
    // column, so that a rebuild leaves the fields and buttons alone.
    m_collections = new QWidget(content);
    m_collectionsLayout = new QVBoxLayout(m_collections);
    m_collectionsLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_collections);

    // A new account has nothing stored to remove, so it gets neither the button nor its
    // explanation.
    if (!isNew()) {
        auto *removal = new QPushButton(symbolIcon(QStringLiteral("trash"), JournalColor::danger),
                                        tr("Retirer ce compte"), content);
        removal->setObjectName(QStringLiteral("calendars.editor.remove"));
        connect(removal, &QPushButton::clicked, this, [this] {
            // The question is the dialog's text too: a window manager may cut the title short.
            QMessageBox confirm(QMessageBox::NoIcon, tr("Retirer ce compte ?"),
                                tr("Retirer ce compte ?"), QMessageBox::NoButton, this);
            confirm.setObjectName(QStringLiteral("calendars.editor.confirmRemoval"));
            QPushButton *yes = confirm.addButton(tr("Retirer"), QMessageBox::DestructiveRole);
            confirm.addButton(tr("Annuler"), QMessageBox::RejectRole);
            confirm.setWindowModality(Qt::WindowModal);
            confirm.exec();
            // Closing the question with Escape or "Annuler" gives another button than this one,
            // and the account stays.
            if (confirm.clickedButton() == yes)
                remove();
        });
        column->addWidget(removal);
        column->addWidget(secondaryLabel(tr("Le calendrier reste sur le serveur. Seuls le compte, "
                                            "son mot de passe et son cache local sont oubliés."),
                                         content));
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("calendars.editor.cancel"));
    m_save = buttons->addButton(tr("Enregistrer"), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("calendars.editor.save"));
    // Return in a field then saves, as long as the button is enabled.
    m_save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &CalendarAccountEditor::save);
    outer->addWidget(buttons);

    connect(m_check, &QPushButton::clicked, this, &CalendarAccountEditor::check);
    // Connected once the buttons and labels exist, because updateState() touches them and
    // loadAccount() below already sets it off by filling the fields.
    for (QLineEdit *field : {m_label, m_server, m_login, m_password})
        connect(field, &QLineEdit::textChanged, this, &CalendarAccountEditor::updateState);

    // The order matters: rebuildCollections() draws from the calendars and paths that
    // loadAccount() copies. The closing updateState() is needed for a new account, where no field
    // changes and nothing else would set the first state of the buttons.
    loadAccount();
    rebuildCollections();
    updateState();
}

void CalendarAccountEditor::loadAccount()
{
    // A name already in the field means that the form has been filled, and typed text is not
    // overwritten.
    if (!m_account || !m_label->text().isEmpty())
        return;
    m_label->setText(m_account->label);
    m_server->setText(addressWithoutCredentials(m_account->server));
    m_login->setText(m_account->loginName);
    m_discovered = m_account->discovered;
    // A set makes the lookups and the trimming after a check simple; it loses the order, which
    // save() takes again from m_discovered.
    m_readPaths = QSet<QString>(m_account->readPaths.cbegin(), m_account->readPaths.cend());
    m_eventWritePath = m_account->eventWritePath;
    m_taskWritePath = m_account->taskWritePath;
}

void CalendarAccountEditor::showAsFailure(QLabel *label)
{
    setJournalColor(label, QPalette::WindowText, JournalColor::danger);
}

QString CalendarAccountEditor::addressWithoutCredentials(const QString &address)
{
    QUrl url(address);
    // An address without user information comes back exactly as typed, not rewritten by QUrl, and
    // so does one that cannot be parsed. Otherwise only the part before the host goes:
    // u:p@host/dav keeps host/dav.
    if (!url.isValid() || url.userInfo().isEmpty())
        return address;
    url.setUserInfo(QString());
    return url.toString();
}

// Both addresses are stripped before comparing, so a stored address with credentials in it does
// not count as changed merely because the field shows it without them. The comparison is textual:
// one more slash at the end is a change. Without a stored account the answer is false, which is
// why callers test isNew() or m_account as well.
bool CalendarAccountEditor::serverChanged() const
{
    return m_account && (addressWithoutCredentials(m_server->text()) !=
                             addressWithoutCredentials(m_account->server) ||
                         m_login->text() != m_account->loginName);
}

bool CalendarAccountEditor::canCheck() const
{
    // An empty password field is enough only when the stored password may serve, that is for an
    // existing account whose server and login are unchanged.
    const bool passwordAvailable = !m_password->text().isEmpty() || (!isNew() && !serverChanged());
    return !m_server->text().isEmpty() && !m_login->text().isEmpty() && passwordAvailable &&
           !m_isChecking;
}

bool CalendarAccountEditor::canSave() const
{
    // The list of calendars is required for an existing account too; it normally comes from
    // loadAccount() without a new check.
    if (m_label->text().isEmpty() || m_server->text().isEmpty() || m_login->text().isEmpty() ||
        m_discovered.isEmpty())
        return false;
    if (isNew() || serverChanged()) {
        // A new server gets its own password, and the calendars listed must be its own.
        const std::pair<QString, QString> current{addressWithoutCredentials(m_server->text()),
                                                  m_login->text()};
        // m_checked is empty until a check succeeds, and an empty optional equals no pair. After a
        // check of server A, typing B disables saving; typing A again with the same login enables
        // it without another check.
        return !m_password->text().isEmpty() && m_checked == current;
    }
    return true;
}

void CalendarAccountEditor::updateState()
{
    m_check->setEnabled(canCheck());
    // canSave() judges only the form, so the save under way is tested here to keep the button off
    // until the keyring has answered.
    m_save->setEnabled(canSave() && !m_isSaving);
    m_spinner->setVisible(m_isChecking);
    m_failureLabel->setVisible(m_failure.has_value());
    m_failureLabel->setText(m_failure.value_or(QString()));
}

// Passing nullopt clears the message. As this also refreshes the controls, callers set
// m_isChecking or m_isSaving before they call it.
void CalendarAccountEditor::setFailure(const std::optional<QString> &failure)
{
    m_failure = failure;
    updateState();
}

QString CalendarAccountEditor::failureMessage(const std::exception_ptr &error)
{
    try {
        // The exception is thrown again so that its type picks the message, after the controller
        // has taken off what may wrap it.
        std::rethrow_exception(CalendarController::unwrapped(error));
    } catch (const SyncError &sync) {
        switch (sync.errorCase()) {
        case SyncError::Case::invalidServerURL:
            return tr("Cette adresse n'est pas valide.");
        case SyncError::Case::insecureServerURL:
            return tr("L'adresse doit être en HTTPS.");
        case SyncError::Case::credentialsRevoked:
            return tr("Identifiant ou mot de passe refusé.");
        default:
            // The cases that the form cannot explain better keep the controller's general wording.
            return CalendarController::failureMessage(error);
        }
    } catch (const CalDAVResponses::DiscoveryError &discovery) {
        // A server that answers properly but has no collection is not told that it does not speak
        // CalDAV; the controller words that case.
        if (discovery.errorCase() != CalDAVResponses::DiscoveryError::Case::noCollection)
            return tr("Ce serveur n'a pas répondu comme un serveur CalDAV.");
        return CalendarController::failureMessage(error);
    } catch (...) {
        return CalendarController::failureMessage(std::current_exception());
    }
}

// A read-only calendar of events gives "Événements · Lecture seule". A writable one that accepts
// neither events nor tasks gives an empty string, for which rebuildCollections() adds no label.
QString CalendarAccountEditor::collectionSummary(const CalDAVCollection &collection)
{
    QStringList parts;
    if (collection.acceptsEvents())
        parts << tr("Événements");
    if (collection.acceptsTasks())
        parts << tr("Tâches");
    if (!collection.isWritable)
        parts << tr("Lecture seule");
    return parts.join(QStringLiteral(" · "));
}

void CalendarAccountEditor::check()
{
    // canCheck() is false while a check runs, so a second call cannot start another beside it.
    if (!canCheck())
        return;
    // Set before setFailure(), whose refresh then shows the check under way and disables its
    // button while the old message goes.
    m_isChecking = true;
    setFailure(std::nullopt);
    // Credentials written into the address never leave this sheet.
    const QString server = addressWithoutCredentials(m_server->text());
    // The field must hold the address that is sent, and it is only touched if something was
    // stripped, so that the cursor stays put otherwise.
    if (server != m_server->text())
        m_server->setText(server);
    // The fields can be edited during the check. These copies are what is sent and what m_checked
    // later records, so an edit made meanwhile shows as a difference in canSave().
    const QString login = m_login->text();
    const QString password = m_password->text();
    // The end of a check, whether it succeeded or failed. The flag falls first because
    // setFailure() recomputes the buttons from it, and the signal comes last, when listeners can
    // read the final state.
    auto finish = [this](const std::optional<QString> &failure) {
        m_isChecking = false;
        setFailure(failure);
        // The check makes saving possible: Return now saves what was just checked, not the
        // button that took the focus while the check ran.
        if (m_save->isEnabled()) {
            m_save->setFocus(Qt::OtherFocusReason);
            m_save->setDefault(true);
        }
        Q_EMIT checkFinished();
    };
    // Taken in from the event loop, after this call has shown the check under way; nothing runs
    // if the editor is gone by then.
    auto discover = [this, server, login, finish](const QString &secret) {
        continueLater(m_calendars.checkAccount(server, login, secret), this,
                      [this, server, login, finish](QFuture<QList<CalDAVCollection>> future) {
                          QList<CalDAVCollection> found;
                          try {
                              // result() throws again what failed in the future. The return below
                              // then leaves the previous calendars, choices and m_checked as they
                              // were.
                              found = future.result();
                          } catch (...) {
                              return finish(failureMessage(std::current_exception()));
                          }
                          m_discovered = found;
                          // Recorded even when the list is empty; canSave() still refuses then,
                          // because it wants at least one calendar.
                          m_checked = std::pair{server, login};
                          QSet<QString> paths;
                          for (const CalDAVCollection &collection : found)
                              paths.insert(collection.path);
                          // Choices survive a check only for calendars that the server still
                          // lists. With a and b ticked and b and c found, b stays ticked and c
                          // appears unticked.
                          m_readPaths.intersect(paths);
                          if (m_eventWritePath && !paths.contains(*m_eventWritePath))
                              m_eventWritePath.reset();
                          if (m_taskWritePath && !paths.contains(*m_taskWritePath))
                              m_taskWritePath.reset();
                          rebuildCollections();
                          // An empty list is an answer, not an exception, so its message is made
                          // here. By now m_discovered and m_checked are set, as finish() needs
                          // them to decide whether saving is possible.
                          finish(found.isEmpty()
                                     ? std::optional<QString>(tr(
                                           "Le serveur a répondu, mais n'offre aucun calendrier."))
                                     : std::nullopt);
                      });
    };
    // A typed password wins over the stored one, so a replacement can be tried before it is saved.
    if (!password.isEmpty()) {
        discover(password);
    } else if (!m_account || serverChanged()) {
        return finish(failureMessage(std::make_exception_ptr(SyncError::credentialsRevoked())));
    } else {
        // The stored password comes from the keyring, which may first ask to be unlocked.
        continueLater(m_calendars.storedPassword(m_account->id), this,
                      [discover, finish](QFuture<std::optional<QString>> read) {
                          std::optional<QString> stored;
                          try {
                              stored = read.result();
                          } catch (...) {
                              return finish(failureMessage(std::current_exception()));
                          }
                          // Having no stored password is not an error of the keyring, so it comes
                          // as an empty optional and is reported like refused credentials.
                          if (!stored)
                              return finish(failureMessage(
                                  std::make_exception_ptr(SyncError::credentialsRevoked())));
                          discover(*stored);
                      });
    }
    updateState();
}

void CalendarAccountEditor::rebuildCollections()
{
    // takeAt() only detaches the item, and deleting a layout item does not delete its widget, so
    // both are deleted. The widgets go at once, which forbids calling this directly from a signal
    // of one of them.
    while (QLayoutItem *item = m_collectionsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_collections->setVisible(!m_discovered.isEmpty());
    if (m_discovered.isEmpty())
        return;

    auto *shown = new QGroupBox(tr("Calendriers à afficher"), m_collections);
    auto *shownLayout = new QVBoxLayout(shown);
    for (const CalDAVCollection &collection : std::as_const(m_discovered)) {
        auto *toggle = new QCheckBox(
            nameAsButtonText(collection.displayName.value_or(collection.path)), shown);
        toggle->setObjectName(QStringLiteral("calendars.editor.collection"));
        toggle->setProperty("path", collection.path);
        // Set before the signal is connected, so that drawing the stored choice does not count as
        // a click.
        toggle->setChecked(m_readPaths.contains(collection.path));
        shownLayout->addWidget(toggle);
        const QString summary = collectionSummary(collection);
        if (!summary.isEmpty())
            shownLayout->addWidget(secondaryLabel(summary, shown, AppTextStyle::caption));
        // A copy, because the loop's reference points into m_discovered, which a later check
        // replaces.
        const QString path = collection.path;
        connect(toggle, &QCheckBox::toggled, this, [this, path](bool on) {
            if (on) {
                m_readPaths.insert(path);
            } else {
                m_readPaths.remove(path);
                // A calendar that is no longer shown cannot stay the target of new entries.
                // Comparing with an empty optional is simply false.
                if (m_eventWritePath == path)
                    m_eventWritePath.reset();
                if (m_taskWritePath == path)
                    m_taskWritePath.reset();
                // Shows the pickers without the dropped target. It is queued because the rebuild
                // deletes the very checkbox whose signal is being handled. Ticking needs no
                // rebuild, as it changes no target.
                QMetaObject::invokeMethod(this, &CalendarAccountEditor::rebuildCollections,
                                          Qt::QueuedConnection);
            }
        });
    }
    shownLayout->addWidget(secondaryLabel(
        tr("Rien n'est coché par défaut : Brivalen n'affiche que ce que vous choisissez."), shown));
    m_collectionsLayout->addWidget(shown);

    // Builds the section for one kind of entry; `bound` is the member that keeps its target. The
    // candidates are the writable calendars that accept this kind, whether ticked or not.
    auto targetSection = [this](const QString &title, bool events, std::optional<QString> &bound,
                                const QString &identifier) {
        auto *box = new QGroupBox(title, m_collections);
        auto *layout = new QVBoxLayout(box);
        QList<CalDAVCollection> candidates;
        for (const CalDAVCollection &collection : std::as_const(m_discovered))
            if (collection.isWritable &&
                (events ? collection.acceptsEvents() : collection.acceptsTasks()))
                candidates.append(collection);
        if (candidates.isEmpty()) {
            layout->addWidget(secondaryLabel(tr("Aucun calendrier accessible en écriture."), box,
                                             AppTextStyle::caption));
            layout->addWidget(
                secondaryLabel(tr("Brivalen affichera ce calendrier sans y rien créer."), box));
        } else {
            auto *picker = new QComboBox(box);
            picker->setObjectName(identifier);
            picker->setAccessibleName(title);
            // Added without data, so that its row reads back as an invalid variant, meaning no
            // target.
            picker->addItem(tr("Ne rien créer"));
            for (const CalDAVCollection &collection : std::as_const(candidates))
                picker->addItem(collection.displayName.value_or(collection.path), collection.path);
            // The candidates start at row 1: with b and c offered, a target of c selects row 2. No
            // target gives row 0, and so does a path that is not among them, for which findData()
            // returns -1.
            const int index = bound ? picker->findData(*bound) : 0;
            picker->setCurrentIndex(index < 0 ? 0 : index);
            // `bound` refers to a member of the editor, not to a local variable, so it remains
            // valid after targetSection() has returned. Connecting after setCurrentIndex() keeps
            // the initial selection from writing to it.
            connect(picker, &QComboBox::currentIndexChanged, this, [picker, &bound](int row) {
                const QVariant path = picker->itemData(row);
                bound = path.isValid() ? std::optional<QString>(path.toString()) : std::nullopt;
            });
            layout->addWidget(picker);
        }
        m_collectionsLayout->addWidget(box);
    };
    targetSection(tr("Nouveaux événements"), true, m_eventWritePath,
                  QStringLiteral("calendars.editor.eventTarget"));
    targetSection(tr("Nouvelles tâches"), false, m_taskWritePath,
                  QStringLiteral("calendars.editor.taskTarget"));
}

void CalendarAccountEditor::save()
{
    if (!canSave())
        return;
    CalendarAccount record;
    if (m_account) {
        // Starting from the stored record keeps its identifier and whatever else the form does not
        // edit.
        record = *m_account;
    } else {
        record.id = QUuid::createUuid();
    }
    record.label = m_label->text();
    record.server = addressWithoutCredentials(m_server->text());
    record.loginName = m_login->text();
    record.readPaths.clear();
    // Walking the discovered list gives the paths the server's order, which the set does not have.
    // With a, b, c discovered and c and a ticked, the record gets a, c.
    for (const CalDAVCollection &collection : std::as_const(m_discovered))
        if (m_readPaths.contains(collection.path))
            record.readPaths << collection.path;
    record.eventWritePath = m_eventWritePath;
    record.taskWritePath = m_taskWritePath;
    record.discovered = m_discovered;
    // A failure noted under the former settings is not carried into the edited record.
    record.lastFailure.reset();
    // The password goes to the keyring first, which may ask to be unlocked: the sheet stays
    // until it is stored, and answers meanwhile.
    m_isSaving = true;
    updateState();
    const QFuture<void> saving =
        isNew()
            ? m_calendars.addAccount(record, m_password->text())
            : m_calendars.updateAccount(record, m_password->text().isEmpty()
                                                    ? std::nullopt
                                                    : std::optional<QString>(m_password->text()));
    continueLater(saving, this, [this](QFuture<void> stored) {
        // Cleared before the outcome is known, so that after a failure the refresh makes the
        // button usable again for another try.
        m_isSaving = false;
        try {
            // The future has already finished, so this does not block; it is called to throw again
            // the exception of a failed save. The sheet then stays open with everything typed.
            stored.waitForFinished();
        } catch (...) {
            setFailure(failureMessage(std::current_exception()));
            updateState();
            return;
        }
        // Reached only once the account is stored: the sheet closes, then listeners are told, then
        // the calendars are read again with the new settings.
        accept();
        Q_EMIT saved();
        m_calendars.refresh();
    });
}

void CalendarAccountEditor::remove()
{
    // For a new account there is nothing to forget and the sheet just closes. It ends as accepted,
    // like a save, but saved() is not emitted.
    if (m_account)
        m_calendars.removeAccount(*m_account);
    accept();
}

} // namespace brivalen
