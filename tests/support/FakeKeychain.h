#pragma once

#include "core/foundation/Keychain.h"

#include <QMap>
#include <QPair>

#include <optional>

namespace brivalen::test {

// A keyring in memory for the stores' tests: items by service and account, and a status that
// the next calls fail with while it is set.
class FakeKeychain final : public Keychain {
public:
    using Key = QPair<QString, QString>; // service, account

    QMap<Key, QByteArray> items;
    std::optional<qint32> failure;
    int calls = 0;

    std::optional<QByteArray> read(const QString &service, const QString &account) override
    {
        enter();
        const auto found = items.constFind({service, account});
        if (found == items.cend())
            return std::nullopt;
        return *found;
    }
    void add(const QString &service, const QString &account, const QByteArray &secret) override
    {
        enter();
        items.insert({service, account}, secret);
    }
    void deleteItem(const QString &service, const QString &account) override
    {
        enter();
        items.remove({service, account});
    }
    void deleteItems(const QString &service) override
    {
        enter();
        for (auto it = items.begin(); it != items.end();) {
            if (it.key().first == service)
                it = items.erase(it);
            else
                ++it;
        }
    }

    int count(const QString &service) const
    {
        int result = 0;
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            result += it.key().first == service ? 1 : 0;
        return result;
    }

private:
    void enter()
    {
        ++calls;
        if (failure)
            throw KeychainError(*failure);
    }
};

} // namespace brivalen::test
