/*
 * Moves the media of a journal entry between memory and a binary property list, and describes that
 * payload in a JSON snapshot made of header, inventory and digest. Encoding builds a libplist
 * tree. Decoding checks the size, runs BinaryPlistGuard, lets libplist parse, and gathers borrowed
 * nodes in PayloadNodes before any media bytes are copied. A stored file can also be compared with
 * media in memory through StoredPayloadReader, which reads it piecewise without libplist. The
 * writer, parseNodes and storedIn share the same key names and must change together.
 */
#include "core/journal/JournalMedia.h"

#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalText.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace brivalen {

namespace {

// Being noreturn lets value-returning helpers such as realOf end with this call, and lets callers
// use a pointer or optional right after testing it.
[[noreturn]] void refuse()
{
    throw JournalEntryError::invalidEntry();
}

// Freeing the root frees the whole tree, so a child node taken from it must not be freed
// separately or used after the root is gone.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPointer = std::unique_ptr<void, PlistDeleter>;

// Length of padded base64, four characters for each started group of three bytes: 4 bytes give 4 *
// (6 / 3) = 8, and 0 bytes give 0.
qint64 base64Length(qint64 length)
{
    return 4 * ((length + 2) / 3);
}

// A structural pre-check of a binary property list, before libplist sees it: a sane trailer and
// offset table, containers nested at most maximumDepth deep with a bounded number of visits, no
// more extra photos or attachments than an entry may hold, and a bounded decoded size. libplist
// recurses over nested containers, so this keeps hostile input off its stack; it also copies an
// object for every reference to it, so a small file whose arrays name one large data object
// many times would otherwise expand to gigabytes.
class BinaryPlistGuard {
public:
    // The root is at depth 1, the attachments array at 2, an attachment dictionary at 3 and its
    // strings and data at 4. A container met at depth 4 is refused, so a payload format with
    // deeper nesting needs a higher value.
    static constexpr int maximumDepth = 4;
    // Counts references followed, not distinct objects, so an object named by two arrays counts
    // twice.
    static constexpr int maximumVisits = 10000;

