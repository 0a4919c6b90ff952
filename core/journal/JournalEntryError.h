#pragma once

#include "core/foundation/DescribedError.h"

namespace brivalen {

// The one error of the journal model and store. It carries its case only: each view that catches
// one shows its own French message; description() is a generic fallback.
class JournalEntryError : public DescribedError {
public:
    enum class Case {
        invalidEntry,
        invalidPhoto,
        invalidFilename,
        checksumMismatch,
        tooLarge,
        configurationUnreadable,
        // An organisation or folder write would have made a new revision of an entry that is
        // open in a composer.
        openInComposer,
    };

    explicit JournalEntryError(Case errorCase);

    Case errorCase() const { return m_case; }
    QString description() const override;
    bool operator==(const JournalEntryError &other) const { return m_case == other.m_case; }

    static JournalEntryError invalidEntry() { return JournalEntryError(Case::invalidEntry); }
    static JournalEntryError invalidPhoto() { return JournalEntryError(Case::invalidPhoto); }
    static JournalEntryError invalidFilename() { return JournalEntryError(Case::invalidFilename); }
    static JournalEntryError checksumMismatch()
    {
        return JournalEntryError(Case::checksumMismatch);
    }
    static JournalEntryError tooLarge() { return JournalEntryError(Case::tooLarge); }
    static JournalEntryError openInComposer() { return JournalEntryError(Case::openInComposer); }

private:
    Case m_case;
};

} // namespace brivalen
