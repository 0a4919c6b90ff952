#pragma once

// The generated French notes that the search benchmarks share: the same texts in every program.
#include <QRandomGenerator>
#include <QString>

#include <iterator>

namespace brivalen {

inline constexpr int noteCount = 10000;

inline const char *const vocabulary[] = {
    "jardin",   "soleil",   "voyage",   "matin",        "soir",       "famille",   "enfant",
    "école",    "travail",  "réunion",  "projet",       "idée",       "livre",     "lecture",
    "musique",  "concert",  "montagne", "plage",        "mer",        "forêt",     "promenade",
    "vélo",     "cuisine",  "recette",  "gâteau",       "café",       "thé",       "marché",
    "légumes",  "fruits",   "pluie",    "neige",        "hiver",      "été",       "printemps",
    "automne",  "souvenir", "photo",    "ami",          "amie",       "téléphone", "lettre",
    "voiture",  "train",    "gare",     "aéroport",     "hôtel",      "ville",     "village",
    "maison",   "chambre",  "salon",    "fenêtre",      "porte",      "rue",       "quartier",
    "médecin",  "santé",    "sport",    "course",       "piscine",    "natation",  "danse",
    "film",     "cinéma",   "théâtre",  "musée",        "exposition", "peinture",  "dessin",
    "chanson",  "guitare",  "piano",    "anniversaire", "fête",       "cadeau",    "dîner",
    "déjeuner", "petit",    "grand",    "beau",         "belle",      "heureux",   "triste",
    "fatigué",  "content",  "calme",    "bruit",        "silence",    "question",  "réponse"};

inline QString noteText(int index)
{
    QRandomGenerator random(quint32(index * 7919 + 17));
    QString text = QStringLiteral("# Note %1\n\n").arg(index);
    const int words = 180 + int(random.bounded(220));
    for (int w = 0; w < words; ++w) {
        const quint32 pick = random.bounded(100u);
        if (pick < 70) {
            text += QString::fromUtf8(vocabulary[random.bounded(int(std::size(vocabulary)))]);
        } else {
            // A long tail of rarer words.
            text += QStringLiteral("terme%1").arg(random.bounded(20000));
        }
        text += (w % 14 == 13) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

} // namespace brivalen