    explicit BinaryPlistGuard(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    // Runs the checks in dependency order: trailer fields first, then the offset table, then list
    // lengths, then the walk. The later reads rely on the widths and table position established
    // here.
    void check()
    {
        const qint64 size = m_bytes.size();
        if (size < 8 + 32 || !m_bytes.startsWith("bplist00"))
            refuse();
        const qint64 trailer = size - 32;
        // In the 32-byte trailer, byte 6 is the width of an offset table entry and byte 7 the
        // width of an object reference. Three big-endian 8-byte numbers follow: object count, root
        // object and offset table position.
        m_offsetSize = quint8(m_bytes[trailer + 6]);
        m_referenceSize = quint8(m_bytes[trailer + 7]);
        m_objectCount = readUnsigned(trailer + 8, 8);
        const quint64 top = readUnsigned(trailer + 16, 8);
        m_offsetTable = readUnsigned(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8)
            refuse();
        // Bounding the object count by the file size comes first, so that multiplying it by an
        // offset width of at most 8 in the next check does not overflow.
        if (m_objectCount == 0 || m_objectCount > quint64(size) || top >= m_objectCount)
            refuse();
        // The table must lie between the 8-byte file header and the trailer. The position is
        // tested before the subtraction, which would otherwise wrap around to a huge unsigned
        // number.
        if (m_offsetTable < 8 || m_offsetTable > quint64(trailer) ||
            m_objectCount * m_offsetSize > quint64(trailer) - m_offsetTable)
            refuse();
        checkListLengths(top);
        visit(top, 1);
    }

private:
    quint64 readUnsigned(quint64 offset, int width) const
    {
        if (offset + quint64(width) > quint64(m_bytes.size()))
            refuse();
        // Numbers in the format are big-endian: the bytes 01 02 give 1 * 256 + 2 = 258.
        quint64 value = 0;
        for (int index = 0; index < width; ++index)
            value = (value << 8) | quint8(m_bytes[qsizetype(offset) + index]);
        return value;
    }

    quint64 objectOffset(quint64 object) const
    {
        // Object numbers are read from the file itself, so they are checked before they index the
        // offset table.
        if (object >= m_objectCount)
            refuse();
        const quint64 offset = readUnsigned(m_offsetTable + object * m_offsetSize, m_offsetSize);
        // Objects lie after the 8-byte file header and before the offset table; an entry pointing
        // elsewhere would make other bytes be read as an object.
        if (offset < 8 || offset >= m_offsetTable)
            refuse();
        return offset;
    }

    // The type of an object, its count (bytes, characters or references) and where its content
    // starts.
    struct Header {
        int type = 0;
        quint64 count = 0;
        quint64 start = 0;
    };

    Header header(quint64 object) const
    {
        const quint64 offset = objectOffset(object);
        const quint8 marker = quint8(readUnsigned(offset, 1));
        // The high half of the marker is the type and the low half the count. Marker 5F followed
        // by 10 14 is a string whose count is in a one-byte integer: the count becomes 20 and the
        // content starts at offset + 3.
        Header found{marker >> 4, quint64(marker & 0x0F), offset + 1};
        // Data, strings and containers give a longer count in an integer object that follows.
        if (found.count == 0x0F && found.type >= 0x4 && found.type != 0x8) {
            const quint8 countMarker = quint8(readUnsigned(found.start, 1));
            // The low half of the integer marker is a power of two, so 0 to 3 stand for widths of
            // 1, 2, 4 and 8 bytes.
            if ((countMarker >> 4) != 0x1 || (countMarker & 0x0F) > 3)
                refuse();
            const int width = 1 << (countMarker & 0x0F);
            found.count = readUnsigned(found.start + 1, width);
            found.start += 1 + quint64(width);
        }
        return found;
    }

    // The text of a key object when it is a short string, else empty.
    QString keyText(quint64 object) const
    {
        const Header key = header(object);
        // An empty result matches neither list name in checkListLengths, so a long or non-string
        // key is skipped there. The limit also bounds the text built for a key.
        if ((key.type != 0x5 && key.type != 0x6) || key.count > 64)
            return {};
        QString text;
        for (quint64 index = 0; index < key.count; ++index) {
            // Type 5 stores one byte per character and type 6 two bytes, which is why the index is
            // doubled for the latter.
            text.append(key.type == 0x5 ? QChar(char16_t(readUnsigned(key.start + index, 1)))
                                        : QChar(char16_t(readUnsigned(key.start + 2 * index, 2))));
        }
        return text;
    }

    // An entry holds at most maximumExtraPhotos extra photos and JournalAttachment::maximumCount
    // attachments: longer lists are refused before anything is expanded.
    void checkListLengths(quint64 top) const
    {
        const Header root = header(top);
        if (root.type != 0xD)
            return; // refused later, as a payload that is not a dictionary
        // The count is compared with the file size before it is multiplied, so that the end of the
        // reference block is computed without overflow.
        if (root.count > quint64(m_bytes.size()) ||
            root.start + root.count * 2 * m_referenceSize > m_offsetTable)
            refuse();
        for (quint64 index = 0; index < root.count; ++index) {
            const QString key =
                keyText(readUnsigned(root.start + index * m_referenceSize, m_referenceSize));
            quint64 limit = 0;
            if (key == QLatin1String("extraPhotos"))
                limit = quint64(JournalEntry::maximumExtraPhotos);
            else if (key == QLatin1String("attachments"))
                limit = quint64(JournalAttachment::maximumCount);
            else
                continue;
            // A dictionary stores its key references first and then its value references in the
            // same order. With 3 entries, the value for key 1 is therefore reference 3 + 1 = 4.
            const Header list = header(
                readUnsigned(root.start + (root.count + index) * m_referenceSize, m_referenceSize));
            // Only the length of an array is judged here; a value of another type is refused by
            // itemsOf once the tree is parsed. Repeated keys are covered because the loop looks at
            // each entry.
            if (list.type == 0xA && list.count > limit)
                refuse();
        }
    }

    // Data and strings are copied out once per reference: their sizes, summed over every
    // reference, must stay within what a payload file may hold.
    void countDecodedBytes(const Header &found)
    {
        // Bounding the count first keeps the doubling and the addition below from wrapping around.
        if (found.count > m_offsetTable)
            refuse();
        // The count of a type 6 string is in two-byte units, so 10 characters take 20 bytes.
        const quint64 bytes = found.type == 0x6 ? found.count * 2 : found.count;
        if (found.start + bytes > m_offsetTable)
            refuse();
        // The total grows on each visit, not once per object: a 1 MB object referenced 50 times
        // adds 50 MB.
        m_decodedBytes += bytes;
        if (m_decodedBytes > quint64(JournalMediaPayload::maximumBytes))
            refuse();
    }

    void visit(quint64 object, int depth)
    {
        // Counting before anything is read bounds the total work, since wide containers can share
        // children and multiply the paths through a small file.
        if (++m_visits > maximumVisits)
            refuse();
        const Header found = header(object);
        const int type = found.type;
        if (type == 0x4 || type == 0x5 || type == 0x6) {
            countDecodedBytes(found);
            return;
        }
        if (type != 0xA && type != 0xC && type != 0xD)
            return; // scalars hold no references
        // This also ends reference cycles: an array that contains itself is refused when the walk
        // reaches it at the maximum depth.
        if (depth >= maximumDepth)
            refuse();
        const quint64 count = found.count;
        const quint64 offset = found.start;
        // Dictionary keys are visited like values, so their bytes count towards the decoded size
        // as well.
        const quint64 references = type == 0xD ? count * 2 : count;
        if (references > quint64(m_bytes.size()) ||
            offset + references * m_referenceSize > m_offsetTable)
            refuse();
        for (quint64 index = 0; index < references; ++index)
            visit(readUnsigned(offset + index * m_referenceSize, m_referenceSize), depth + 1);
    }

    // A reference, not a copy: the byte array must outlive the guard. parseNodes uses the guard as
    // a temporary within one statement.
    const QByteArray &m_bytes;
    int m_offsetSize = 0;
    int m_referenceSize = 0;
    quint64 m_objectCount = 0;
    quint64 m_offsetTable = 0;
    int m_visits = 0;
    quint64 m_decodedBytes = 0;
};

// The node holds its own copy of the bytes. It belongs to the caller until it is put into an array
// or dictionary, which then frees it.
plist_t dataNode(const QByteArray &bytes)
{
    return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
}

// The bytes of a data node, as libplist holds them (no copy).
QByteArrayView viewOf(plist_t node)
{
    // Refuses a missing node as well as one of another kind, so parseNodes also calls this purely
    // as a check and drops the result. The returned view is valid only while the tree is alive.
    if (!node || plist_get_node_type(node) != PLIST_DATA)
        refuse();
    uint64_t length = 0;
    const char *pointer = plist_get_data_ptr(node, &length);
    if (length > uint64_t(JournalMediaPayload::maximumBytes))
        refuse();
    return pointer ? QByteArrayView(pointer, qsizetype(length)) : QByteArrayView();
}

QByteArray dataOf(plist_t node)
{
    return viewOf(node).toByteArray();
}

QString stringOf(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        refuse();
    uint64_t length = 0;
    const char *pointer = plist_get_string_ptr(node, &length);
    return pointer ? QString::fromUtf8(pointer, qsizetype(length)) : QString();
}

// Accepts an integer node as well as a real one, so durations stored as 12 and as 12.0 both read
// as 12.0. StoredPayloadReader::real is stricter and takes reals alone.
double realOf(plist_t node)
{
    if (!node)
        refuse();
    if (plist_get_node_type(node) == PLIST_REAL) {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    if (plist_get_node_type(node) == PLIST_UINT) {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return double(value);
    }
    refuse();
}

// The returned pointers are borrowed from the tree; the list does not own them.
QList<plist_t> itemsOf(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_ARRAY)
        refuse();
    QList<plist_t> items;
    const uint32_t count = plist_array_get_size(node);
    for (uint32_t index = 0; index < count; ++index)
        items.append(plist_array_get_item(node, index));
    return items;
}

void requireDictionary(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_DICT)
        refuse();
}

bool sameOptional(const auto &a, const auto &b)
{
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// Byte equality that does not scan two buffers that are one and the same.
bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    // Qt byte arrays share their buffer until one copy is changed, so for unmodified copies the
    // pointer test replaces a scan of what may be megabytes.
    return a.size() == b.size() && (a.data() == b.data() || a == b);
}

// File names are compared through JournalText::equivalent here, whereas nodesHold and storedIn
// require the exact text.
bool sameAttachment(const JournalAttachment &a, const JournalAttachment &b)
{
    return a.id == b.id && JournalText::equivalent(a.filename, b.filename) &&
           sameBytes(a.data, b.data);
}

template <typename T, typename Equal>
bool sameList(const std::optional<QList<T>> &a, const std::optional<QList<T>> &b, Equal equal)
{
    // An absent list and an empty one are different here, unlike in nodesHold and storedIn.
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    // The form with both end iterators also returns false when the lengths differ, so no size test
    // is needed before it.
    return std::equal(a->cbegin(), a->cend(), b->cbegin(), b->cend(), equal);
}

// The nodes of a decoded payload, checked for their kinds; the media bytes stay in libplist's
// nodes until they are copied out or compared.
struct PayloadNodes {
    struct Attachment {
        QUuid id;
        QString filename;
        plist_t data = nullptr;
    };

