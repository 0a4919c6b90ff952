/*
 * Picks the current revisions of one entry out of the whole store and decodes them only when at
 * least two compete, in which case it hands them over in date order.
 */
#include "core/journal/JournalVersion.h"

#include <algorithm>

namespace brivalen {

void sortVersionsByDate(QList<JournalVersion> &versions)
{
    const auto key = [](const JournalVersion &version) {
        return version.entry.updatedAt.value_or(version.entry.createdAt);
    };
    std::stable_sort(
        versions.begin(), versions.end(),
        [&](const JournalVersion &a, const JournalVersion &b) { return key(a) < key(b); });
}

CurrentVersions loadCurrentVersions(const JournalEntryStore &store,
                                    const JournalEntryFile &revision)
{
    QList<JournalEntryFile> files;
    for (const JournalEntryFile &file : store.contents().files) {
        if (file.id == revision.id)
            files.append(file);
    }
    const QList<JournalEntryFile> current = store.currentRevisions(files);
    CurrentVersions result;
    // A sole current revision is returned as a file without decoding its entry, and if it equals
    // the given one the result stays empty.
    if (current.size() == 1) {
        if (!(current.first() == revision))
            result.newer = current.first();
        return result;
    }
    for (const JournalEntryFile &file : current)
        result.versions.append(JournalVersion{file, store.load(file)});
    sortVersionsByDate(result.versions);
    return result;
}

} // namespace brivalen
