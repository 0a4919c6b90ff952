// seeds: tests/data/transfer/import
// libFuzzer target: the preparation of one imported Markdown note over a small tree of notes,
// images, files, a folder and a link leading out of it. Whatever the note says, nothing outside
// the picked folder is read and every limit of a page holds.
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryError.h"
#include "core/transfer/MarkdownImportSelection.h"
#include "core/transfer/MarkdownImporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <exception>

using namespace brivalen;

namespace {

// A trap, unlike assert, stays in builds that define NDEBUG, and the catch in the target cannot
// swallow it as it would an exception.
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Photos are any bytes that start as a JPEG does.
class PassingConverter final : public JournalPhotoConverter {
public:
    QByteArray jpegPhoto(const QByteArray &imageBytes, int) const override
    {
        if (!imageBytes.startsWith("\xFF\xD8"))
            throw JournalEntryError::invalidPhoto();
        // The first 16 input bytes are kept so that the output shows which file it came from. The
        // 10 bytes of hors.png become 14 that still hold "dehors", which the target looks for.
        return QByteArray("\xFF\xD8", 2) + imageBytes.left(16) + QByteArray("\xFF\xD9", 2);
    }
};

// Creates the parent folders first, and replaces the old content whole, so a short input leaves no
// tail of a longer one. The path must contain a slash.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The members are initialized in the order they are declared: root is built from folder, and note
// from root, so they cannot be reordered.
struct Tree {
    QTemporaryDir folder;
    QString root = folder.path() + QStringLiteral("/Notes");
    QString note = root + QStringLiteral("/note.md");
    MarkdownImportSelection selection;

    Tree()
    {
        write(root + QStringLiteral("/a.md"), "# A");
        write(root + QStringLiteral("/Sub/b.md"), "# B");
        // The accent is a separate combining character in the file name, so a link typed with the
        // single character é differs from it in code points.
        write(root + QStringLiteral("/Cafe\u0301.md"), "# Café");
        write(root + QStringLiteral("/images/p.jpg"), "\xFF\xD8"
                                                      "photo"
                                                      "\xFF\xD9");
        // Does not begin with the two JPEG bytes, so PassingConverter throws for it and the
        // refusal path is reached.
        write(root + QStringLiteral("/images/q.png"), "pas une image");
        write(root + QStringLiteral("/files/doc.pdf"), "%PDF-1.4");
        // The literal is split after the escape because d and e are hexadecimal digits and would
        // otherwise be read as part of \xD8.
        write(folder.path() + QStringLiteral("/hors.png"), "\xFF\xD8"
                                                           "dehors"
                                                           "\xFF\xD9");
        write(folder.path() + QStringLiteral("/secret/passwd"), "secret");
        QDir().mkpath(root + QStringLiteral("/dossier"));
        // The link sits inside the picked folder but leads to its sibling, so a path such as
        // lien/passwd looks internal until it is resolved.
        QFile::link(folder.path() + QStringLiteral("/secret"), root + QStringLiteral("/lien"));
        // The note must exist before the scan for its path to be found there; later runs change
        // only its content.
        write(note, "");
        selection = MarkdownImportSelection::scan({root}, *PosixFileSystem::shared());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built and scanned once for the whole process; each run rewrites only note.md, so the
    // identifiers from the scan serve every input.
    static Tree tree;
    static const MarkdownImporter importer(std::make_shared<PassingConverter>());
    write(tree.note, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    // An exception is an accepted refusal; the conditions below bind only a note that was
    // prepared.
    try {
        const MarkdownImporter::Prepared prepared = importer.prepareNote(
            tree.note, tree.selection.noteIDs.value(tree.note), tree.root, tree.selection.noteIDs);
        require(prepared.unresolved >= 0);
        require(prepared.images.size() <= MarkdownImporter::maximumImages);
        for (const QByteArray &image : prepared.images)
            require(!image.contains("dehors"));
        for (const JournalAttachment &attachment : prepared.attachments)
            require(attachment.data != "secret" && attachment.filename != QStringLiteral("passwd"));
    } catch (const std::exception &) {
    }
    return 0;
}
