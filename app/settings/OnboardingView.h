#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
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

    // The Nextcloud action of the second page; without a sheet the page offers none.
    struct Pairing {
        // Whether an account is paired.
        std::function<bool()> isPaired;
        // The pairing sheet for a new account, not yet shown.
        std::function<QDialog *(QWidget *parent)> sheet;
    };

    OnboardingView(std::function<void()> onFinish,
                   std::shared_ptr<AudioSessionController> audioSession, QWidget *parent = nullptr);

    int page() const { return m_page; }
    void setPage(int page);
    bool isMicrophoneGranted() const { return m_microphoneGranted; }
    void setPairing(Pairing pairing);
    // "Connecter un Nextcloud": the pairing sheet, shown once at a time.
    void showPairing();
    QDialog *pairingSheet() const { return m_pairingSheet; }

    QSize sizeHint() const override { return {560, 600}; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    QWidget *buildPage();
    QWidget *microphoneAction();
    QWidget *nextcloudAction();
    void requestMicrophone();

    std::function<void()> m_onFinish;
    std::shared_ptr<AudioSessionController> m_audioSession;
    int m_page = 0;
    bool m_microphoneGranted = false;
    bool m_microphoneAsked = false;
    Pairing m_pairing;
    QPointer<QDialog> m_pairingSheet;
    QScrollArea *m_scroll;
    QPushButton *m_skip;
    QLabel *m_counter;
    QPushButton *m_back;
    QPushButton *m_next;
};

} // namespace brivalen
