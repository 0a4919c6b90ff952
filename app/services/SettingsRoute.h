#pragma once

#include "core/vault/MemoMetadata.h"

#include <QList>
#include <QObject>

#include <optional>

namespace brivalen {

enum class SettingsPage { sync, vault, calendars };

// Where the settings window opens, and whether onboarding was asked for from it.
class SettingsRoute : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::optional<SettingsPage> page() const { return m_page; }
    void setPage(std::optional<SettingsPage> page);
    QList<Memo> memos() const { return m_memos; }
    void setMemos(const QList<Memo> &memos);
    bool showsOnboarding() const { return m_showsOnboarding; }
    void setShowsOnboarding(bool shows);

Q_SIGNALS:
    void pageChanged();
    void memosChanged();
    void showsOnboardingChanged();

private:
    std::optional<SettingsPage> m_page;
    QList<Memo> m_memos;
    bool m_showsOnboarding = false;
};

} // namespace brivalen
