#pragma once

#include <QComboBox>
#include <QPointer>

namespace brivalen {

class AppLockController;

// The language a recording is transcribed in: the application's own first, then every other
// supported language, each named in itself. The choice lasts as long as the picker; it is not
// stored. Disabled while the application is locked.
class TranscriptionLanguagePicker : public QComboBox {
    Q_OBJECT
public:
    explicit TranscriptionLanguagePicker(AppLockController *appLock, QWidget *parent = nullptr);

    // The chosen language's code; empty for the application's own.
    QString language() const;
    // The locale to recognise: the chosen language, or the application's.
    QString recognitionLocale() const;

private:
    void updateEnabled();

    QPointer<AppLockController> m_appLock;
};

} // namespace brivalen
