#include "core/vault/MemoID.h"

#include "core/foundation/VaultJSONReader.h"

#include <QCoreApplication>

#include <array>

namespace brivalen {

QString MemoID::timePart(const QDateTime &date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    quint64 count = milliseconds < 0 ? 0 : quint64(milliseconds);
    QString text(10, Qt::Uninitialized);
    for (int i = 9; i >= 0; --i) {
        text[i] = alphabet[qsizetype(count & 0x1f)];
        count >>= 5;
    }
    return text;
}

QString MemoID::generate(const QDateTime &date, QRandomGenerator &random)
{
    QString text = timePart(date);
    text.reserve(length);
    for (int i = 0; i < 16; ++i)
        text.append(alphabet[qsizetype(random.bounded(32))]);
    return text;
}

MemoID::MemoID(const QDateTime &date)
    : m_rawValue(timePart(date))
{
    QRandomGenerator *random = QRandomGenerator::system();
    m_rawValue.reserve(length);
    for (int i = 0; i < 16; ++i)
        m_rawValue.append(alphabet[qsizetype(random->generate64() >> 59)]);
}

std::optional<MemoID> MemoID::validated(QStringView text)
{
    if (text.size() != length)
        return std::nullopt;
    static const auto isAlphabetCharacter = [] {
        std::array<bool, 128> table{};
        for (const QChar c : alphabet)
            table[c.unicode()] = true;
        return table;
    }();
    for (const QChar c : text) {
        if (c.unicode() >= 128 || !isAlphabetCharacter[c.unicode()])
            return std::nullopt;
    }
    return MemoID(text.toString());
}

MemoID MemoID::parse(const VaultJSONReader &reader, const QString &key)
{
    const QString text = reader.string(key);
    if (auto id = validated(text))
        return *id;
    reader.fail(key, QCoreApplication::translate("MemoID", "Identifiant ULID invalide : ") + text);
}

} // namespace brivalen
