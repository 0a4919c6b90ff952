/*
 * Gives each error case two texts: a fixed English name, handed to the DescribedError base at
 * construction, and a French sentence that description() looks up when asked. Both come from a
 * switch over the case, so a new case needs a branch in each.
 */
#include "core/journal/JournalEntryError.h"

#include <QCoreApplication>

namespace brivalen {

namespace {

const char *technicalName(JournalEntryError::Case errorCase)
{
    // There is no default branch, so a compiler that warns about enum switches can point out a
    // case left without a name.
    switch (errorCase) {
    case JournalEntryError::Case::invalidEntry:
        return "journal: invalid entry";
    case JournalEntryError::Case::invalidPhoto:
        return "journal: invalid photo";
    case JournalEntryError::Case::invalidFilename:
        return "journal: invalid file name";
    case JournalEntryError::Case::checksumMismatch:
        return "journal: checksum mismatch";
    case JournalEntryError::Case::tooLarge:
        return "journal: too large";
    case JournalEntryError::Case::configurationUnreadable:
        return "journal: configuration unreadable";
    case JournalEntryError::Case::openInComposer:
        return "journal: entry open in a composer";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "journal error";
}

} // namespace

// The base is built before m_case, so the name has to come from the parameter and not from the
// member.
JournalEntryError::JournalEntryError(Case errorCase)
    : DescribedError(technicalName(errorCase))
    , m_case(errorCase)
{
}

QString JournalEntryError::description() const
{
    // The lookup runs on each call, so the text follows the translators installed at that moment.
    switch (m_case) {
    case Case::invalidEntry:
        return QCoreApplication::translate("JournalEntryError", "l'entrée du journal est invalide");
    case Case::invalidPhoto:
        return QCoreApplication::translate("JournalEntryError", "la photo est invalide");
    case Case::invalidFilename:
        return QCoreApplication::translate("JournalEntryError", "le nom de fichier est invalide");
    case Case::checksumMismatch:
        return QCoreApplication::translate("JournalEntryError",
                                           "le fichier ne correspond pas à son empreinte");
    case Case::tooLarge:
        return QCoreApplication::translate("JournalEntryError", "le contenu est trop volumineux");
    case Case::configurationUnreadable:
        return QCoreApplication::translate("JournalEntryError",
                                           "la configuration du coffre est illisible");
    case Case::openInComposer:
        return QCoreApplication::translate("JournalEntryError",
                                           "la page est ouverte dans l'éditeur");
    }
    return {};
}

} // namespace brivalen
