#pragma once

#include <QAbstractButton>

#include <optional>

namespace brivalen {

// One tag as a clickable capsule: the label as typed, optionally a small symbol after it. The
// capsule is tinted with the accent colour when selected.
class TagChip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int horizontalPadding = 10;
    static constexpr int verticalPadding = 6;
    static constexpr int outerPadding = 6;

    TagChip(const QString &tag, bool isSelected, std::optional<QString> systemImage,
            QWidget *parent = nullptr);

    const QString &tag() const { return m_tag; }
    bool isSelected() const { return m_isSelected; }
    const std::optional<QString> &systemImage() const { return m_systemImage; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int symbolSize() const;

    QString m_tag;
    bool m_isSelected;
    std::optional<QString> m_systemImage;
};

} // namespace brivalen
