#include "app/kit/BackupBadge.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class BackupBadgeTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }
};

// The most frequent opaque colour of a drawing.
QColor dominantColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                ++counts[image.pixel(x, y) | 0xff000000];
    QRgb best = 0;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    return QColor::fromRgb(best);
}

TEST_F(BackupBadgeTest, EachStatusHasItsSymbolColourAndText)
{
    struct Case {
        MemoBackupStatus status;
        const char *symbol;
        JournalColor colour;
        const char *text;
    };
    const Case cases[] = {
        {MemoBackupStatus::pending, "arrow.up.circle", JournalColor::secondaryText,
         "En attente d'envoi"},
        {MemoBackupStatus::saved, "checkmark.circle.fill", JournalColor::success,
         "Sauvegardé et vérifié"},
        {MemoBackupStatus::attention, "exclamationmark.circle.fill", JournalColor::warning,
         "À vérifier"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(BackupBadge::symbol(c.status), QString::fromUtf8(c.symbol));
        EXPECT_EQ(BackupBadge::color(c.status), journalColor(c.colour));
        BackupBadge badge(c.status);
        EXPECT_EQ(badge.accessibleName(), QString::fromUtf8(c.text));
        EXPECT_GT(badge.sizeHint().width(), 0);

        // The symbol is really drawn, in the status's colour.
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        BackupBadge::paint(&painter, image.rect(), c.status);
        painter.end();
        EXPECT_EQ(dominantColour(image).rgb(), journalColor(c.colour).rgb());
    }
}

TEST_F(BackupBadgeTest, WithoutStatusNothingIsShownOrRead)
{
    BackupBadge badge;
    EXPECT_EQ(badge.sizeHint(), QSize(0, 0));
    EXPECT_TRUE(badge.accessibleName().isEmpty());
    badge.setStatus(MemoBackupStatus::saved);
    EXPECT_EQ(badge.accessibleName(), QStringLiteral("Sauvegardé et vérifié"));
    badge.setStatus(std::nullopt);
    EXPECT_TRUE(badge.accessibleName().isEmpty());
}

TEST_F(BackupBadgeTest, TheSymbolFollowsTheTextSize)
{
    const int footnote = QFontMetrics(AppDisplay::shared().font(AppTextStyle::footnote)).height();
    EXPECT_EQ(BackupBadge::symbolSize(), footnote);
    BackupBadge badge(MemoBackupStatus::pending);
    EXPECT_EQ(badge.sizeHint(), QSize(footnote, footnote));
}

} // namespace
} // namespace brivalen
