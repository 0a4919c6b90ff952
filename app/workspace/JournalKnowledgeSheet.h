#pragma once

#include "core/journal/JournalKnowledge.h"

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QDialog;
class QPushButton;
class QWidget;

namespace brivalen {

// What every sheet of the knowledge workspace shares: its size, the "Annuler" button and the
// status picker.
namespace JournalKnowledgeSheet {

// A window-modal sheet of at least 580 by 440 pixels, ideally 660 by 620.
void prepare(QDialog *dialog, const QString &title, const QString &identifier);
// The status options: the label of no status first ("Tous" or "Aucun"), then the four statuses.
void fillStatusOptions(QComboBox *box, const QString &noneLabel);
void selectStatus(QComboBox *box, const std::optional<JournalKnowledge::Status> &status);
std::optional<JournalKnowledge::Status> chosenStatus(const QComboBox *box);

} // namespace JournalKnowledgeSheet

// The shared "Annuler" of the note picker and the editors; runs the action given.
QPushButton *cancelButton(std::function<void()> action, QWidget *parent = nullptr);

} // namespace brivalen