    // Owns the tree that the raw pointers in this struct point into, so they must not be used
    // after the struct is destroyed.
    PlistPointer root;
    plist_t photo = nullptr;
    std::optional<QList<plist_t>> extraPhotos;
    std::optional<QList<Attachment>> attachments;
    plist_t handwriting = nullptr;
    plist_t audioData = nullptr;
    // Has a meaning only when audioData is set; otherwise it keeps its 0.
    double audioDuration = 0;
};

PayloadNodes parseNodes(const QByteArray &bytes);

// True when the nodes hold exactly these media (absent and empty lists alike), compared where
// they lie.
bool nodesHold(const PayloadNodes &nodes, const JournalMediaPayload &media)
{
    // Presence has to agree before content is compared: a missing node does not equal an empty
    // byte array.
    const auto sameData = [](plist_t node, const std::optional<QByteArray> &bytes) {
        return (node != nullptr) == bytes.has_value() && (!node || viewOf(node) == *bytes);
    };
    if (!sameData(nodes.photo, media.photo) || !sameData(nodes.handwriting, media.handwriting))
        return false;
    if ((nodes.audioData != nullptr) != media.audio.has_value())
        return false;
    if (media.audio && (nodes.audioDuration != media.audio->duration ||
                        viewOf(nodes.audioData) != media.audio->data))
        return false;
    // Turning an absent list into an empty one on both sides is what makes the two count as the
    // same.
    const QList<plist_t> extras = nodes.extraPhotos.value_or(QList<plist_t>());
    const QList<QByteArray> wantedExtras = media.extraPhotos.value_or(QList<QByteArray>());
    if (extras.size() != wantedExtras.size())
        return false;
    for (qsizetype index = 0; index < extras.size(); ++index) {
        if (viewOf(extras[index]) != wantedExtras[index])
            return false;
    }
    const auto attachments = nodes.attachments.value_or(QList<PayloadNodes::Attachment>());
    const QList<JournalAttachment> wanted = media.attachments.value_or(QList<JournalAttachment>());
    if (attachments.size() != wanted.size())
        return false;
    for (qsizetype index = 0; index < attachments.size(); ++index) {
        // File names must match exactly: the entry read back keeps the stored text.
        if (attachments[index].id != wanted[index].id ||
            attachments[index].filename != wanted[index].filename ||
            viewOf(attachments[index].data) != wanted[index].data)
            return false;
    }
    return true;
}

} // namespace

