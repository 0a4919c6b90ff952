#pragma once

#include "app/media/JournalPlaceCapture.h"
#include "core/journal/JournalEntry.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brivalen {

// The place of the memory being written: a name typed by hand and, on request, the computer's
// position at that moment. The place is written only by "Ajouter" or "Retirer le lieu", which
// both close the sheet.
class JournalPlaceEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr qsizetype maximumNameBytes = 500;
    static constexpr qsizetype cutNameCharacters = 100;
    using Write = std::function<void(const std::optional<JournalPlace> &)>;

    JournalPlaceEditor(std::optional<JournalPlace> place, Write write,
                       JournalPlaceCapture::SourceFactory source = {},
                       int timeoutMs = JournalPlaceCapture::defaultTimeoutMs,
                       QWidget *parent = nullptr);

    JournalPlaceCapture &capture() const { return *m_capture; }
    QString name() const;
    std::optional<double> latitude() const { return m_latitude; }
    std::optional<double> longitude() const { return m_longitude; }
    // The coordinates as shown: "%.4f, %.4f" whatever the locale.
    static QString coordinateText(double latitude, double longitude);

    void save();
    void removePlace();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void nameEdited();
    void takePosition();
    void updateState();

    std::optional<JournalPlace> m_place;
    Write m_write;
    JournalPlaceCapture *m_capture;
    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
    QLineEdit *m_name;
    QPushButton *m_locate;
    QWidget *m_searching;
    QLabel *m_failed;
    QLabel *m_coordinates;
    QPushButton *m_removePosition;
    QPushButton *m_save;
};

} // namespace brivalen
