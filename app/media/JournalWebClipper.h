#pragma once

#include "core/knowledge/JournalWebPage.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWebEngineView;

namespace brivalen {

class AppLockController;
class JournalClipBrowser;

// The "Capture Web" sheet: one page opened without its own scripts, read by our page reader into
// a clip (the article or the selected text, and a picture of the visible area if asked), shown
// for confirmation and handed to onUse. It writes nothing itself.
class JournalWebClipper : public QDialog {
    Q_OBJECT
public:
    static constexpr int maximumSnapshotWidth = 1280;
    using Use = std::function<void(const JournalWebClip &)>;

    JournalWebClipper(QUrl url, bool allowsImage, AppLockController *appLock, Use onUse,
                      int timeoutMs = 30000, QWidget *parent = nullptr);
    ~JournalWebClipper() override;

    JournalClipBrowser &browser() const { return *m_browser; }
    QWebEngineView *webView() const { return m_view; }
    bool capturing() const { return m_capturing; }
    bool extractionFailed() const { return m_extractionFailed; }
    const std::optional<JournalWebClip> &preview() const { return m_preview; }

    // The reader's script with the choice written into it.
    static QString readerSource(bool selectionOnly);
    // The reader's result as a page; none unless it is a dictionary of texts describing a page.
    static std::optional<JournalWebPage> pageFromResult(const QVariant &result);
    // A picture of what the view shows: at most 1,280 pixels wide, JPEG at quality 80.
    static std::optional<JournalAttachment> snapshot(QWidget *view);

    void startCapture();
    void use();
    void backToPage();

Q_SIGNALS:
    void stateChanged();
    void captureFinished();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void captured(const QVariant &result, quint64 generation, const QUrl &address,
                  bool selectionOnly, bool includeImage);
    void captureFailed();
    void updateState();

    QUrl m_url;
    bool m_allowsImage;
    AppLockController *m_appLock;
    Use m_onUse;
    JournalClipBrowser *m_browser;
    QWebEngineView *m_view;
    bool m_capturing = false;
    bool m_extractionFailed = false;
    quint64 m_generation = 0;
    std::optional<JournalWebClip> m_preview;

    QProgressBar *m_progress;
    QWidget *m_failure;
    QWidget *m_controls;
    QCheckBox *m_selectionOnly;
    QCheckBox *m_includeImage = nullptr;
    QPushButton *m_capture;
    QLabel *m_extractionLabel;
    QWidget *m_previewBox;
    QLabel *m_title;
    QLabel *m_address;
    QPlainTextEdit *m_text;
};

} // namespace brivalen