JournalMediaPayload JournalMediaPayload::of(const JournalEntry &entry)
{
    return {entry.photo, entry.extraPhotos, entry.attachments, entry.handwriting, entry.audio};
}

const JournalMediaPayload &JournalMediaPayload::empty()
{
    // Built on the first call and shared from then on, so callers may keep the reference.
    static const JournalMediaPayload value;
    return value;
}

bool JournalMediaPayload::isEmpty() const
{
    // Tests presence, not length: a payload whose extraPhotos is a present but empty list is not
    // empty by this measure.
    return !photo && !extraPhotos && !attachments && !handwriting && !audio;
}

// Strict about presence, including absent against empty lists. Durations are compared exactly,
// without a tolerance.
bool JournalMediaPayload::equals(const JournalMediaPayload &other) const
{
    const auto sameData = [](const std::optional<QByteArray> &a,
                             const std::optional<QByteArray> &b) {
        return a.has_value() == b.has_value() && (!a || sameBytes(*a, *b));
    };
    return sameData(photo, other.photo) &&
           sameList(extraPhotos, other.extraPhotos,
                    [](const QByteArray &a, const QByteArray &b) { return sameBytes(a, b); }) &&
           sameList(attachments, other.attachments, sameAttachment) &&
           sameData(handwriting, other.handwriting) &&
           audio.has_value() == other.audio.has_value() &&
           (!audio || (audio->duration == other.audio->duration &&
                       sameBytes(audio->data, other.audio->data)));
}

JournalEntry JournalMediaPayload::attach(const JournalEntry &header) const
{
    JournalEntry entry = header;
    // An empty knowledge record is dropped before the schema version is worked out below, since
    // the version depends on whether the entry carries one.
    if (entry.knowledge && entry.knowledge->isEmpty())
        entry.knowledge.reset();
    entry.photo = photo;
    entry.handwriting = handwriting;
    entry.audio = audio;
    // Empty lists become absent, so a payload that stored an empty array and one without the key
    // give the same entry.
    entry.extraPhotos = extraPhotos && !extraPhotos->isEmpty() ? extraPhotos : std::nullopt;
    entry.attachments = attachments && !attachments->isEmpty() ? attachments : std::nullopt;
    // The version in the header is overwritten with one derived from the final knowledge and the
    // presence of supersedes, so this must stay after the knowledge reset.
    entry.schemaVersion =
        JournalEntry::schemaVersionFor(entry.knowledge, entry.supersedes.has_value());
    return entry;
}

// Sums the media as base64 text; file names, ids and the duration are not counted. A 10-byte photo
// and 4 bytes of audio give 16 + 8 = 24. It is not the length of encoded(), whose data nodes hold
// raw bytes.
qint64 JournalMediaPayload::estimatedEncodedSize() const
{
    qint64 total = 0;
    if (photo)
        total += base64Length(photo->size());
    for (const QByteArray &extra : extraPhotos.value_or(QList<QByteArray>()))
        total += base64Length(extra.size());
    for (const JournalAttachment &attachment : attachments.value_or(QList<JournalAttachment>()))
        total += base64Length(attachment.data.size());
    if (handwriting)
        total += base64Length(handwriting->size());
    if (audio)
        total += base64Length(audio->data.size());
    return total;
}

// Nodes are handed to their parent as soon as they are filled, so only the root needs an owner. A
// new key here also needs reading in parseNodes, comparing in nodesHold and storedIn, and an entry
// in the known set of storedIn.
QByteArray JournalMediaPayload::encoded() const
{
    PlistPointer root(plist_new_dict());
    if (photo)
        plist_dict_set_item(root.get(), "photo", dataNode(*photo));
    // A present but empty list is written as an empty array, so decode() without a match for
    // expected media returns it as present and empty.
    if (extraPhotos) {
        plist_t array = plist_new_array();
        for (const QByteArray &extra : *extraPhotos)
            plist_array_append_item(array, dataNode(extra));
        plist_dict_set_item(root.get(), "extraPhotos", array);
    }
    if (attachments) {
        plist_t array = plist_new_array();
        for (const JournalAttachment &attachment : *attachments) {
            plist_t item = plist_new_dict();
            // Ids are written in upper case; both readers lower-case them before parsing. The
            // temporary UTF-8 text lives until the end of the statement, by which time libplist
            // has made its copy.
            plist_dict_set_item(
                item, "id",
                plist_new_string(
                    attachment.id.toString(QUuid::WithoutBraces).toUpper().toUtf8().constData()));
            plist_dict_set_item(item, "filename",
                                plist_new_string(attachment.filename.toUtf8().constData()));
            plist_dict_set_item(item, "data", dataNode(attachment.data));
            plist_array_append_item(array, item);
        }
        plist_dict_set_item(root.get(), "attachments", array);
    }
    if (handwriting)
        plist_dict_set_item(root.get(), "handwriting", dataNode(*handwriting));
    if (audio) {
        plist_t item = plist_new_dict();
        plist_dict_set_item(item, "data", dataNode(audio->data));
        plist_dict_set_item(item, "duration", plist_new_real(audio->duration));
        plist_dict_set_item(root.get(), "audio", item);
    }
    char *buffer = nullptr;
    uint32_t length = 0;
    // libplist allocates the output buffer. It is copied into a QByteArray before being released
    // with libplist's own free function.
    plist_to_bin(root.get(), &buffer, &length);
    // No buffer means that serialising failed, which is reported to the caller as a payload that
    // is too large.
    if (!buffer)
        throw JournalEntryError::tooLarge();
    const QByteArray bytes(buffer, qsizetype(length));
    plist_to_bin_free(buffer);
    return bytes;
}

