/*
 * Turns failures and anomalies of the sync into what the user reads and what the controller does
 * next. One path gives text: errorMessage unwraps the exception, picks a sentence by its type, and
 * leaves transport failures to networkMessage. The other gives a category: classifyFailure reduces
 * the same exceptions to a Failure, from which phaseAfter chooses between reconnecting, idling and
 * failing. The two meet for mobile data, where the text depends on the category, and in
 * phaseAfter, which puts the text into a failed phase.
 */
#include "app/sync/SyncController.h"

#include "core/foundation/CancellationError.h"
#include "core/foundation/DescribedError.h"
#include "core/net/HTTPTransportError.h"
#include "core/net/ServerTrustErrors.h"
#include "core/net/SyncError.h"

#include <QCoreApplication>

namespace brivalen {

namespace {

// What a failure without a description of its own reads as; the technical detail it may carry
// (a server's reply, a path) is never shown.
QString genericDescription(const std::exception &error)
{
    // Only a DescribedError carries text meant for the user; the what() of other exceptions is not
    // shown.
    if (dynamic_cast<const DescribedError *>(&error))
        return errorDescription(error);
    return QCoreApplication::translate("SyncController", "L'opération n'a pas pu s'achever.");
}

// A transport failure's own text, told as one the sync gets over by itself.
QString resumesLater(const QString &failure)
{
    // The failure's sentence comes first as %1, so it has to be a complete sentence with its own
    // full stop.
    return QCoreApplication::translate("SyncController",
                                       "%1 La synchronisation reprendra plus tard.")
        .arg(failure);
}

} // namespace

// Rethrowing is the way to get at the exception inside the pointer; the typed overload then does
// the choosing. No error gives an empty text, and something thrown that is not a std::exception
// gets a fixed sentence.
QString SyncController::errorMessage(const std::exception_ptr &error) const
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return errorMessage(failure);
    } catch (...) {
        return tr("Une erreur inattendue est survenue.");
    }
}

// Tests the specific types first and ends with the generic description. An error type that needs
// its own sentence has to be recognised before that last line.
QString SyncController::errorMessage(const std::exception &error) const
{
    if (const auto *sync = dynamic_cast<const SyncError *>(&error)) {
        switch (sync->errorCase()) {
        case SyncError::Case::unexpectedStatus:
            return tr("Le serveur a répondu %1. Nouvel essai à la prochaine synchronisation.")
                .arg(sync->status());
        case SyncError::Case::unsupportedServer:
            return tr("Serveur non pris en charge : %1.").arg(sync->text());
        case SyncError::Case::quotaExceeded:
            return tr("L'espace de votre Nextcloud est plein. Les souvenirs restent en sécurité "
                      "sur cet appareil.");
        case SyncError::Case::vaultChanged:
            return tr("Le dossier du coffre a changé. Relancez la synchronisation pour vérifier "
                      "son état.");
        case SyncError::Case::unsafeVaultMerge:
            return tr("La fusion est bloquée par des données illisibles, des souvenirs en commun "
                      "ou des suppressions qui se recoupent. Choisissez une autre option.");
        // Revoked credentials and cancellation also arrive here; phaseAfter gives both a phase
        // without text, so it does not ask for this sentence.
        default:
            return genericDescription(error);
        }
    }
    if (const auto *untrusted = dynamic_cast<const ServerTrustUntrustedCertificate *>(&error))
        return untrusted->description();
    if (const auto *mismatch = dynamic_cast<const ServerTrustPinMismatch *>(&error))
        return tr("La clé présentée par %1 n'est pas celle qui est épinglée : connexion "
                  "refusée. Si le serveur a changé de clé, retirez l'épinglage.")
            .arg(mismatch->host);
    if (dynamic_cast<const HTTPTransportError *>(&error))
        return networkMessage(error);
    return genericDescription(error);
}

