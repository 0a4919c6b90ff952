#pragma once

#include "app/services/SettingsRoute.h"
#include "app/settings/SettingsPageHost.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QToolButton;
class QVBoxLayout;

namespace brivalen {

class FeedbackView;

// The categories of the settings sidebar, in their order.
enum class MacSettingsCategory { writing, appearance, privacy, sync, calendars, help, about };

QList<MacSettingsCategory> allMacSettingsCategories();
QString rawValue(MacSettingsCategory category);
std::optional<MacSettingsCategory> macSettingsCategoryFromRaw(const QString &raw);
QString title(MacSettingsCategory category);
QString systemImage(MacSettingsCategory category);
// The categories whose page exists in this build, in order.
QList<MacSettingsCategory> availableMacSettingsCategories();

// The sidebar of categories beside the page of the selected one ("settings.mac.layout").
class MacSettingsLayout : public QWidget {
    Q_OBJECT
public:
    explicit MacSettingsLayout(QWidget *parent = nullptr);

    void setSelection(std::optional<MacSettingsCategory> category);
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    void retranslate();

Q_SIGNALS:
    void selectionChanged(MacSettingsCategory category);

private:
    void updateIcons();

    QWidget *m_sidebar;
    QButtonGroup *m_buttons;
    QList<QPair<MacSettingsCategory, QToolButton *>> m_rows;
    QVBoxLayout *m_contentLayout;
    QPointer<QWidget> m_content;
};

// The root of the settings window: every preference of the application, one page per category.
class SettingsView : public SettingsPageHost {
    Q_OBJECT
public:
    static constexpr int minimumFrameWidth = 800;
    static constexpr int minimumFrameHeight = 520;
    static constexpr int idealFrameWidth = 860;
    static constexpr int idealFrameHeight = 620;

    SettingsView(SettingsServices services, QList<Memo> memos, std::optional<SettingsPage> page,
                 std::function<void()> onShowOnboarding, QWidget *parent = nullptr);

    std::optional<MacSettingsCategory> category() const { return m_category; }
    void selectCategory(std::optional<MacSettingsCategory> category);
    QWidget *page() const;
    bool isReminderRefused() const override { return m_reminderRefused; }
    bool isMicrophoneGranted() const override { return m_microphoneGranted; }
    FeedbackView *feedbackView() const;

    void showFeedback(Feedback::Kind kind) override;
    void setReminderEnabled(bool on) override;
    void setReminderMinutes(int minutes) override;
    void showOnboarding() override;
    void showVaultOverview() override;

    QSize sizeHint() const override { return {idealFrameWidth, idealFrameHeight}; }

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rebuildPage();
    void refreshMicrophone();

    SettingsServices m_services;
    QList<Memo> m_memos;
    std::function<void()> m_onShowOnboarding;
    MacSettingsLayout *m_layout;
    std::optional<MacSettingsCategory> m_category;
    bool m_reminderRefused = false;
    bool m_microphoneGranted = false;
    QPointer<FeedbackView> m_feedback;
};

// Puts the settings view into the settings window and makes a fresh one whenever the route's
// requested page changes; asking for the onboarding sets the route's flag.
void hostSettingsView(QWidget *window, SettingsRoute &route, SettingsServices services);

} // namespace brivalen