namespace {

PayloadNodes parseNodes(const QByteArray &bytes)
{
    // The order of these steps matters: the size limit bounds what the guard walks, and the guard
    // must pass before libplist builds its tree.
    if (bytes.size() > JournalMediaPayload::maximumBytes)
        throw JournalEntryError::tooLarge();
    BinaryPlistGuard(bytes).check();
    plist_t parsed = nullptr;
    plist_from_bin(bytes.constData(), uint32_t(bytes.size()), &parsed);
    PayloadNodes nodes;
    // Ownership is taken at once, so a refusal further down frees the tree. If libplist could not
    // parse the bytes, the pointer is still null and requireDictionary refuses it.
    nodes.root.reset(parsed);
    plist_t root = nodes.root.get();
    requireDictionary(root);
    // Keys are looked up by name, so unknown ones are ignored here, while storedIn treats them as
    // a difference.
    if (plist_t node = plist_dict_get_item(root, "photo")) {
        // Called for its checks alone: the node must be data and within the size limit. The bytes
        // stay in the tree.
        viewOf(node);
        nodes.photo = node;
    }
    if (plist_t node = plist_dict_get_item(root, "extraPhotos")) {
        QList<plist_t> photos;
        for (plist_t item : itemsOf(node)) {
            viewOf(item);
            photos.append(item);
        }
        nodes.extraPhotos = photos;
    }
    if (plist_t node = plist_dict_get_item(root, "attachments")) {
        QList<PayloadNodes::Attachment> attachments;
        for (plist_t item : itemsOf(node)) {
            requireDictionary(item);
            // A missing id, filename or data gives a null node, which stringOf and viewOf refuse,
            // so an attachment is taken whole or the payload fails.
            const QString idText = stringOf(plist_dict_get_item(item, "id"));
            const auto id = JournalEntryFile::parseLowerUuid(idText.toLower());
            if (!id)
                refuse();
            const QString filename = stringOf(plist_dict_get_item(item, "filename"));
            plist_t data = plist_dict_get_item(item, "data");
            viewOf(data);
            attachments.append({*id, filename, data});
        }
        nodes.attachments = attachments;
    }
    if (plist_t node = plist_dict_get_item(root, "handwriting")) {
        viewOf(node);
        nodes.handwriting = node;
    }
    if (plist_t node = plist_dict_get_item(root, "audio")) {
        requireDictionary(node);
        // An audio dictionary needs both data and duration; a missing one arrives as null and is
        // refused by viewOf or realOf.
        nodes.audioData = plist_dict_get_item(node, "data");
        viewOf(nodes.audioData);
        nodes.audioDuration = realOf(plist_dict_get_item(node, "duration"));
    }
    return nodes;
}

// Random access to the objects of a binary property list file, for comparing its media with
// bytes in memory. Every read is bounded; every failure, malformed structure or kind of object
// the payload writer does not produce throws Mismatch.
class StoredPayloadReader {
public:
    // Carries no detail because isStoredIn turns it into false: a file that cannot be read counts
    // as one that does not hold the media.
    struct Mismatch {};

    explicit StoredPayloadReader(const QString &path)
        : m_file(path)
    {
        // Qt's own buffering is switched off; dataEquals reads large blocks into a buffer of its
        // own.
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw Mismatch();
        m_size = m_file.size();
        if (m_size < 8 + 32 || m_size > JournalMediaPayload::maximumBytes ||
            read(0, 8) != "bplist00")
            throw Mismatch();
        const QByteArray trailer = read(m_size - 32, 32);
        m_offsetSize = quint8(trailer[6]);
        m_referenceSize = quint8(trailer[7]);
        m_objectCount = number(trailer, 8, 8);
        m_top = number(trailer, 16, 8);
        m_offsetTable = number(trailer, 24, 8);
        // Dividing the room for the table by the entry width avoids a product that could overflow.
        // With the trailer at 100, the table at 80 and 2-byte entries, at most 20 / 2 = 10 objects
        // fit.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8 ||
            m_objectCount == 0 || m_top >= m_objectCount || m_offsetTable < 8 ||
            m_offsetTable > quint64(m_size - 32) ||
            m_objectCount > (quint64(m_size - 32) - m_offsetTable) / m_offsetSize)
            throw Mismatch();
    }

    quint64 top() const { return m_top; }

