/*
 * Checks journal entry revisions and converts them to and from vault JSON. encoded validates,
 * builds the tree with toJSON and then measures the bytes; decode measures first, parses, fills an
 * entry with fromJSON and validates it last. JournalEntry::validate applies the rules that span
 * several fields and calls the validate methods of the parts. Most rules go through check, which
 * throws, so a validate that returns has found nothing wrong. make builds a normalised entry but
 * does not validate it.
 */
#include "core/journal/JournalEntry.h"

#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalText.h"

#include <QJsonArray>
#include <QSet>

#include <cmath>

namespace brivalen {

namespace {

// Throws the given case when the condition is false, invalidEntry unless the caller names another.
void check(bool condition,
           JournalEntryError::Case errorCase = JournalEntryError::Case::invalidEntry)
{
    if (!condition)
        throw JournalEntryError(errorCase);
}

bool isPhoto(const QByteArray &photo)
{
    // Tests the JPEG start marker FF D8 and end marker FF D9 without decoding the image. The size
    // comes first: the indexes need it, and four bytes are the least that hold both markers
    // without overlap.
    return photo.size() >= 4 && photo.size() <= JournalEntry::maximumPhotoBytes &&
           quint8(photo[0]) == 0xFF && quint8(photo[1]) == 0xD8 &&
           quint8(photo[photo.size() - 2]) == 0xFF && quint8(photo[photo.size() - 1]) == 0xD9;
}

QString upperUuid(const QUuid &id)
{
    // Identifiers are written in upper case; reading takes either case.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// Whether a text is the identifier's canonical form, in either case.
bool spellsUuid(const QString &text, const QUuid &id)
{
    return text.size() == 36 &&
           text.compare(JournalEntryFile::uuidText(id), Qt::CaseInsensitive) == 0;
}

QUuid readUuid(const VaultJSONReader &reader, const QString &key)
{
    const QString text = reader.string(key);
    const QUuid id = QUuid::fromString(text);
    // QUuid::fromString is more lenient than the vault: it also takes the form in braces, 38
    // characters long, and gives a null UUID for malformed text. Spelling the result back and
    // comparing it refuses both.
    if (!spellsUuid(text, id))
        reader.fail(key, QStringLiteral("Identifiant UUID invalide : %1").arg(text));
    return id;
}

QByteArray readBytes(const VaultJSONReader &reader, const QString &key)
{
    const QString text = reader.string(key);
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Qt's decoder accepts text without its padding, so the length is checked as well: "QUI"
    // decodes but has 3 characters and is refused, while "QUI=" passes.
    if (!result || text.size() % 4 != 0)
        reader.fail(key, QStringLiteral("Données Base64 invalides"));
    return *result;
}

QByteArray readBytes(const VaultJSONArrayReader &array, qsizetype index)
{
    const QString text = array.string(index);
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || text.size() % 4 != 0) {
        // An array item has no key to fail on, so an empty reader placed at the item's path raises
        // the error there.
        VaultJSONReader(QJsonObject(), array.pathOf(index))
            .fail(QString(), QStringLiteral("Données Base64 invalides"));
    }
    return *result;
}

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

bool dateEqual(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    // Once the presence is equal, an empty a below means that both are empty, and reading b is
    // allowed. Instants are compared, not time zones: 12:00 UTC equals 14:00 at +02:00.
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->toMSecsSinceEpoch() == b->toMSecsSinceEpoch() && a->isValid() == b->isValid());
}

// An entry needs at least one thing to show: text beyond white space, handwriting, audio, a photo,
// an attachment or a board card. Media that the caller reports as held apart count as content,
// since the entry itself does not carry them.
void validateContent(const JournalEntry &entry, bool mediaHeldApart)
{
    const bool hasBoardCard =
        entry.knowledge && entry.knowledge->board && !entry.knowledge->board->cards.isEmpty();
    check(!JournalText::trimmed(entry.text).isEmpty() || entry.handwriting || entry.audio ||
          entry.photo || (entry.attachments && !entry.attachments->isEmpty()) || hasBoardCard ||
          mediaHeldApart);
}

void validateChain(const JournalEntry &entry)
{
    // Version 3 is given to first and later revisions alike when they carry knowledge, so only the
    // missing supersedes list tells a first one. Version 2 is always a later revision.
    const bool first = entry.schemaVersion == 1 || (entry.schemaVersion == 3 && !entry.supersedes);
    if (first) {
        // A first revision replaces nothing, so it can be neither an update nor a deletion.
        check(!entry.updatedAt && !entry.supersedes && !entry.deletedAt);
        return;
    }
    check(entry.updatedAt && entry.updatedAt->isValid());
    check(entry.supersedes && !entry.supersedes->isEmpty() &&
          entry.supersedes->size() <= JournalEntry::maximumSupersedes);
    // A set drops repeated names: a list of three with one name twice gives 2 against 3 and fails.
    check(QSet<QString>(entry.supersedes->cbegin(), entry.supersedes->cend()).size() ==
          entry.supersedes->size());
    check(!entry.deletedAt || entry.deletedAt->isValid());
    // Every superseded file name must carry this entry's own identifier, so a revision cannot
    // replace one of another entry.
    for (const QString &name : *entry.supersedes)
        check(JournalEntryFile::make(name).id == entry.id);
}

// A folder is only a name, kept in text: one line of at most 200 UTF-8 bytes, thus 100 letters
// "é". That the name is not blank follows from validateContent, which runs earlier: with
// everything else refused here, text is the only content left.
void validateFolder(const JournalEntry &entry, bool mediaHeldApart)
{
    check(JournalText::utf8Size(entry.text) <= 200 && !JournalText::containsLineBreak(entry.text));
    check(!mediaHeldApart);
    check(!entry.photo && !entry.extraPhotos && !entry.attachments);
    check(!entry.knowledge);
    check(!entry.audio && !entry.handwriting && !entry.place);
}

} // namespace

