#pragma once

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "hashing/Sha256ChecksumProvider.h"

#include "core/foundation/VaultJSONReader.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace brivalen::test {

inline QByteArray jpeg(qsizetype size = 64, char fill = 'x')
{
    QByteArray bytes(size, fill);
    bytes[0] = char(0xFF);
    bytes[1] = char(0xD8);
    bytes[size - 2] = char(0xFF);
    bytes[size - 1] = char(0xD9);
    return bytes;
}

inline QByteArray m4a(qsizetype size = 64)
{
    QByteArray bytes(size, 'a');
    bytes.replace(4, 4, "ftyp");
    return bytes;
}

inline QDateTime date(int day = 1, int hour = 10)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0), Qt::UTC);
}

inline JournalEntry::Fields fields(const QString &text = QStringLiteral("Bonjour"))
{
    JournalEntry::Fields value;
    value.id = QUuid::createUuid();
    value.createdAt = date();
    value.text = text;
    return value;
}

// The current revisions of one entry: more than one for concurrent versions.
inline QList<JournalEntryFile> currentRevisions(const JournalEntryStore &store, const QUuid &id)
{
    QList<JournalEntryFile> files;
    for (const JournalEntryFile &file : store.contents().files) {
        if (file.id == id)
            files.append(file);
    }
    return store.currentRevisions(files);
}

template <typename Call> JournalEntryError::Case errorOf(Call call)
{
    try {
        call();
    } catch (const JournalEntryError &error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "no JournalEntryError";
    return JournalEntryError::Case::configurationUnreadable;
}

// A vault root in a temporary folder with a store over it.
class StoreFixture : public ::testing::Test {
protected:
    QTemporaryDir vault;
    std::shared_ptr<const ChecksumProvider> checksum = std::make_shared<Sha256ChecksumProvider>();

    JournalEntryStore store(FileSystemPointer fs = {}) const
    {
        return JournalEntryStore(vault.path(), checksum, std::move(fs));
    }
    QString entries() const { return vault.path() + QStringLiteral("/entries"); }
    // Every item below the store folder (hidden ones included), relative, sorted.
    QStringList tree() const
    {
        QStringList items;
        collect(entries(), QString(), items);
        items.sort();
        return items;
    }

private:
    static void collect(const QString &folder, const QString &prefix, QStringList &items)
    {
        const QDir dir(folder);
        for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::NoDotAndDotDot | QDir::System)) {
            const QString name = prefix + info.fileName();
            items.append(name);
            if (info.isDir() && !info.isSymLink())
                collect(info.filePath(), name + QLatin1Char('/'), items);
        }
    }
};

} // namespace brivalen::test
