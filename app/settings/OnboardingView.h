#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace brivalen {

class AudioSessionController;

// The welcome sequence of three pages: where the memories live, a backup at home, and what is
// plain and what is locked. It stores nothing: "Passer" on any page and "Commencer" on the last
// one end it through onFinish.
class OnboardingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int lastPage = 2;

    OnboardingView(std::function<void()> onFinish,
                   std::shared_ptr<AudioSessionController> audioSession, QWidget *parent = nullptr);

    int page() const { return m_page; }
    void setPage(int page);
    bool isMicrophoneGranted() const { return m_microphoneGranted; }

    QSize sizeHint() const override { return {560, 600}; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    QWidget *buildPage();
    QWidget *microphoneAction();
    void requestMicrophone();

    std::function<void()> m_onFinish;
    std::shared_ptr<AudioSessionController> m_audioSession;
    int m_page = 0;
    bool m_microphoneGranted = false;
    bool m_microphoneAsked = false;
    QScrollArea *m_scroll;
    QPushButton *m_skip;
    QLabel *m_counter;
    QPushButton *m_back;
    QPushButton *m_next;
};

} // namespace brivalen
