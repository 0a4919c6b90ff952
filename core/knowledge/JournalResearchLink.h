#pragma once

#include <QString>

#include <optional>

namespace brivalen {

// Rules of the notes that the research sheet, quick capture and the properties editor hand to
// the journal store.
namespace JournalResearchLink {

constexpr qsizetype maximumTitleCharacters = 500;
constexpr qsizetype maximumTitleBytes = 4096;

// The title of a link to a note whose display title is given: its first line, cut to 500
// characters and 4,096 UTF-8 bytes on a character boundary, or "Sans titre" when that line is
// blank, so that the store always accepts it.
QString linkTitle(const QString &title);

// Whether a note's source address is acceptable: none, or at most 4,096 UTF-8 bytes parsing as
// an http or https address with a host.
bool sourceIsValid(const std::optional<QString> &source);

} // namespace JournalResearchLink

} // namespace brivalen
