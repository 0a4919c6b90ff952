#include "app/kit/GrowingTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

#include <algorithm>

namespace brivalen {

GrowingTextField::GrowingTextField(int minimumLines, int maximumLines, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_minimumLines(std::max(1, minimumLines))
    , m_maximumLines(std::max(m_minimumLines, maximumLines))
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &GrowingTextField::fitHeight);
    fitHeight();
}

void GrowingTextField::fitHeight()
{
    // The plain text layout counts wrapped lines in its document size.
    const int lines = std::clamp(int(document()->documentLayout()->documentSize().height()),
                                 m_minimumLines, m_maximumLines);
    m_visibleLines = lines;
    setVerticalScrollBarPolicy(int(document()->documentLayout()->documentSize().height()) >
                                       m_maximumLines
                                   ? Qt::ScrollBarAsNeeded
                                   : Qt::ScrollBarAlwaysOff);
    const QMargins margins = contentsMargins();
    const int height = fontMetrics().lineSpacing() * lines + int(2 * document()->documentMargin()) +
                       margins.top() + margins.bottom() + 2 * frameWidth();
    setFixedHeight(height);
}

} // namespace brivalen