    // The references of a dictionary object by key text; duplicate keys are refused.
    QHash<QString, quint64> dictionary(quint64 object)
    {
        const auto [count, start] = header(object, 0xD);
        // Keys and values are fetched in one read: count key references followed by count value
        // references. The header call has bounded the count by the file size, so the product does
        // not overflow.
        const QByteArray references = read(start, count * 2 * m_referenceSize);
        QHash<QString, quint64> items;
        for (quint64 index = 0; index < count; ++index) {
            const QString key = string(reference(references, index));
            if (items.contains(key))
                throw Mismatch();
            items.insert(key, reference(references, count + index));
        }
        return items;
    }

    QList<quint64> array(quint64 object)
    {
        const auto [count, start] = header(object, 0xA);
        // Checked before the references are read, so a large count does not cause a large
        // allocation.
        if (count > 10000)
            throw Mismatch();
        const QByteArray references = read(start, count * m_referenceSize);
        QList<quint64> items;
        for (quint64 index = 0; index < count; ++index)
            items.append(reference(references, index));
        return items;
    }

    QString string(quint64 object)
    {
        const quint64 offset = objectOffset(object);
        const int type = quint8(read(offset, 1)[0]) >> 4;
        // Type 5 holds one byte per character and type 6 big-endian UTF-16. Another type makes the
        // second header call throw. Texts over 4096 characters count as a mismatch before their
        // content is read.
        if (type == 0x5) {
            const auto [length, start] = header(object, 0x5);
            if (length > 4096)
                throw Mismatch();
            return QString::fromLatin1(read(start, length));
        }
        const auto [length, start] = header(object, 0x6);
        if (length > 4096)
            throw Mismatch();
        const QByteArray bytes = read(start, length * 2);
        QString text(qsizetype(length), Qt::Uninitialized);
        for (quint64 index = 0; index < length; ++index)
            text[qsizetype(index)] = QChar(char16_t((quint8(bytes[qsizetype(2 * index)]) << 8) |
                                                    quint8(bytes[qsizetype(2 * index + 1)])));
        return text;
    }

