#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

namespace brivalen {

// Orders names as people read them, in the rules of a locale (the root rules for the C locale):
// numbers by their value ("Page 2" before "Page 10"), case ignored, accents after letters.
class NaturalOrder {
public:
    explicit NaturalOrder(const QLocale &locale = QLocale());
    ~NaturalOrder();
    NaturalOrder(const NaturalOrder &) = delete;
    NaturalOrder &operator=(const NaturalOrder &) = delete;

    // Negative, zero or positive as a sorts before, with or after b.
    int compare(const QString &a, const QString &b) const;
    bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }
    // Sorts in place, keeping the order of names that compare equal.
    void sort(QStringList &names) const;

private:
    struct Collator;
    std::unique_ptr<Collator> m_collator;
};

} // namespace brivalen
