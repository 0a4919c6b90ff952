/*
 * Keeps the contents of a capture and runs its two slow operations, saving through the presenter's
 * callback and reading files on a work pool. Both share the m_saving flag, so neither starts while
 * the other runs, and each ends in its own finish method once its watcher reports back. A failed
 * save leaves the fields untouched and sets m_failed, while a successful one requests dismissal.
 * Each change ends in the changed signal, from which the view refreshes itself.
 */
#include "app/workspace/JournalQuickCaptureModel.h"

#include "core/foundation/WorkPool.h"
#include "core/knowledge/JournalResearchLink.h"

#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace brivalen {

JournalQuickCaptureModel::JournalQuickCaptureModel(CreateAction onCreate,
                                                   PasteboardText pasteboardText,
                                                   AttachmentLoader loadAttachments,
                                                   QObject *parent)
    : QObject(parent)
    , m_onCreate(std::move(onCreate))
    , m_pasteboardText(std::move(pasteboardText))
    , m_loadAttachments(std::move(loadAttachments))
{
    connect(&m_watcher, &QFutureWatcher<void>::finished, this,
            &JournalQuickCaptureModel::finishSave);
    connect(&m_importWatcher, &QFutureWatcherBase::finished, this,
            &JournalQuickCaptureModel::finishImport);
}

JournalQuickCaptureModel::~JournalQuickCaptureModel()
{
    // Reading the files ends on its own; its result has nowhere to go. A save runs in the
    // presenter, which keeps it.
    m_importWatcher.disconnect(this);
}

void JournalQuickCaptureModel::setTitle(const QString &title)
{
    m_title = title;
    Q_EMIT changed();
}

void JournalQuickCaptureModel::setBodyText(const QString &text)
{
    m_bodyText = text;
    Q_EMIT changed();
}

void JournalQuickCaptureModel::setSource(const QString &source)
{
    m_source = source;
    Q_EMIT changed();
}

void JournalQuickCaptureModel::setTemplateKind(JournalKnowledgeTemplate kind)
{
    m_template = kind;
    Q_EMIT changed();
}

// At least one field must hold more than white space, or a file must be attached: a title of two
// spaces and nothing else is refused. The source also has to pass the validity check; a blank one
// is passed as no source at all.
bool JournalQuickCaptureModel::canSave() const
{
    if (m_saving)
        return false;
    const QString source = m_source.trimmed();
    const bool somethingToSave = !m_title.trimmed().isEmpty() || !m_bodyText.trimmed().isEmpty() ||
                                 !source.isEmpty() || !m_attachments.isEmpty();
    return somethingToSave && JournalResearchLink::sourceIsValid(
                                  source.isEmpty() ? std::nullopt : std::optional<QString>(source));
}

bool JournalQuickCaptureModel::canClip() const
{
    return JournalWebPage::webURL(m_source).has_value();
}

bool JournalQuickCaptureModel::allowsImage() const
{
    // True while there is room for one more, since a clip brings at most one image.
    return m_attachments.size() < JournalAttachment::maximumCount;
}

void JournalQuickCaptureModel::save()
{
    if (!canSave())
        return;
    const auto capture =
        JournalKnowledgeTemplates::capture(m_template, m_title, m_bodyText, m_source);
    // Set before the callback runs, so a second save or an import started meanwhile is turned
    // away.
    m_saving = true;
    m_failed = false;
    Q_EMIT changed();
    QFuture<void> future;
    try {
        // The callback can fail in two ways: by throwing here, before there is a future to watch,
        // or later through the future, which finishSave handles.
        future = m_onCreate(capture.text, capture.knowledge, m_attachments);
    } catch (const std::exception &) {
        m_failed = true;
        m_saving = false;
        Q_EMIT changed();
        return;
    }
    m_watcher.setFuture(future);
}

