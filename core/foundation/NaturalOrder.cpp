/*
 * Compares names with an ICU collator prepared once per object, and with Qt's case-insensitive
 * comparison when there is no collator or ICU reports an error. That fallback does not read
 * numbers by value: "Page 10" then sorts before "Page 2".
 */
#include "core/foundation/NaturalOrder.h"

#include <unicode/coll.h>

#include <algorithm>

namespace brivalen {

struct NaturalOrder::Collator {
    std::unique_ptr<icu::Collator> rules;
};

NaturalOrder::NaturalOrder(const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> rules(
        icu::Collator::createInstance(icu::Locale(locale.name().toLatin1().constData()), status));
    // Leaves m_collator null, which compare() takes as the sign to use the fallback.
    if (U_FAILURE(status) || !rules)
        return;
    // Secondary strength ignores case but not accents: "a" equals "A", while "e" and "é" differ.
    rules->setStrength(icu::Collator::SECONDARY);
    rules->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    m_collator = std::make_unique<Collator>(Collator{std::move(rules)});
}

// Defined here because unique_ptr can delete a Collator only where its type is complete.
NaturalOrder::~NaturalOrder() = default;

int NaturalOrder::compare(const QString &a, const QString &b) const
{
    if (!m_collator)
        return a.compare(b, Qt::CaseInsensitive);
    UErrorCode status = U_ZERO_ERROR;
    // Compared in place: no copy of either text.
    const UCollationResult result = m_collator->rules->compare(
        reinterpret_cast<const char16_t *>(a.utf16()), int32_t(a.size()),
        reinterpret_cast<const char16_t *>(b.utf16()), int32_t(b.size()), status);
    if (U_FAILURE(status))
        return a.compare(b, Qt::CaseInsensitive);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

void NaturalOrder::sort(QStringList &names) const
{
    std::stable_sort(names.begin(), names.end(),
                     [this](const QString &a, const QString &b) { return compare(a, b) < 0; });
}

} // namespace brivalen
