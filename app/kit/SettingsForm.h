#pragma once

#include "app/kit/AppDisplay.h"
#include "app/kit/ContentScrollArea.h"

#include <QMargins>
#include <QScrollArea>
#include <QString>
#include <QWidget>

class QFormLayout;
class QLabel;
class QVBoxLayout;

namespace brivalen {

class JournalCard;

// One section of a settings form: a header, a card of rows and a footer that explains them. The
// card shows once it has a row: a section of conditional rows without any is its footer alone.
class SettingsSection : public QWidget {
    Q_OBJECT
public:
    SettingsSection(const QString &header, const QString &footer, QWidget *parent = nullptr);

    // The text style of a section's header, which also heads a settings page of its own.
    static constexpr AppTextStyle headerStyle = AppTextStyle::headline;

    // A row with a label on the leading side; an empty label spans the row.
    void addRow(const QString &label, QWidget *field);
    void addRow(QWidget *field);
    QLabel *footer() const { return m_footer; }
    QLabel *header() const { return m_header; }
    void setFooter(const QString &footer);

private:
    QLabel *m_header;
    JournalCard *m_card;
    QFormLayout *m_rows;
    QLabel *m_footer;
};

// A grouped form in a vertical scroll area: sections one under the other.
class SettingsForm : public ContentScrollArea {
    Q_OBJECT
public:
    explicit SettingsForm(QWidget *parent = nullptr);

    // The margins of a settings page around its sections.
    static constexpr QMargins margins{24, 20, 24, 20};

    SettingsSection *addSection(const QString &header, const QString &footer = {});
    // A row outside any section.
    void addWidget(QWidget *widget);

private:
    QVBoxLayout *m_column;
};

} // namespace brivalen