void JournalPlace::validate() const
{
    check(!JournalText::trimmed(name).isEmpty());
    check(JournalText::utf8Size(name) <= 500);
    // A place may have a name alone, but a latitude without a longitude, or the reverse, is
    // refused.
    if (!latitude && !longitude)
        return;
    check(latitude && longitude && std::isfinite(*latitude) && std::isfinite(*longitude) &&
          std::abs(*latitude) <= 90 && std::abs(*longitude) <= 180);
}

bool JournalPlace::operator==(const JournalPlace &other) const
{
    return JournalText::equivalent(name, other.name) && latitude == other.latitude &&
           longitude == other.longitude;
}

void JournalAudio::validate() const
{
    // NaN fails the first comparison, as every ordered comparison with it is false.
    check(duration > 0 && std::isfinite(duration) && duration <= maximumDuration);
    check(data.size() >= 12 && data.size() <= maximumBytes);
    // Bytes 4 to 7 of an MP4 family file hold the type of its first box. The size check above
    // guarantees that they exist.
    check(data.mid(4, 4) == "ftyp");
}

bool JournalAttachment::containsControlCharacter(const QString &text)
{
    return JournalText::containsControlCharacter(text);
}

void JournalAttachment::validate() const
{
    const qsizetype bytes = JournalText::utf8Size(filename);
    // The name must work as a single path component, hence no separators and neither "." nor "..".
    // The length is in UTF-8 bytes, not characters.
    check(bytes >= 1 && bytes <= 240 && filename != QStringLiteral(".") &&
              filename != QStringLiteral("..") && !filename.contains(QLatin1Char('/')) &&
              !filename.contains(QLatin1Char('\\')) && !containsControlCharacter(filename),
          JournalEntryError::Case::invalidFilename);
    check(data.size() <= maximumBytes, JournalEntryError::Case::tooLarge);
}

bool JournalAttachment::operator==(const JournalAttachment &other) const
{
    return id == other.id && JournalText::equivalent(filename, other.filename) &&
           data == other.data;
}

// Knowledge decides first: with any, the version is 3 whether or not the entry supersedes another.
// Without it, a first revision gets 1 and a later one 2.
int JournalEntry::schemaVersionFor(const std::optional<JournalKnowledge> &knowledge,
                                   bool superseding)
{
    if (knowledge && !knowledge->isEmpty())
        return 3;
    return superseding ? 2 : 1;
}

