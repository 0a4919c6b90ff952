#pragma once

#include "core/journal/JournalOrganization.h"

#include <QDialog>

namespace brivalen {

class JournalComposeModel;
class TagEditor;

// The "Tags et collections" sheet of a composer: edits copies of the entry's tags and
// collections; "Enregistrer" replaces the entry's organisation, text left in a field included;
// "Annuler" changes nothing.
class JournalOrganizationEditor : public QDialog {
    Q_OBJECT
public:
    JournalOrganizationEditor(JournalComposeModel &model, QWidget *parent = nullptr);

    TagEditor *tagsEditor() const { return m_tags; }
    TagEditor *collectionsEditor() const { return m_collections; }
    // The organisation the sheet's lists and typed texts describe.
    JournalOrganization pendingOrganization() const;
    void saveOrganization();

private:
    JournalComposeModel &m_model;
    TagEditor *m_tags;
    TagEditor *m_collections;
};

} // namespace brivalen
