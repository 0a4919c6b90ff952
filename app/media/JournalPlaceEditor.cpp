#include "app/media/JournalPlaceEditor.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// The first count user-perceived characters of text.
QString firstPlaceCharacters(const QString &text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype taken = 0;
    qsizetype end = 0;
    while (taken < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
        ++taken;
    }
    return text.left(end);
}

} // namespace

JournalPlaceEditor::JournalPlaceEditor(std::optional<JournalPlace> place, Write write,
                                       JournalPlaceCapture::SourceFactory source, int timeoutMs,
                                       QWidget *parent)
    : QDialog(parent)
    , m_place(std::move(place))
    , m_write(std::move(write))
    , m_capture(new JournalPlaceCapture(std::move(source), timeoutMs, this))
{
    setObjectName(QStringLiteral("journal.place.editor"));
    setWindowTitle(tr("Lieu du souvenir"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(420);
    if (m_place) {
        m_latitude = m_place->latitude;
        m_longitude = m_place->longitude;
    }

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_name = new QLineEdit(m_place ? m_place->name : QString());
    m_name->setObjectName(QStringLiteral("journal.place.name"));
    m_name->setAccessibleName(tr("Nom du lieu"));
    form->addRow(tr("Nom du lieu"), m_name);
    layout->addLayout(form);
    connect(m_name, &QLineEdit::textChanged, this, &JournalPlaceEditor::nameEdited);

    m_locate = new QPushButton(symbolIcon(QStringLiteral("location"), QPalette::ButtonText),
                               tr("Utiliser ma position actuelle"));
    m_locate->setObjectName(QStringLiteral("journal.place.locate"));
    m_locate->setAutoDefault(false);
    connect(m_locate, &QPushButton::clicked, m_capture, &JournalPlaceCapture::request);
    layout->addWidget(m_locate, 0, Qt::AlignLeft);

    m_searching = new QWidget;
    m_searching->setObjectName(QStringLiteral("journal.place.searching"));
    auto *searching = new QHBoxLayout(m_searching);
    searching->setContentsMargins(0, 0, 0, 0);
    auto *spinner = new QProgressBar;
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(80);
    searching->addWidget(spinner);
    searching->addWidget(new QLabel(tr("Recherche de la position…")));
    searching->addStretch();
    layout->addWidget(m_searching);

    m_failed = new QLabel(
        tr("Position indisponible. Vous pouvez saisir un lieu sans partager votre position."));
    m_failed->setObjectName(QStringLiteral("journal.place.unavailable"));
    m_failed->setWordWrap(true);
    setJournalColor(m_failed, QPalette::WindowText, JournalColor::warning);
    layout->addWidget(m_failed);

    auto *coordinates = new QHBoxLayout;
    m_coordinates = new QLabel;
    m_coordinates->setObjectName(QStringLiteral("journal.place.coordinates"));
    QFont caption = m_coordinates->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_coordinates->setFont(caption);
    coordinates->addWidget(m_coordinates);
    m_removePosition = new QPushButton(tr("Retirer la position"));
    m_removePosition->setObjectName(QStringLiteral("journal.place.removePosition"));
    m_removePosition->setAutoDefault(false);
    connect(m_removePosition, &QPushButton::clicked, this, [this] {
        m_latitude.reset();
        m_longitude.reset();
        updateState();
    });
    coordinates->addWidget(m_removePosition);
    coordinates->addStretch();
    layout->addLayout(coordinates);

    if (m_place) {
        auto *remove = new QPushButton(tr("Retirer le lieu"));
        remove->setObjectName(QStringLiteral("journal.place.remove"));
        remove->setAutoDefault(false);
        setJournalColor(remove, QPalette::ButtonText, JournalColor::danger);
        connect(remove, &QPushButton::clicked, this, &JournalPlaceEditor::removePlace);
        layout->addWidget(remove, 0, Qt::AlignLeft);
    }
    layout->addStretch();

    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("journal.place.cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = buttons->addButton(tr("Ajouter"), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("journal.place.save"));
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &JournalPlaceEditor::save);
    layout->addWidget(buttons);

    connect(m_capture, &JournalPlaceCapture::stateChanged, this, &JournalPlaceEditor::updateState);
    connect(m_capture, &JournalPlaceCapture::coordinateChanged, this,
            &JournalPlaceEditor::takePosition);
    updateState();
}

QString JournalPlaceEditor::name() const
{
    return m_name->text();
}

QString JournalPlaceEditor::coordinateText(double latitude, double longitude)
{
    return QString::asprintf("%.4f, %.4f", latitude, longitude);
}

void JournalPlaceEditor::nameEdited()
{
    const QString text = m_name->text();
    if (text.toUtf8().size() > maximumNameBytes) {
        const QSignalBlocker blocker(m_name);
        m_name->setText(firstPlaceCharacters(text, cutNameCharacters));
    }
    updateState();
}

void JournalPlaceEditor::takePosition()
{
    const auto &coordinate = m_capture->coordinate();
    if (!coordinate)
        return;
    m_latitude = coordinate->latitude();
    m_longitude = coordinate->longitude();
    if (m_name->text().trimmed().isEmpty())
        m_name->setText(tr("Position actuelle"));
    updateState();
}

void JournalPlaceEditor::updateState()
{
    m_locate->setEnabled(!m_capture->busy());
    m_searching->setVisible(m_capture->busy());
    m_failed->setVisible(m_capture->failed());
    const bool located = m_latitude && m_longitude;
    m_coordinates->setVisible(located);
    m_removePosition->setVisible(located);
    if (located)
        m_coordinates->setText(coordinateText(*m_latitude, *m_longitude));
    const QString text = m_name->text();
    m_save->setEnabled(!text.trimmed().isEmpty() && text.toUtf8().size() <= maximumNameBytes);
}

void JournalPlaceEditor::save()
{
    if (!m_save->isEnabled())
        return;
    m_write(JournalPlace{m_name->text().trimmed(), m_latitude, m_longitude});
    accept();
}

void JournalPlaceEditor::removePlace()
{
    m_write(std::nullopt);
    accept();
}

void JournalPlaceEditor::hideEvent(QHideEvent *event)
{
    m_capture->stop();
    QDialog::hideEvent(event);
}

} // namespace brivalen