// Turns present but empty values into absent ones, so that the same content has one form. validate
// depends on it for extraPhotos, where an empty list is an error.
JournalEntryContent JournalEntryContent::withoutEmptyValues() const
{
    JournalEntryContent content = *this;
    if (content.extraPhotos && content.extraPhotos->isEmpty())
        content.extraPhotos.reset();
    if (content.attachments && content.attachments->isEmpty())
        content.attachments.reset();
    if (content.knowledge && content.knowledge->isEmpty())
        content.knowledge.reset();
    return content;
}

JournalEntry JournalEntry::make(Fields fields)
{
    JournalEntry entry;
    // Assigns only the content part of the entry; the fields that identify and chain the revision
    // follow one by one.
    static_cast<JournalEntryContent &>(entry) = fields.withoutEmptyValues();
    entry.id = fields.id;
    entry.createdAt = fields.createdAt;
    entry.updatedAt = fields.updatedAt;
    entry.supersedes = fields.supersedes;
    entry.deletedAt = fields.deletedAt;
    // Computed from the entry's normalised knowledge, not from the argument's: empty knowledge has
    // been dropped by now and does not raise the version to 3.
    entry.schemaVersion = schemaVersionFor(entry.knowledge, entry.supersedes.has_value());
    return entry;
}

QString JournalEntry::directoryPath() const
{
    // An entry without a document has an empty path.
    return document ? JournalEntryFile::directoryPath(*document, id) : QString();
}

void JournalEntry::validate(bool mediaHeldApart, std::optional<double> audioDuration) const
{
    check(schemaVersion >= 1 && schemaVersion <= 3);
    const bool hasKnowledge = knowledge && !knowledge->isEmpty();
    // Works both ways: version 3 without knowledge fails, and so does knowledge under version 1 or
    // 2. Knowledge that is present but empty counts as none.
    check(hasKnowledge == (schemaVersion == 3));
    check(createdAt.isValid());
    check(JournalText::utf8Size(text) <= maximumTextBytes);
    const bool isPage = document && document->kind == JournalDocument::Kind::page;
    const bool isFolder = document && document->kind == JournalDocument::Kind::folder;
    // Pages may be empty, and so may later revisions, such as one that clears the text. A folder
    // must pass in every revision, because its text is its name.
    if ((!supersedes && !isPage) || isFolder)
        validateContent(*this, mediaHeldApart);
    validateChain(*this);
    if (openSource)
        openSource->validate();
    if (document)
        document->validate(id);
    if (organization)
        organization->validate();
    if (isFolder)
        validateFolder(*this, mediaHeldApart);
    validateAttachments(attachments.value_or(QList<JournalAttachment>()));
    // The knowledge is checked against the length of the audio, which the caller passes in because
    // the audio may not be in this entry.
    if (knowledge)
        knowledge->validate(audioDuration);
    if (place)
        place->validate();
    if (audio)
        audio->validate();
    if (handwriting) {
        check(!handwriting->isEmpty() && handwriting->size() <= maximumHandwritingBytes,
              JournalEntryError::Case::tooLarge);
    }
    if (photo)
        check(isPhoto(*photo), JournalEntryError::Case::invalidPhoto);
    for (const QByteArray &extra : extraPhotos.value_or(QList<QByteArray>()))
        check(isPhoto(extra), JournalEntryError::Case::invalidPhoto);
    if (extraPhotos) {
        // Extra photos come only after a main photo, and a list that is present must have
        // something in it.
        check(photo.has_value() && !extraPhotos->isEmpty() &&
              extraPhotos->size() <= maximumExtraPhotos);
    }
}

void JournalEntry::validate() const
{
    // For an entry that carries its own media: nothing is held apart, and the duration comes from
    // the audio inside, if there is any.
    validate(false, audio ? std::optional<double>(audio->duration) : std::nullopt);
}

void JournalEntry::validateAttachments(const QList<JournalAttachment> &attachments)
{
    check(attachments.size() <= JournalAttachment::maximumCount, JournalEntryError::Case::tooLarge);
    QSet<QUuid> ids;
    qint64 total = 0;
    for (const JournalAttachment &attachment : attachments) {
        check(!ids.contains(attachment.id), JournalEntryError::Case::tooLarge);
        ids.insert(attachment.id);
        total += attachment.data.size();
    }
    // The sum is tested apart from the single sizes: two files of 13 MiB each pass alone, but
    // their 26 MiB exceed the 24 allowed together.
    check(total <= JournalAttachment::maximumTotalBytes, JournalEntryError::Case::tooLarge);
    // The names come last, so a list that is both too long and badly named reports tooLarge.
    for (const JournalAttachment &attachment : attachments)
        attachment.validate();
}

