#pragma once

#include "app/services/CoverPresenter.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace brivalen {

// Covers for the app lock: one overlay laid over each top-level window of the application
// (dialogs, previews and windows opened while covered included), following its size, taking its
// focus and swallowing the input meant for the content beneath. Popups, tool tips, windows opened
// from a cover and windows marked with the property "brivalenCoverExempt" (the password dialog)
// are left uncovered.
class WindowCovers : public QObject, public CoverPresenter {
    Q_OBJECT
public:
    using ContentBuilder = std::function<QWidget *(AppLockCover kind, QWidget *window)>;

    explicit WindowCovers(QObject *parent = nullptr);
    void setContentBuilder(ContentBuilder builder) { m_builder = std::move(builder); }

    void coverWindows(AppLockCover kind) override;
    void bringCoversToFront() override;
    void closeCovers() override;

    // The cover over a window, or null.
    QWidget *coverOf(const QWidget *window) const;
    std::optional<AppLockCover> kind() const { return m_kind; }

    static bool isCoverable(const QWidget *window);
    static bool isInsideCover(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cover(QWidget *window);
    bool blocks(QObject *receiver, QEvent *event) const;

    ContentBuilder m_builder;
    std::optional<AppLockCover> m_kind;
    QHash<QWidget *, QPointer<QWidget>> m_covers;
    QHash<QWidget *, QPointer<QWidget>> m_savedFocus;
};

} // namespace brivalen