    double real(quint64 object)
    {
        const quint64 offset = objectOffset(object);
        const quint8 marker = quint8(read(offset, 1)[0]);
        // Marker 22 is a 4-byte and 23 an 8-byte floating-point number. The bits are gathered from
        // big-endian bytes into an integer and then copied, which gives the right value whatever
        // the byte order of the machine.
        if (marker == 0x22) {
            const quint32 bits = quint32(number(read(offset + 1, 4), 0, 4));
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return double(value);
        }
        if (marker != 0x23)
            throw Mismatch();
        const quint64 bits = number(read(offset + 1, 8), 0, 8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // True when the data object holds exactly the bytes, compared block by block.
    bool dataEquals(quint64 object, QByteArrayView bytes)
    {
        const auto [length, start] = header(object, 0x4);
        // A different length settles the answer before any content is read.
        if (length != quint64(bytes.size()))
            return false;
        constexpr qint64 block = 1024 * 1024;
        // Holds at most one block in memory: 2.5 MiB are read as 1, 1 and 0.5 MiB, stopping at the
        // first block that differs. A short read throws Mismatch.
        for (qint64 done = 0; done < bytes.size(); done += block) {
            const qint64 count = std::min<qint64>(block, bytes.size() - done);
            if (!m_file.seek(qint64(start) + done))
                throw Mismatch();
            m_buffer.resize(count);
            if (m_file.read(m_buffer.data(), count) != count)
                throw Mismatch();
            if (QByteArrayView(m_buffer) != bytes.sliced(done, count))
                return false;
        }
        return true;
    }

private:
    static quint64 number(const QByteArray &bytes, qsizetype at, int width)
    {
        // Does no bounds check of its own; callers pass arrays whose length read() has already
        // confirmed.
        quint64 value = 0;
        for (int index = 0; index < width; ++index)
            value = (value << 8) | quint8(bytes[at + index]);
        return value;
    }

    QByteArray read(quint64 offset, quint64 count)
    {
        // The count is tested first so that the subtraction cannot wrap around. Callers may index
        // the result up to count, because a shorter read throws.
        if (count > quint64(m_size) || offset > quint64(m_size) - count ||
            !m_file.seek(qint64(offset)))
            throw Mismatch();
        QByteArray bytes = m_file.read(qint64(count));
        if (quint64(bytes.size()) != count)
            throw Mismatch();
        return bytes;
    }

    quint64 reference(const QByteArray &references, quint64 index) const
    {
        // References are packed without gaps at the width given in the trailer: with 2-byte
        // references, index 3 starts at byte 6.
        return number(references, qsizetype(index * m_referenceSize), m_referenceSize);
    }

    quint64 objectOffset(quint64 object)
    {
        if (object >= m_objectCount)
            throw Mismatch();
        const quint64 offset =
            number(read(m_offsetTable + object * m_offsetSize, m_offsetSize), 0, m_offsetSize);
        if (offset < 8 || offset >= m_offsetTable)
            throw Mismatch();
        return offset;
    }

    // The count of an object of the given type and where its content starts.
    std::pair<quint64, quint64> header(quint64 object, int type)
    {
        // Follows the same count encoding as BinaryPlistGuard::Header, but demands one given type,
        // so callers need not test it.
        const quint64 offset = objectOffset(object);
        const quint8 marker = quint8(read(offset, 1)[0]);
        if ((marker >> 4) != type)
            throw Mismatch();
        quint64 count = marker & 0x0F;
        quint64 start = offset + 1;
        if (count == 0x0F) {
            const quint8 sizeMarker = quint8(read(start, 1)[0]);
            if ((sizeMarker >> 4) != 0x1 || (sizeMarker & 0x0F) > 3)
                throw Mismatch();
            const int width = 1 << (sizeMarker & 0x0F);
            count = number(read(start + 1, quint64(width)), 0, width);
            start += 1 + quint64(width);
        }
        // Bounding the count by the file size lets callers multiply it by the reference width
        // without overflow; read() then checks the real extent.
        if (count > quint64(m_size) || start > m_offsetTable)
            throw Mismatch();
        return {count, start};
    }

    // Has a single position that each read moves, so readers seek before reading. One reader must
    // not be used from two threads at once.
    QFile m_file;
    qint64 m_size = 0;
    int m_offsetSize = 0;
    int m_referenceSize = 0;
    quint64 m_objectCount = 0;
    quint64 m_top = 0;
    quint64 m_offsetTable = 0;
    // Reused between dataEquals calls so that blocks do not need a fresh allocation each time.
    QByteArray m_buffer;
};

bool storedIn(StoredPayloadReader &reader, const JournalMediaPayload &media)
{
    const QHash<QString, quint64> root = reader.dictionary(reader.top());
    // Must list the root keys that encoded() writes. A key missing here would make files that
    // contain it count as different.
    static const QSet<QString> known{"photo", "extraPhotos", "attachments", "handwriting", "audio"};
    for (const QString &key : root.keys()) {
        if (!known.contains(key))
            return false;
    }
    const auto sameData = [&](const QString &key, const std::optional<QByteArray> &bytes) {
        const auto found = root.constFind(key);
        // Presence is settled first, so the iterator below is dereferenced only when the key was
        // found.
        if ((found != root.cend()) != bytes.has_value())
            return false;
        return !bytes || reader.dataEquals(*found, *bytes);
    };
    if (!sameData("photo", media.photo) || !sameData("handwriting", media.handwriting))
        return false;

    // A missing list is read as an empty one, matching the treatment of absent lists on the media
    // side in the next line.
    const QList<quint64> extras =
        root.contains("extraPhotos") ? reader.array(root["extraPhotos"]) : QList<quint64>();
    const QList<QByteArray> wantedExtras = media.extraPhotos.value_or(QList<QByteArray>());
    if (extras.size() != wantedExtras.size())
        return false;
    for (qsizetype index = 0; index < extras.size(); ++index) {
        if (!reader.dataEquals(extras[index], wantedExtras[index]))
            return false;
    }

    const QList<quint64> attachments =
        root.contains("attachments") ? reader.array(root["attachments"]) : QList<quint64>();
    const QList<JournalAttachment> wanted = media.attachments.value_or(QList<JournalAttachment>());
    if (attachments.size() != wanted.size())
        return false;
    for (qsizetype index = 0; index < attachments.size(); ++index) {
        const QHash<QString, quint64> item = reader.dictionary(attachments[index]);
        // Since dictionary() refuses duplicate keys, a size of 3 together with these three names
        // means there are no others.
        if (item.size() != 3 || !item.contains("id") || !item.contains("filename") ||
            !item.contains("data"))
            return false;
        const auto id = JournalEntryFile::parseLowerUuid(reader.string(item["id"]).toLower());
        // The id and the name are compared before the data, so a cheap difference avoids reading a
        // large attachment from the file.
        if (!id || *id != wanted[index].id ||
            reader.string(item["filename"]) != wanted[index].filename ||
            !reader.dataEquals(item["data"], wanted[index].data))
            return false;
    }

    if (root.contains("audio") != media.audio.has_value())
        return false;
    if (media.audio) {
        const QHash<QString, quint64> audio = reader.dictionary(root["audio"]);
        // The key tests come first in the chain because the lookups after them need both entries
        // to exist.
        if (audio.size() != 2 || !audio.contains("data") || !audio.contains("duration") ||
            reader.real(audio["duration"]) != media.audio->duration ||
            !reader.dataEquals(audio["data"], media.audio->data))
            return false;
    }
    return true;
}

} // namespace

// Compares without loading the whole file. False does not prove that the content differs: an
// unreadable file, or equal media written in another form such as an integer duration, also gives
// false.
bool JournalMediaPayload::isStoredIn(const QString &path) const
{
    try {
        StoredPayloadReader reader(path);
        return storedIn(reader, *this);
    } catch (const StoredPayloadReader::Mismatch &) {
        return false;
    }
}

JournalMediaPayload JournalMediaPayload::decode(const QByteArray &bytes,
                                                const JournalMediaPayload *expected)
{
    const PayloadNodes nodes = parseNodes(bytes);
    // On a match the caller's own payload is returned, so its buffers are shared instead of
    // holding a second copy of the media. The result then keeps the expected form of absent or
    // empty lists. Invalid bytes still throw, because parsing comes first.
    if (expected && nodesHold(nodes, *expected))
        return *expected;
    JournalMediaPayload payload;
    if (nodes.photo)
        payload.photo = dataOf(nodes.photo);
    if (nodes.extraPhotos) {
        QList<QByteArray> photos;
        for (plist_t item : *nodes.extraPhotos)
            photos.append(dataOf(item));
        payload.extraPhotos = photos;
    }
    if (nodes.attachments) {
        QList<JournalAttachment> attachments;
        for (const PayloadNodes::Attachment &item : *nodes.attachments)
            attachments.append({item.id, item.filename, dataOf(item.data)});
        payload.attachments = attachments;
    }
    if (nodes.handwriting)
        payload.handwriting = dataOf(nodes.handwriting);
    // The presence of audio is carried by the data node alone; parseNodes has read the duration
    // whenever that node is set.
    if (nodes.audioData)
        payload.audio = JournalAudio{dataOf(nodes.audioData), nodes.audioDuration};
    return payload;
}

bool JournalMediaReference::isValidDigest(const QString &text)
{
    return JournalText::isLowerHexDigest(text);
}

void JournalMediaReference::validate() const
{
    if (!isValidDigest(digest))
        refuse();
}

JournalMediaInventory JournalMediaInventory::of(const JournalEntry &entry)
{
    JournalMediaInventory inventory;
    // Counts the main photo and the extra ones together: a main photo and 3 extras give 4.
    inventory.photoCount =
        (entry.photo ? 1 : 0) + (entry.extraPhotos ? entry.extraPhotos->size() : 0);
    for (const JournalAttachment &attachment :
         entry.attachments.value_or(QList<JournalAttachment>()))
        inventory.attachmentNames.append(attachment.filename);
    inventory.hasHandwriting = entry.handwriting.has_value();
    if (entry.audio)
        inventory.audioDuration = entry.audio->duration;
    return inventory;
}

QJsonObject JournalMediaInventory::toJSON() const
{
    QJsonObject object{{"attachmentNames", QJsonArray::fromStringList(attachmentNames)},
                       {"hasHandwriting", hasHandwriting},
                       {"photoCount", photoCount}};
    // The key is left out when there is no audio; fromJSON reads it back as an optional number.
    if (audioDuration)
        object.insert("audioDuration", *audioDuration);
    return object;
}

void JournalMediaInventory::validate() const
{
    if (photoCount < 0 || photoCount > 10 || attachmentNames.size() > 10)
        refuse();
    // A duration must be finite, above zero and within the limit. The finite test also keeps out
    // NaN.
    if (audioDuration && !(std::isfinite(*audioDuration) && *audioDuration > 0 &&
                           *audioDuration <= JournalAudio::maximumDuration))
        refuse();
    // An inventory that lists no media is refused, so a valid snapshot describes an entry with at
    // least one medium.
    if (photoCount == 0 && attachmentNames.isEmpty() && !audioDuration && !hasHandwriting)
        refuse();
    // A throwaway attachment with a fresh id and no data puts the stored name through
    // JournalAttachment::validate, so the name rules live in one place.
    for (const QString &name : attachmentNames)
        JournalAttachment{QUuid::createUuid(), name, {}}.validate();
}

void JournalMediaSnapshot::validate() const
{
    if (schemaVersion != currentSchemaVersion)
        refuse();
    // The header must carry no media of its own; even a present but empty list is refused, as
    // isEmpty() tests presence.
    if (!JournalMediaPayload::of(header).isEmpty())
        refuse();
    media.validate();
    inventory.validate();
    // The header has no audio to take a duration from, so the one in the inventory is passed in.
    // It has been validated just before.
    header.validate(true, inventory.audioDuration);
}

QByteArray JournalMediaSnapshot::encoded() const
{
    const QJsonObject object{{"header", header.toJSON()},
                             {"inventory", inventory.toJSON()},
                             {"media", QJsonObject{{"digest", media.digest}}},
                             {"schemaVersion", schemaVersion}};
    // The media bytes are not part of this text; the digest is what refers to them.
    return makeVaultJSONEncoder().encode(object);
}

JournalMediaSnapshot JournalMediaSnapshot::decode(const QByteArray &bytes)
{
    return fromJSON(VaultJSONReader::parse(bytes));
}

JournalMediaSnapshot JournalMediaSnapshot::fromJSON(const VaultJSONReader &reader)
{
    JournalMediaSnapshot snapshot;
    const qint64 version = reader.integer("schemaVersion");
    // A number far outside the range becomes -1 before it is narrowed. A plain cast could turn
    // 4294967297 into 1 and so make it look like a small version; validate() makes the actual
    // comparison.
    snapshot.schemaVersion = version < -1000 || version > 1000 ? -1 : int(version);
    const VaultJSONReader inventory = reader.object("inventory");
    snapshot.inventory.attachmentNames = inventory.array("attachmentNames").strings();
    snapshot.inventory.audioDuration = inventory.optionalNumber("audioDuration");
    snapshot.inventory.hasHandwriting = inventory.boolean("hasHandwriting");
    snapshot.inventory.photoCount = inventory.integer("photoCount");
    snapshot.media.digest = reader.object("media").string("digest");
    snapshot.header = JournalEntry::fromJSON(reader.object("header"));
    return snapshot;
}

} // namespace brivalen
