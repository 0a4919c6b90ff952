#pragma once

namespace brivalen {

enum class AppLockCover { privacy, lock };

// Puts covers over the application's windows for the app lock.
class CoverPresenter {
public:
    virtual ~CoverPresenter() = default;
    // Covers every window that can show the vault's content, and every such window opened or
    // activated until closeCovers.
    virtual void coverWindows(AppLockCover kind) = 0;
    virtual void bringCoversToFront() = 0;
    virtual void closeCovers() = 0;
};

} // namespace brivalen
