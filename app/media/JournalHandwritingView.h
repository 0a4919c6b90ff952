#pragma once

#include "core/drawing/Drawing.h"

#include <QByteArray>
#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace brivalen {

class MacDrawingOptions;
class MacDrawingView;

// The editor sheet of an entry's handwritten note. Every change within the size limit is written
// at once through write; "Terminé" keeps the result and closes, "Annuler" writes back exactly the
// bytes it opened with. It closes only through these two buttons.
class JournalHandwritingView : public QDialog {
    Q_OBJECT
public:
    static constexpr qsizetype maximumBytes = 2097152;
    using Write = std::function<void(const std::optional<QByteArray> &)>;

    JournalHandwritingView(std::optional<QByteArray> data, Write write, QWidget *parent = nullptr);

    bool loadFailed() const { return m_loadFailed; }
    bool hasError() const { return m_error; }
    MacDrawingView *canvas() const { return m_canvas; }
    MacDrawingOptions &options() const { return *m_options; }
    // The drawing as stored bytes: none without strokes; refused (false) over the limit.
    static bool encode(const Drawing &drawing, std::optional<QByteArray> &result);

    void done(int result) override;
    void finish();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void drawingChanged(const Drawing &drawing);
    void setError(bool error);

    std::optional<QByteArray> m_original;
    Write m_write;
    bool m_loadFailed = false;
    bool m_error = false;
    bool m_closing = false;
    Drawing m_drawing;
    MacDrawingOptions *m_options;
    MacDrawingView *m_canvas = nullptr;
    QLabel *m_errorLabel;
};

} // namespace brivalen
