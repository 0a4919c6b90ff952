#pragma once

#include "app/services/Feedback.h"
#include "core/vault/MemoMetadata.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace brivalen {

class AppLockController;
class AudioSessionController;
class DailyReminderSchedule;
class LocationCapture;
class NotificationPresenter;

// The objects the settings pages read and drive.
struct SettingsServices {
    AppLockController *appLock = nullptr;
    LocationCapture *location = nullptr;
    std::shared_ptr<AudioSessionController> audioSession;
    DailyReminderSchedule *reminders = nullptr;
    const NotificationPresenter *notifications = nullptr;
    // Builds the calendars page, which the calendar screens provide; absent, the page is empty.
    std::function<QWidget *(QWidget *parent)> calendarsPage;
    // Opens the sheet that erases everything over the given window; the about page offers
    // "Tout supprimer…" only when it is given.
    std::function<void(QWidget *window)> eraseEverything;
    // The pages that later parts of the application build: the sync page over the library's
    // memos, and the vault state screen. Absent, the sync page stays empty and the privacy page
    // offers no link to the vault state.
    std::function<QWidget *(const QList<Memo> &memos, QWidget *parent)> makeSyncPage;
    std::function<QWidget *(QWidget *parent)> makeVaultOverview;
};

// What the pages of the settings window ask of the view that holds them.
class SettingsPageHost : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual bool isReminderRefused() const = 0;
    virtual bool isMicrophoneGranted() const = 0;
    // The help page's buttons: presents the feedback form for a kind.
    virtual void showFeedback(Feedback::Kind kind) = 0;
    // The writing page's reminder switch.
    virtual void setReminderEnabled(bool on) = 0;
    virtual void setReminderMinutes(int minutes) = 0;
    virtual void showOnboarding() = 0;
    // The privacy page's "État du coffre": the vault state screen in place of the page.
    virtual void showVaultOverview() {}

Q_SIGNALS:
    void reminderRefusedChanged();
};

} // namespace brivalen
