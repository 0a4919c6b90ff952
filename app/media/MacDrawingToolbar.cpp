#include "app/media/MacDrawingToolbar.h"

#include "app/kit/SymbolIcon.h"
#include "app/media/MacDrawingOptions.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace brivalen {

namespace {

// The slider moves in tenths of a point.
constexpr int widthSliderSteps = 10;

QIcon inkSwatch(const QColor &color)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(color);
    painter.drawEllipse(QRectF(1, 1, 16, 16));
    return QIcon(pixmap);
}

} // namespace

MacDrawingToolbar::MacDrawingToolbar(MacDrawingOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("journal.handwriting.toolbar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);

    auto *tools = new QWidget;
    tools->setObjectName(QStringLiteral("journal.handwriting.tool"));
    tools->setAccessibleName(tr("Outil"));
    tools->setFixedWidth(160);
    auto *segments = new QHBoxLayout(tools);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_tools = new QButtonGroup(this);
    const std::pair<QString, MacDrawingOptions::Tool> choices[] = {
        {tr("Stylo"), MacDrawingOptions::Tool::pen},
        {tr("Gomme"), MacDrawingOptions::Tool::eraser},
    };
    for (const auto &[title, tool] : choices) {
        auto *button = new QToolButton;
        button->setText(title);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setObjectName(tool == MacDrawingOptions::Tool::pen
                                  ? QStringLiteral("journal.handwriting.pen")
                                  : QStringLiteral("journal.handwriting.eraser"));
        m_tools->addButton(button, int(tool));
        segments->addWidget(button);
    }
    connect(m_tools, &QButtonGroup::idClicked, this,
            [this](int id) { m_options.setTool(MacDrawingOptions::Tool(id)); });
    row->addWidget(tools);

    m_color = new QToolButton;
    m_color->setObjectName(QStringLiteral("journal.handwriting.color"));
    m_color->setAccessibleName(tr("Couleur"));
    m_color->setToolTip(tr("Couleur"));
    connect(m_color, &QToolButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_options.ink(), this, tr("Couleur"),
                                                     QColorDialog::ShowAlphaChannel);
        if (chosen.isValid())
            m_options.setInk(chosen);
    });
    row->addWidget(m_color);

    m_width = new QSlider(Qt::Horizontal);
    m_width->setObjectName(QStringLiteral("journal.handwriting.width"));
    m_width->setAccessibleName(tr("Épaisseur"));
    m_width->setRange(int(MacDrawingOptions::minimumWidth * widthSliderSteps),
                      int(MacDrawingOptions::maximumWidth * widthSliderSteps));
    m_width->setFixedWidth(90);
    connect(m_width, &QSlider::valueChanged, this,
            [this](int value) { m_options.setWidth(double(value) / widthSliderSteps); });
    row->addWidget(m_width);
    row->addStretch(1);

    auto symbolTool = [this](const QString &title, const QString &symbol, const char *name) {
        auto *button = new QToolButton;
        button->setObjectName(QLatin1String(name));
        button->setIcon(symbolIcon(symbol, QPalette::ButtonText));
        button->setAccessibleName(title);
        button->setToolTip(title);
        return button;
    };
    m_undo = symbolTool(tr("Annuler la modification"), QStringLiteral("arrow.uturn.backward"),
                        "journal.handwriting.undo");
    connect(m_undo, &QToolButton::clicked, &m_options, &MacDrawingOptions::undo);
    row->addWidget(m_undo);
    m_redo = symbolTool(tr("Rétablir la modification"), QStringLiteral("arrow.uturn.forward"),
                        "journal.handwriting.redo");
    connect(m_redo, &QToolButton::clicked, &m_options, &MacDrawingOptions::redo);
    row->addWidget(m_redo);
    auto *clear = new QPushButton(tr("Effacer"));
    clear->setObjectName(QStringLiteral("journal.handwriting.clear"));
    connect(clear, &QPushButton::clicked, this, &MacDrawingToolbar::confirmClear);
    row->addWidget(clear);

    connect(&m_options, &MacDrawingOptions::changed, this, &MacDrawingToolbar::updateFromOptions);
    updateFromOptions();
}

void MacDrawingToolbar::updateFromOptions()
{
    m_tools->button(int(m_options.tool()))->setChecked(true);
    m_color->setIcon(inkSwatch(m_options.ink()));
    const int steps = int(std::lround(m_options.width() * widthSliderSteps));
    if (m_width->value() != steps) {
        const QSignalBlocker blocker(m_width);
        m_width->setValue(steps);
    }
    m_undo->setEnabled(m_options.canUndo());
    m_redo->setEnabled(m_options.canRedo());
}

void MacDrawingToolbar::confirmClear()
{
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Effacer le dessin ?"),
                                tr("Effacer le dessin ?"), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("journal.handwriting.clearConfirmation"));
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *erase = box->addButton(tr("Effacer"), QMessageBox::DestructiveRole);
    box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    connect(box, &QMessageBox::buttonClicked, this, [this, erase](QAbstractButton *button) {
        if (button == erase)
            m_options.clear();
    });
    box->open();
}

} // namespace brivalen
