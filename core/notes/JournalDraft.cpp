/*
 * Converts a draft to and from its JSON file form by borrowing the coder of JournalEntry.
 * encoded() lets the entry write itself, then replaces the dates with numbers and adds the fields
 * only a draft has. decode() goes the other way: it reads those values first, gives the entry
 * coder an object without them, and puts them back into the result. The name a draft is stored
 * under comes from JournalDraftReference::id().
 */
#include "core/notes/JournalDraft.h"

#include "core/foundation/VaultJSONReader.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace brivalen {

namespace {

constexpr double referenceDateOffset = 978307200.0; // 2001-01-01T00:00:00Z since 1970

QJsonValue referenceSeconds(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0 - referenceDateOffset;
}

// Rounds instead of truncating, since the sum in floating point can land just under a whole
// millisecond. 60.0 gives 2001-01-01T00:01:00Z.
QDateTime fromReferenceSeconds(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(
        qint64(std::llround((seconds + referenceDateOffset) * 1000.0)), Qt::UTC);
}

// The order is shared with the date arrays in encoded() and decode(), which are matched to these
// keys by index; change all of them together.
const char *const knowledgeDateKeys[] = {"dueAt", "reviewedAt", "reviewAt"};

JournalEntry asEntry(const JournalDraft &draft)
{
    JournalEntry entry;
    // Assigns the shared content part alone. kind and sourceFilename are not carried over, so
    // encoded() adds them itself.
    static_cast<JournalEntryContent &>(entry) = draft;
    entry.id = draft.id;
    entry.createdAt = draft.createdAt;
    return entry;
}

} // namespace

JournalDraft JournalDraft::make(Fields fields)
{
    JournalDraft draft;
    static_cast<JournalEntryContent &>(draft) = fields.withoutEmptyValues();
    draft.id = fields.id;
    draft.sourceFilename = fields.sourceFilename;
    draft.createdAt = fields.createdAt;
    return draft;
}

QByteArray JournalDraft::encoded() const
{
    // The nested records share the coding of revision files; only dates differ.
    QJsonObject object = asEntry(*this).toJSON();
    object.remove(QStringLiteral("schemaVersion"));
    object.insert(QStringLiteral("createdAt"), referenceSeconds(createdAt));
    object.insert(QStringLiteral("kind"), kind);
    if (sourceFilename)
        object.insert(QStringLiteral("sourceFilename"), *sourceFilename);
    if (knowledge) {
        QJsonObject record = object.value(QStringLiteral("knowledge")).toObject();
        const std::optional<QDateTime> dates[] = {knowledge->dueAt, knowledge->reviewedAt,
                                                  knowledge->reviewAt};
        for (int i = 0; i < 3; ++i) {
            if (dates[i])
                record.insert(QLatin1String(knowledgeDateKeys[i]), referenceSeconds(*dates[i]));
        }
        object.insert(QStringLiteral("knowledge"), record);
    }
    // Base64 data can hold slashes as well as text can. JSON reads an escaped slash as a plain
    // one, so decode() has nothing to undo.
    QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // Slashes only occur inside strings; the file form escapes them.
    bytes.replace("/", "\\/");
    return bytes;
}

JournalDraft JournalDraft::decode(const QByteArray &bytes)
{
    VaultJSONReader reader = VaultJSONReader::parse(bytes);
    QJsonObject object = reader.object();
    const QString kindText = reader.string(QStringLiteral("kind"));
    const double created = reader.number(QStringLiteral("createdAt"));
    std::optional<QString> source = reader.optionalString(QStringLiteral("sourceFilename"));

    // Read the nested records with the revision coder, the dates apart.
    std::optional<double> knowledgeDates[3];
    // Stands in for the numeric date, already read into created, where the entry coder works with
    // its own form; the real value is set on the draft below.
    object.insert(QStringLiteral("createdAt"), QStringLiteral("2001-01-01T00:00:00Z"));
    object.insert(QStringLiteral("schemaVersion"), 1);
    if (const auto record = reader.optionalObject(QStringLiteral("knowledge"))) {
        QJsonObject knowledgeObject = record->object();
        for (int i = 0; i < 3; ++i) {
            knowledgeDates[i] = record->optionalNumber(QLatin1String(knowledgeDateKeys[i]));
            knowledgeObject.remove(QLatin1String(knowledgeDateKeys[i]));
        }
        object.insert(QStringLiteral("knowledge"), knowledgeObject);
    }
    // Whatever a file holds under these four keys is dropped before the entry coder sees it.
    object.remove(QStringLiteral("openSource"));
    object.remove(QStringLiteral("supersedes"));
    object.remove(QStringLiteral("updatedAt"));
    object.remove(QStringLiteral("deletedAt"));
    const JournalEntry entry = JournalEntry::fromJSON(VaultJSONReader(object));

    JournalDraft draft;
    // Kept as read, not compared with currentKind: refusing another kind is left to
    // JournalDraftStore::validate.
    draft.kind = kindText;
    draft.id = entry.id;
    draft.sourceFilename = source;
    draft.createdAt = fromReferenceSeconds(created);
    static_cast<JournalEntryContent &>(draft) = entry;
    if (draft.knowledge) {
        std::optional<QDateTime> *targets[] = {
            &draft.knowledge->dueAt, &draft.knowledge->reviewedAt, &draft.knowledge->reviewAt};
        for (int i = 0; i < 3; ++i) {
            if (knowledgeDates[i])
                *targets[i] = fromReferenceSeconds(*knowledgeDates[i]);
        }
    }
    return draft;
}

bool JournalDraft::operator==(const JournalDraft &other) const
{
    // The cast selects the comparison of the content part; without it this operator would call
    // itself endlessly.
    return kind == other.kind && id == other.id && sourceFilename == other.sourceFilename &&
           createdAt == other.createdAt && static_cast<const JournalEntryContent &>(*this) == other;
}

QString JournalDraftReference::id() const
{
    // The edited file's name takes precedence over newDraftID. The lower case matters, as
    // JournalDraftStore::references refuses a "new-" name spelled otherwise.
    if (editing)
        return editing->filename;
    if (newDraftID)
        return QStringLiteral("new-") + newDraftID->toString(QUuid::WithoutBraces).toLower();
    return QStringLiteral("new");
}

} // namespace brivalen