void JournalQuickCaptureModel::finishSave()
{
    bool created = true;
    try {
        // The future is already finished, so this does not wait; it is called because it rethrows
        // an exception stored in the future.
        m_watcher.future().waitForFinished();
    } catch (...) {
        created = false;
    }
    if (created) {
        Q_EMIT dismissRequested();
    } else {
        m_failed = true;
    }
    m_saving = false;
    Q_EMIT changed();
}

// A clipboard text that is a web address becomes the source and replaces the old one; other text
// goes into the body, after what is already there.
void JournalQuickCaptureModel::pasteSource()
{
    const std::optional<QString> text = m_pasteboardText ? m_pasteboardText() : std::nullopt;
    if (!text)
        return;
    // The scheme as typed, letter case included.
    const QString scheme = text->section(QLatin1Char(':'), 0, 0);
    const QUrl url(*text, QUrl::StrictMode);
    // QUrl lowercases the scheme, so the typed one is compared: an address starting with HTTPS in
    // capitals goes to the body. So does a text like "Voir: page 3", whose part before the colon
    // is "Voir".
    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty()) {
        m_source = *text;
    } else if (m_bodyText.isEmpty()) {
        m_bodyText = *text;
    } else {
        // A blank line makes the pasted text a paragraph of its own.
        m_bodyText += QStringLiteral("\n\n") + *text;
    }
    Q_EMIT changed();
}

// Merges a web clip into the capture: a title already typed is kept, the clip's text goes below
// the body, and the source is always replaced by the page's address.
void JournalQuickCaptureModel::useClip(const JournalWebClip &clip)
{
    if (m_title.trimmed().isEmpty())
        m_title = escapeMarkdown(clip.page.title);
    QStringList blocks;
    // Empty parts are left out, so an empty body does not put blank lines before the clip.
    for (const QString &block : {m_bodyText, clip.markdown()})
        if (!block.isEmpty())
            blocks.append(block);
    m_bodyText = blocks.join(QStringLiteral("\n\n"));
    m_source = clip.page.url.toString();
    if (clip.image) {
        // The image is tried on a copy. If validation throws, the attachments stay as they were,
        // while the title, text and source taken from the clip remain and the failure is shown.
        QList<JournalAttachment> attachments = m_attachments;
        attachments.append(*clip.image);
        try {
            JournalEntry::validateAttachments(attachments);
            m_attachments = attachments;
        } catch (const std::exception &) {
            m_failed = true;
        }
    }
    Q_EMIT changed();
}

void JournalQuickCaptureModel::importFiles(const std::optional<QStringList> &paths)
{
    if (m_saving)
        return;
    // No paths means that the chooser failed, which is reported like a failed import.
    if (!paths || !m_loadAttachments) {
        m_failed = true;
        Q_EMIT changed();
        return;
    }
    m_saving = true;
    m_failed = false;
    Q_EMIT changed();
    // The task works on copies of the loader, the paths and the attachments, so it does not touch
    // this object from another thread. A std::exception becomes an empty result, which
    // finishImport reads as a failure.
    m_importWatcher.setFuture(
        QtConcurrent::run(&workPool(),
                          [load = m_loadAttachments, paths = *paths,
                           existing = m_attachments]() -> std::optional<QList<JournalAttachment>> {
                              try {
                                  return load(paths, existing);
                              } catch (const std::exception &) {
                                  return std::nullopt;
                              }
                          }));
}

void JournalQuickCaptureModel::finishImport()
{
    // The loaded list replaces the attachments as a whole. The loader was given the existing ones
    // for that reason, and its result has to include those that are to stay.
    if (const std::optional<QList<JournalAttachment>> loaded = m_importWatcher.future().result())
        m_attachments = *loaded;
    else
        m_failed = true;
    m_saving = false;
    Q_EMIT changed();
}

// An unknown id removes nothing, but changed is emitted all the same.
void JournalQuickCaptureModel::removeAttachment(const QUuid &id)
{
    m_attachments.removeIf(
        [&](const JournalAttachment &attachment) { return attachment.id == id; });
    Q_EMIT changed();
}

} // namespace brivalen
