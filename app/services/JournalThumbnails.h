#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// The JPEG thumbnail of a journal photo: drawn upright, at most 720 pixels on its longer side,
// quality 0.7. None when the bytes do not decode as an image or nothing can be encoded. Any
// thread.
std::optional<QByteArray> journalThumbnailData(const QByteArray &image);

// The thumbnails of the journal's rows by revision file name, shared by every row for the whole
// run: first in, first out at 180 names. A name cached without a thumbnail is an answer too (the
// revision has no usable photo). Main thread only.
class JournalThumbnailCache {
public:
    static constexpr qsizetype capacity = 180;

    // The answer for one name: absent when the name is not cached; otherwise the cached value,
    // itself absent when the revision has no thumbnail.
    using Answer = std::optional<std::optional<QByteArray>>;

    Answer get(const QString &name) const;
    // Stores the value under the name; replacing a value keeps the name's age.
    void set(const std::optional<QByteArray> &thumbnail, const QString &name);
    void clear();

    qsizetype count() const { return m_order.size(); }
    const QStringList &order() const { return m_order; }

private:
    QHash<QString, std::optional<QByteArray>> m_slots;
    QStringList m_order;
};

} // namespace brivalen
