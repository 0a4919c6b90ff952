#pragma once

#include <QUrl>
#include <QWidget>

namespace brivalen {

class SettingsForm;

// The content of the help window: a short guide in fixed sections, the version and a link to the
// online guide. "Fermer" closes the window it is in.
class MacJournalHelpView : public QWidget {
    Q_OBJECT
public:
    explicit MacJournalHelpView(QWidget *parent = nullptr);

    // The online guide: HTTPS on the documentation host of the build, path "/brivalen/guide/".
    static QUrl guideURL();
    // The application's version as it was built, empty when it has none.
    static QString versionText();

    QSize sizeHint() const override { return {660, 620}; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    SettingsForm *m_form = nullptr;
};

} // namespace brivalen