QJsonObject JournalEntry::toJSON() const
{
    // These four members are written for every entry. An absent optional value writes no member at
    // all, while an attachment list that is present but empty writes an empty array. The order of
    // the inserts does not matter, since QJsonObject sorts its keys.
    QJsonObject object{{"createdAt", VaultJSONEncoder::date(createdAt)},
                       {"id", upperUuid(id)},
                       {"schemaVersion", schemaVersion},
                       {"text", text}};
    if (attachments) {
        QJsonArray array;
        for (const JournalAttachment &attachment : *attachments) {
            array.append(QJsonObject{{"data", base64(attachment.data)},
                                     {"filename", attachment.filename},
                                     {"id", upperUuid(attachment.id)}});
        }
        object.insert("attachments", array);
    }
    if (audio)
        object.insert("audio",
                      QJsonObject{{"data", base64(audio->data)}, {"duration", audio->duration}});
    if (deletedAt)
        object.insert("deletedAt", VaultJSONEncoder::date(*deletedAt));
    if (document) {
        QJsonArray folders;
        for (const QUuid &folder : document->folders)
            folders.append(upperUuid(folder));
        QJsonObject value{{"folders", folders}, {"kind", JournalDocument::rawText(document->kind)}};
        // The position is left out when unset, so that it is not mistaken for position 0.
        if (document->position)
            value.insert("position", *document->position);
        object.insert("document", value);
    }
    if (extraPhotos) {
        QJsonArray array;
        for (const QByteArray &extra : *extraPhotos)
            array.append(base64(extra));
        object.insert("extraPhotos", array);
    }
    if (handwriting)
        object.insert("handwriting", base64(*handwriting));
    if (knowledge)
        object.insert("knowledge", knowledge->toJSON());
    if (openSource)
        object.insert("openSource", openSource->toJSON());
    if (organization) {
        object.insert(
            "organization",
            QJsonObject{{"collections", QJsonArray::fromStringList(organization->collections)},
                        {"tags", QJsonArray::fromStringList(organization->tags)}});
    }
    if (photo)
        object.insert("photo", base64(*photo));
    if (place) {
        QJsonObject value{{"name", place->name}};
        if (place->latitude)
            value.insert("latitude", *place->latitude);
        if (place->longitude)
            value.insert("longitude", *place->longitude);
        object.insert("place", value);
    }
    if (supersedes)
        object.insert("supersedes", QJsonArray::fromStringList(*supersedes));
    if (updatedAt)
        object.insert("updatedAt", VaultJSONEncoder::date(*updatedAt));
    return object;
}

