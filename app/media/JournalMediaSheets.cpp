#include "app/media/JournalMediaSheets.h"

#include "app/compose/JournalCameraAccess.h"
#include "app/compose/JournalComposeModel.h"
#include "app/compose/JournalComposeTools.h"
#include "app/media/JournalCameraSession.h"
#include "app/media/JournalCameraView.h"
#include "app/media/JournalClipBrowser.h"
#include "app/media/JournalHandwritingView.h"
#include "app/media/JournalPlaceEditor.h"
#include "app/media/JournalWebClipper.h"

#include <QPointer>

namespace brivalen {

void installMediaSheets(JournalComposeSheets &sheets, JournalComposeMediaServices &media,
                        JournalMediaSheetServices services)
{
    sheets.place = [source = services.placeSource](JournalComposeModel &model, QWidget *parent) {
        QPointer<JournalComposeModel> composer(&model);
        auto *editor = new JournalPlaceEditor(
            model.place(),
            [composer](const std::optional<JournalPlace> &place) {
                if (composer)
                    composer->setPlace(place);
            },
            source, JournalPlaceCapture::defaultTimeoutMs, parent);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->open();
    };
    sheets.handwriting = [](JournalComposeModel &model, QWidget *parent) {
        QPointer<JournalComposeModel> composer(&model);
        auto *editor = new JournalHandwritingView(
            model.handwriting(),
            [composer](const std::optional<QByteArray> &bytes) {
                if (composer)
                    composer->setHandwriting(bytes);
            },
            parent);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->open();
    };
    sheets.webClipper = [appLock = media.appLock](JournalComposeModel &model, QWidget *parent) {
        const auto url = JournalWebPage::webURL(model.knowledge().source.value_or(QString()));
        if (!url)
            return;
        QPointer<JournalComposeModel> composer(&model);
        auto *clipper = new JournalWebClipper(
            *url, model.tools().webClipAllowsImage(), appLock,
            [composer](const JournalWebClip &clip) {
                if (composer)
                    composer->tools().useWebClip(clip);
            },
            JournalClipBrowser::defaultTimeoutMs, parent);
        clipper->setAttribute(Qt::WA_DeleteOnClose);
        clipper->open();
    };
    std::shared_ptr<JournalCameraAccess> access = media.camera;
    if (!access)
        return;
    media.cameraView = [access, makeSession = services.cameraSession](
                           QWidget *parent, std::function<void(const QImage &)> onPhoto) {
        JournalCameraSession *session = makeSession ? makeSession() : new DesktopCameraSession;
        // The sheet is closed by its owner here: after the photo, or on "Annuler".
        auto sheet = std::make_shared<QPointer<JournalCameraView>>();
        auto *view = new JournalCameraView(
            *access, session,
            [sheet, onPhoto](const QImage &image) {
                onPhoto(image);
                if (*sheet)
                    (*sheet)->done(QDialog::Accepted);
            },
            [sheet] {
                if (*sheet)
                    (*sheet)->done(QDialog::Rejected);
            },
            parent);
        *sheet = view;
        return static_cast<QDialog *>(view);
    };
}

} // namespace brivalen