// Words a transport failure. Kinds that a later run may get over promise that the sync resumes;
// the mobile data kinds say what is being waited for, and an error of another type falls back to
// the generic description.
QString SyncController::networkMessage(const std::exception &error) const
{
    const auto *transport = dynamic_cast<const HTTPTransportError *>(&error);
    if (!transport)
        return genericDescription(error);
    switch (transport->kind()) {
    case HTTPTransportError::Kind::cellularNotAllowed:
        // The transport reports one kind both for mobile data switched off and for a used-up
        // allowance. Classifying the error again consults the meter, so the sentence agrees with
        // the category. The copy made here is a plain HTTPTransportError, which is all the
        // classification looks at.
        if (classifyFailure(std::make_exception_ptr(*transport)).failureCase ==
            Failure::Case::cellularCapReached)
            return tr("Plafond mensuel de données mobiles atteint : la synchronisation attend le "
                      "Wi-Fi.");
        return tr("En attente du Wi-Fi : les données mobiles sont désactivées pour la "
                  "synchronisation.");
    case HTTPTransportError::Kind::notConnectedToInternet:
    // A lost connection was lost with a network up, or on a computer that cannot tell (with no
    // network the HTTP client reports notConnectedToInternet): the server reset or dropped it.
    case HTTPTransportError::Kind::networkConnectionLost:
        // These two kinds keep the error's own description, while the unreachable-server kinds
        // below take a text derived from the kind alone.
        return resumesLater(transport->description());
    // An address that does not resolve may come back: the sync tries again.
    case HTTPTransportError::Kind::timedOut:
    case HTTPTransportError::Kind::cannotFindHost:
    case HTTPTransportError::Kind::cannotConnectToHost:
        return resumesLater(HTTPTransportError::serverDescription(transport->kind()));
    default:
        return genericDescription(error);
    }
}

QString SyncController::anomalyMessage(const SyncAnomaly &anomaly)
{
    // Each kind returns from its own case and there is no default, so a compiler that warns about
    // unhandled enumerators can point out a new kind that lacks a sentence.
    switch (anomaly.kind) {
    case SyncAnomaly::Kind::remoteLoss:
        return tr("Un fichier avait disparu du serveur. Il est renvoyé depuis cet appareil.");
    case SyncAnomaly::Kind::audioMismatch:
        return tr("L'audio d'un souvenir diffère entre cet appareil et le serveur. Rien n'a été "
                  "écrasé.");
    case SyncAnomaly::Kind::audioUnavailable:
        return tr("Un souvenir n'a plus d'audio, ni sur cet appareil ni sur le serveur.");
    case SyncAnomaly::Kind::audioUnreadable:
        return tr("Un souvenir n'a pas pu être relu sur cet appareil, verrouillé peut-être. Il "
                  "partira à la prochaine synchronisation.");
    case SyncAnomaly::Kind::conflictPreserved:
        return tr("Deux versions d'un souvenir n'ont pas pu être réunies. L'une a été gardée, "
                  "l'autre conservée à côté : rien n'a été écrasé.");
    case SyncAnomaly::Kind::checksumMismatch:
        return tr("Un fichier abîmé a été écarté : son empreinte ne correspond pas.");
    case SyncAnomaly::Kind::actionFailed:
        // The status is optional: with 507 the sentence ends in "(507)", without one the brackets
        // are left out.
        if (anomaly.status)
            return tr("Une requête au serveur a échoué (%1).").arg(*anomaly.status);
        return tr("Une requête au serveur a échoué.");
    case SyncAnomaly::Kind::passLimitReached:
        return tr("La synchronisation n'est pas allée au bout. Elle reprendra à la prochaine "
                  "occasion.");
    case SyncAnomaly::Kind::differentVault:
        return tr("Le dossier distant porte un coffre différent de celui de cet appareil. Rien "
                  "n'a été fusionné ni écrasé : choisissez un autre dossier, ou appairez cet "
                  "appareil au coffre qui s'y trouve déjà.");
    case SyncAnomaly::Kind::remoteVaultRebuilt:
        return tr("La copie du serveur avait disparu. Elle a été reconstruite depuis cet "
                  "appareil ; rien n'a été supprimé ici.");
    case SyncAnomaly::Kind::journalVersionsKept:
        return tr("« %1 » a changé sur deux appareils à la fois : ses deux versions sont "
                  "gardées. Comparez-les depuis la page.")
            .arg(anomaly.title);
    case SyncAnomaly::Kind::journalRestored:
        return tr("« %1 », mise à la corbeille ici, a été modifiée sur un autre appareil : elle "
                  "est de retour, rien n'a été perdu.")
            .arg(anomaly.title);
    }
    // Reached only by a value outside the listed kinds; the empty text also gives every path a
    // return.
    return {};
}

