#pragma once

#include "app/services/CoverPresenter.h"
#include "app/shell/BrivalenApp.h"
#include "core/foundation/PosixFileSystem.h"
#include "platform/shell/ColorSchemeSource.h"
#include "platform/shell/DesktopSharing.h"
#include "platform/shell/NotificationPresenter.h"
#include "platform/shell/OwnerAuthenticator.h"
#include "platform/shell/ScenePhase.h"
#include "platform/shell/SuspendAwareClock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

namespace brivalen::test {

class FakeScenePhaseSource final : public ScenePhaseSource {
public:
    ScenePhase phase() const override { return m_phase; }
    void set(ScenePhase phase)
    {
        m_phase = phase;
        Q_EMIT phaseChanged(phase);
    }

private:
    ScenePhase m_phase = ScenePhase::active;
};

class FakeSuspendAwareClock final : public SuspendAwareClock {
public:
    qint64 nowMilliseconds() const override { return now; }
    qint64 now = 1'000'000;
};

// Answers each authentication with the next queued result, or keeps it pending.
class FakeAuthenticator final : public OwnerAuthenticator {
public:
    bool canAuthenticate() const override { return true; }
    void authenticate(const QString &reason,
                      std::function<void(OwnerAuthenticationResult)> reply) override
    {
        reasons.append(reason);
        pending.push_back(std::move(reply));
    }
    void answer(OwnerAuthenticationResult::Outcome outcome, const QString &message = {})
    {
        auto reply = std::move(pending.front());
        pending.pop_front();
        reply({outcome, message});
    }
    QStringList reasons;
    std::deque<std::function<void(OwnerAuthenticationResult)>> pending;
};

class FakeCovers final : public CoverPresenter {
public:
    void coverWindows(AppLockCover kind) override
    {
        calls.append(kind == AppLockCover::lock ? "lock" : "privacy");
    }
    void bringCoversToFront() override { calls.append("front"); }
    void closeCovers() override { calls.append("close"); }
    QStringList calls;
};

class FakeNotifications final : public NotificationPresenter {
public:
    bool isAvailable() const override { return true; }
    void show(const QString &title, const QString &body) override { shown.append({title, body}); }
    QList<QPair<QString, QString>> shown;
};

class FakeColorScheme final : public ColorSchemeSource {
public:
    Scheme scheme() const override { return value; }
    bool prefersHighContrast() const override { return highContrast; }
    Scheme value = Scheme::noPreference;
    bool highContrast = false;
};

class FakeSharing final : public SharingService {
public:
    bool canShowItems() const override { return true; }
    bool canSendMail() const override { return false; }
    QString showItems(const QStringList &paths) override
    {
        shown = paths;
        return {};
    }
    QString sendMail(const QStringList &) override { return QStringLiteral("indisponible"); }
    QStringList shown;
};

// The whole application's platform over real files and fakes for everything else; the scene
// phase and the authenticator stay reachable so that a test can drive them.
struct FakePlatform {
    BrivalenApp::Platform platform;
    FakeScenePhaseSource *phase = nullptr;
    FakeAuthenticator *authenticator = nullptr;
};

inline FakePlatform fakePlatform(const QString &data, const QString &temporary)
{
    FakePlatform fake;
    BrivalenApp::Platform &p = fake.platform;
    p.folders = {data, temporary, temporary + QStringLiteral("/disk")};
    p.fileSystem = std::make_shared<PosixFileSystem>();
    auto phase = std::make_unique<FakeScenePhaseSource>();
    fake.phase = phase.get();
    p.scenePhase = std::move(phase);
    auto authenticator = std::make_unique<FakeAuthenticator>();
    fake.authenticator = authenticator.get();
    p.authenticator = std::move(authenticator);
    p.lockClock = std::make_unique<FakeSuspendAwareClock>();
    p.notifications = std::make_unique<FakeNotifications>();
    p.sharing = std::make_unique<FakeSharing>();
    return fake;
}

} // namespace brivalen::test
