#include "app/services/SettingsRoute.h"

namespace brivalen {

void SettingsRoute::setPage(std::optional<SettingsPage> page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

void SettingsRoute::setMemos(const QList<Memo> &memos)
{
    if (memos == m_memos)
        return;
    m_memos = memos;
    Q_EMIT memosChanged();
}

void SettingsRoute::setShowsOnboarding(bool shows)
{
    if (shows == m_showsOnboarding)
        return;
    m_showsOnboarding = shows;
    Q_EMIT showsOnboardingChanged();
}

} // namespace brivalen
