#pragma once

#include "core/foundation/Keychain.h"

#include <QCoreApplication>
#include <QMap>
#include <QPair>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <optional>

namespace brivalen::test {

// A keyring in memory for the stores' tests: items by service and account, and a status that
// the next calls fail with while it is set. Callable from any thread. hold() keeps every later
// call off the main thread waiting at its start, as a keyring waiting for its unlock prompt would,
// until release(); a fixture that holds releases in its teardown, so that no call stays waiting
// after its test.
class FakeKeychain final : public Keychain {
public:
    using Key = QPair<QString, QString>; // service, account

    std::optional<QByteArray> read(const QString &service, const QString &account) override
    {
        std::unique_lock lock = enter();
        const auto found = m_items.constFind({service, account});
        if (found == m_items.cend())
            return std::nullopt;
        return *found;
    }
    void add(const QString &service, const QString &account, const QByteArray &secret) override
    {
        std::unique_lock lock = enter();
        m_items.insert({service, account}, secret);
    }
    void deleteItem(const QString &service, const QString &account) override
    {
        std::unique_lock lock = enter();
        m_items.remove({service, account});
    }
    void deleteItems(const QString &service) override
    {
        std::unique_lock lock = enter();
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (it.key().first == service)
                it = m_items.erase(it);
            else
                ++it;
        }
    }

    QMap<Key, QByteArray> items() const
    {
        std::lock_guard lock(m_mutex);
        return m_items;
    }
    void setItem(const QString &service, const QString &account, const QByteArray &secret)
    {
        std::lock_guard lock(m_mutex);
        m_items.insert({service, account}, secret);
    }
    void removeItem(const QString &service, const QString &account)
    {
        std::lock_guard lock(m_mutex);
        m_items.remove({service, account});
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_items.clear();
    }
    void setFailure(std::optional<qint32> status)
    {
        std::lock_guard lock(m_mutex);
        m_failure = status;
    }
    // The calls made so far, those waiting at the gate included.
    int calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    int count(const QString &service) const
    {
        std::lock_guard lock(m_mutex);
        int result = 0;
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
            result += it.key().first == service ? 1 : 0;
        return result;
    }

    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_holding = false;
        }
        m_released.notify_all();
    }
    // The calls waiting for release() now.
    int heldCalls() const
    {
        std::lock_guard lock(m_mutex);
        return m_held;
    }

    // The calls made on the main thread while held: the main thread must never wait for the
    // keyring, so these are faults, and they do not wait.
    int heldOnMainThread() const
    {
        std::lock_guard lock(m_mutex);
        return m_heldOnMainThread;
    }

private:
    static bool isMainThread()
    {
        return QCoreApplication::instance() &&
               QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    std::unique_lock<std::mutex> enter()
    {
        std::unique_lock lock(m_mutex);
        ++m_calls;
        if (m_holding && isMainThread()) {
            // Waiting here would hang the test: the call is counted instead.
            ++m_heldOnMainThread;
        } else if (m_holding) {
            ++m_held;
            m_released.wait(lock, [this] { return !m_holding; });
            --m_held;
        }
        if (m_failure)
            throw KeychainError(*m_failure);
        return lock;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    QMap<Key, QByteArray> m_items;
    std::optional<qint32> m_failure;
    int m_calls = 0;
    bool m_holding = false;
    int m_held = 0;
    int m_heldOnMainThread = 0;
};

} // namespace brivalen::test