// Checks the shape of the JSON only: types, identifiers, Base64 and the document kind. Limits and
// rules between fields are left to validate, which decode calls afterwards.
JournalEntry JournalEntry::fromJSON(const VaultJSONReader &reader)
{
    JournalEntry entry;
    const qint64 version = reader.integer("schemaVersion");
    // Keeps the narrowing to int from producing a valid version: 4294967297 would become 1.
    // Anything far out of range becomes -1 instead, which validate refuses.
    entry.schemaVersion = version < -1000 || version > 1000 ? -1 : int(version);
    entry.id = readUuid(reader, "id");
    entry.createdAt = reader.date("createdAt");
    entry.text = reader.string("text");
    if (reader.isPresent("photo"))
        entry.photo = readBytes(reader, "photo");
    if (const auto array = reader.optionalArray("extraPhotos")) {
        QList<QByteArray> photos;
        for (qsizetype index = 0; index < array->size(); ++index)
            photos.append(readBytes(*array, index));
        entry.extraPhotos = photos;
    }
    if (const auto array = reader.optionalArray("attachments")) {
        QList<JournalAttachment> attachments;
        for (qsizetype index = 0; index < array->size(); ++index) {
            const VaultJSONReader item = array->object(index);
            attachments.append(
                {readUuid(item, "id"), item.string("filename"), readBytes(item, "data")});
        }
        entry.attachments = attachments;
    }
    if (const auto knowledge = reader.optionalObject("knowledge"))
        entry.knowledge = JournalKnowledge::fromJSON(*knowledge);
    if (const auto place = reader.optionalObject("place")) {
        entry.place = JournalPlace{place->string("name"), place->optionalNumber("latitude"),
                                   place->optionalNumber("longitude")};
    }
    if (reader.isPresent("handwriting"))
        entry.handwriting = readBytes(reader, "handwriting");
    if (const auto document = reader.optionalObject("document")) {
        JournalDocument value;
        const QString kind = document->string("kind");
        const auto parsedKind = JournalDocument::kindFromRawText(kind);
        // An unknown kind is an error at its own key, not a silent fall back to a journal entry.
        if (!parsedKind)
            document->fail("kind", QStringLiteral("Type de document inconnu : %1").arg(kind));
        value.kind = *parsedKind;
        const auto folders = document->array("folders");
        for (qsizetype index = 0; index < folders.size(); ++index) {
            const QString text = folders.string(index);
            const QUuid folder = QUuid::fromString(text);
            if (!spellsUuid(text, folder)) {
                VaultJSONReader(QJsonObject(), folders.pathOf(index))
                    .fail(QString(), QStringLiteral("Identifiant UUID invalide : %1").arg(text));
            }
            value.folders.append(folder);
        }
        value.position = document->optionalInteger("position");
        entry.document = value;
    }
    if (const auto organization = reader.optionalObject("organization")) {
        // The values are set by position, tags before collections; swapping them would still
        // compile, as both are lists of strings.
        entry.organization = JournalOrganization{organization->array("tags").strings(),
                                                 organization->array("collections").strings()};
    }
    if (const auto audio = reader.optionalObject("audio"))
        entry.audio = JournalAudio{readBytes(*audio, "data"), audio->number("duration")};
    entry.updatedAt = reader.optionalDate("updatedAt");
    if (const auto array = reader.optionalArray("supersedes"))
        entry.supersedes = array->strings();
    entry.deletedAt = reader.optionalDate("deletedAt");
    if (const auto source = reader.optionalObject("openSource"))
        entry.openSource = OpenJournalSource::fromJSON(*source);
    return entry;
}

QByteArray JournalEntry::encoded() const
{
    // Validation comes before encoding, so an entry that breaks a rule never becomes bytes.
    validate();
    const QByteArray bytes = makeVaultJSONEncoder().encode(toJSON());
    // Parts within their own limits can still add up to too large a file, the more so as Base64
    // turns 3 bytes into 4 characters.
    if (bytes.size() > maximumFileBytes)
        throw JournalEntryError::tooLarge();
    return bytes;
}

JournalEntry JournalEntry::decode(const QByteArray &bytes)
{
    // Measured before parsing, so an oversized file costs no parse.
    if (bytes.size() > maximumFileBytes)
        throw JournalEntryError::tooLarge();
    JournalEntry entry = fromJSON(VaultJSONReader::parse(bytes));
    entry.validate();
    return entry;
}

// Texts and superseded names are compared with JournalText::equivalent and dates by instant, so
// equal entries need not be equal byte for byte. Presence is part of the comparison: an absent
// attachment list differs from an empty one.
bool JournalEntry::operator==(const JournalEntry &other) const
{
    return schemaVersion == other.schemaVersion && id == other.id &&
           dateEqual(createdAt, other.createdAt) && JournalText::equivalent(text, other.text) &&
           photo == other.photo && extraPhotos == other.extraPhotos &&
           attachments == other.attachments && knowledge == other.knowledge &&
           place == other.place && handwriting == other.handwriting && document == other.document &&
           organization == other.organization && audio == other.audio &&
           dateEqual(updatedAt, other.updatedAt) &&
           (supersedes.has_value() == other.supersedes.has_value() &&
            (!supersedes || JournalText::equivalent(*supersedes, *other.supersedes))) &&
           dateEqual(deletedAt, other.deletedAt) && openSource == other.openSource;
}

} // namespace brivalen
