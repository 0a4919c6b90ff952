#pragma once

#include <QDialog>

namespace brivalen {

// The sheet that explains the Markdown syntax with short examples.
class JournalMarkdownHelp : public QDialog {
    Q_OBJECT
public:
    explicit JournalMarkdownHelp(QWidget *parent = nullptr);

    // The fourteen rows: a title and its example, shown as written.
    static QList<std::pair<QString, QString>> rows();
};

} // namespace brivalen
