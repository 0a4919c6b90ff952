#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

namespace brivalen {

// The desktop's preferred colour scheme and contrast.
class ColorSchemeSource : public QObject {
    Q_OBJECT
public:
    enum class Scheme { noPreference, dark, light };

    using QObject::QObject;
    virtual Scheme scheme() const = 0;
    virtual bool prefersHighContrast() const = 0;

Q_SIGNALS:
    void changed();
};

// Reads org.freedesktop.appearance "color-scheme" and "contrast" from the desktop portal and
// follows their changes (Qt 6.4 offers neither).
class PortalColorSchemeSource final : public ColorSchemeSource {
    Q_OBJECT
public:
    explicit PortalColorSchemeSource(QDBusConnection bus = QDBusConnection::sessionBus(),
                                     QObject *parent = nullptr);

    Scheme scheme() const override { return m_scheme; }
    bool prefersHighContrast() const override { return m_highContrast; }

private Q_SLOTS:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void apply(const QString &key, const QVariant &value);

    QDBusConnection m_bus;
    Scheme m_scheme = Scheme::noPreference;
    bool m_highContrast = false;
};

} // namespace brivalen
