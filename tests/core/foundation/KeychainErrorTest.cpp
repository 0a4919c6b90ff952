/*
 * Checks what a keychain error tells the user: the French sentence is chosen by the reason and not
 * by the technical detail given with it. Without a known reason, the sentence falls back to one
 * that carries the numeric status.
 */
#include "core/foundation/Keychain.h"

#include <gtest/gtest.h>

#include <utility>

namespace brivalen {
namespace {

TEST(KeychainErrorTest, DescribesItselfWithTheKeyringStatus)
{
    // No reason is given, so the general sentence is expected; the detail text does not appear in
    // it.
    const KeychainError error(-25308, QStringLiteral("Cannot autolaunch D-Bus"));
    EXPECT_EQ(error.status(), -25308);
    EXPECT_EQ(error.errorCase(), KeychainError::Case::keychain);
    EXPECT_EQ(error.description(), QStringLiteral("Le trousseau a renvoyé une erreur (-25308)."));
    EXPECT_EQ(KeychainError(2).description(),
              QStringLiteral("Le trousseau a renvoyé une erreur (2)."));
}

TEST(KeychainErrorTest, AKnownReasonIsSaidInWordsWithWhatToDo)
{
    using Reason = KeychainError::Reason;
    const std::pair<Reason, QString> cases[] = {
        {Reason::locked, QStringLiteral("Le trousseau du système est verrouillé. Déverrouillez-le "
                                        "(en ouvrant votre session ou dans le gestionnaire de mots "
                                        "de passe), puis réessayez.")},
        {Reason::noCollection,
         QStringLiteral(
             "Le trousseau du système n'a pas de trousseau par défaut où ranger les mots "
             "de passe. Créez-en un dans le gestionnaire de mots de passe, puis "
             "réessayez.")},
        {Reason::serviceUnavailable,
         QStringLiteral(
             "Le service de trousseau du système ne répond pas. Vérifiez qu'il est lancé "
             "(par exemple GNOME Keyring), puis réessayez : Brivalen s'y reconnecte dès "
             "qu'il revient.")},
        {Reason::other, QStringLiteral("Le trousseau a renvoyé une erreur (36).")},
    };
    // The status is 36 in every row, so the reason alone picks the sentence. The number shows up
    // just for Reason::other, which has no words of its own.
    for (const auto &[reason, text] : cases) {
        const KeychainError error(36, QStringLiteral("détail technique"), reason);
        EXPECT_EQ(error.reason(), reason);
        EXPECT_EQ(error.description(), text);
        EXPECT_FALSE(error.description().contains(QStringLiteral("détail technique")));
    }
}

} // namespace
} // namespace brivalen