QString SyncController::vaultConflictMessage()
{
    return tr("Un autre coffre occupe ce dossier");
}

// Sorts an exception into the category that decides the phase. The pointer must hold an exception,
// because rethrowing a null one is undefined; errorMessage accepts null, this does not. Whatever
// is not recognised becomes other, so nothing thrown by the rethrow leaves this method.
SyncController::Failure SyncController::classifyFailure(const std::exception_ptr &error) const
{
    try {
        std::rethrow_exception(error);
    } catch (const SyncError &sync) {
        switch (sync.errorCase()) {
        case SyncError::Case::credentialsRevoked:
            return Failure::Case::credentialsRevoked;
        case SyncError::Case::quotaExceeded:
            return Failure::Case::quotaExceeded;
        case SyncError::Case::cancelled:
            return Failure::Case::interrupted;
        case SyncError::Case::unexpectedStatus:
            // Keeps the status with the category, unlike the other cases, which need no detail.
            return Failure::serverStatus(sync.status());
        case SyncError::Case::unsupportedServer:
            return Failure::Case::unsupportedServer;
        // A changed vault or a blocked merge has no category of its own; phaseAfter still shows
        // the specific sentence, since errorMessage looks at the exception and not at this result.
        default:
            return Failure::Case::other;
        }
    } catch (const CancellationError &) {
        // A CancellationError and a cancelled SyncError give the same category, so a stopped run
        // ends alike whichever layer noticed the stop.
        return Failure::Case::interrupted;
    } catch (const ServerTrustUntrustedCertificate &) {
        return Failure::Case::untrustedCertificate;
    } catch (const ServerTrustPinMismatch &) {
        // A pin mismatch shares the category of an untrusted certificate; only errorMessage tells
        // them apart.
        return Failure::Case::untrustedCertificate;
    } catch (const HTTPTransportError &transport) {
        switch (transport.kind()) {
        case HTTPTransportError::Kind::cellularNotAllowed: {
            // Without a meter, or under a policy that is not capped, there is no monthly limit to
            // reach, so the only thing to wait for is Wi-Fi.
            if (!m_meter)
                return Failure::Case::waitingForWiFi;
            const CellularAllowance allowance = m_meter->allowance();
            if (allowance.policy.kind != CellularPolicy::Kind::capped)
                return Failure::Case::waitingForWiFi;
            const QDateTime now = clockNow();
            // Reaching the cap exactly counts: with 1000 bytes allowed, 1000 used gives
            // cellularCapReached and 999 gives waitingForWiFi. Usage is taken for the month of the
            // controller's clock.
            return allowance.usedThisMonth(now) >= allowance.policy.bytesPerMonth
                       ? Failure::Case::cellularCapReached
                       : Failure::Case::waitingForWiFi;
        }
        case HTTPTransportError::Kind::notConnectedToInternet:
            return Failure::Case::offline;
        // Not offline as far as the system can tell (see networkMessage): the history tells of
        // the server as the sync page does.
        case HTTPTransportError::Kind::networkConnectionLost:
            return Failure::Case::serverStoppedAnswering;
        case HTTPTransportError::Kind::timedOut:
        case HTTPTransportError::Kind::cannotFindHost:
        case HTTPTransportError::Kind::cannotConnectToHost:
            return Failure::Case::serverNotAnswering;
        default:
            return Failure::Case::other;
        }
    } catch (...) {
        return Failure::Case::other;
    }
}

// Revoked credentials ask for a new connection and an interruption returns to idle, both without
// text. Every other category, waiting for Wi-Fi included, becomes a failed phase with its message.
SyncPhase SyncController::phaseAfter(const std::exception_ptr &error) const
{
    switch (classifyFailure(error).failureCase) {
    case Failure::Case::credentialsRevoked:
        return {SyncPhase::Kind::needsReconnection, {}};
    case Failure::Case::interrupted:
        return {SyncPhase::Kind::idle, {}};
    default:
        return {SyncPhase::Kind::failed, errorMessage(error)};
    }
}

} // namespace brivalen
