#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FormattedByteCount.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppSettings.h"
#include "app/services/JpegData.h"
#include "app/services/OwnerOnlyFile.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace brivalen {
namespace {

class ShellHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }
    void TearDown() override { test::resetShellState(); }
};

TEST_F(ShellHelpersTest, TextStylesHaveOneTableOfSizesAndWeights)
{
    struct Row {
        AppTextStyle style;
        double size;
        QFont::Weight weight;
    };
    const QList<Row> rows = {{AppTextStyle::largeTitle, 30, QFont::Normal},
                             {AppTextStyle::title, 26, QFont::Normal},
                             {AppTextStyle::title2, 22, QFont::Normal},
                             {AppTextStyle::title3, 19, QFont::Normal},
                             {AppTextStyle::headline, 16, QFont::DemiBold},
                             {AppTextStyle::subheadline, 14, QFont::Normal},
                             {AppTextStyle::callout, 14, QFont::Normal},
                             {AppTextStyle::footnote, 13, QFont::Normal},
                             {AppTextStyle::caption, 12, QFont::Normal},
                             {AppTextStyle::caption2, 11.5, QFont::Normal},
                             {AppTextStyle::body, 15, QFont::Normal}};
    const QFont family(QStringLiteral("DejaVu Sans"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.size);
        EXPECT_DOUBLE_EQ(journalFontBaseSize(row.style), row.size);
        const QFont font = journalFont(family, row.style, 1.0);
        // Device-independent pixels: a point is 4/3 of one.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), row.size * 0.75);
        EXPECT_EQ(font.weight(), row.weight);
        EXPECT_EQ(font.family(), family.family());
    }
    EXPECT_EQ(journalFont(family, AppTextStyle::headline, 1.0, QFont::Normal).weight(),
              QFont::Normal);
    EXPECT_DOUBLE_EQ(journalFont(family, AppTextStyle::caption2, 2.0).pointSizeF(), 23 * 0.75);
}

TEST_F(ShellHelpersTest, TheApplicationFontFollowsTheStoredTextSize)
{
    const QList<QPair<QString, double>> rows = {
        {"system", 1.0}, {"large", 1.15}, {"extraLarge", 1.3}, {"accessible", 2.0}, {"huge", 1.0}};
    for (const auto &[size, scale] : rows) {
        SCOPED_TRACE(size.toStdString());
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), size);
        EXPECT_DOUBLE_EQ(AppDisplay::shared().font(AppTextStyle::body).pointSizeF(),
                         15 * scale * 0.75);
    }
}

TEST_F(ShellHelpersTest, JournalSurfacesIgnoreTheContrast)
{
    using S = MacColorTraits::UserInterfaceStyle;
    using C = MacColorTraits::AccessibilityContrast;
    struct Row {
        JournalColor color;
        QRgb light;
        QRgb dark;
    };
    const QList<Row> rows = {{JournalColor::backdrop, 0xF7F6FA, 0x15111D},
                             {JournalColor::panel, 0xFFFFFF, 0x211C28},
                             {JournalColor::sheetBackground, 0xFBFAFD, 0x1B1822},
                             {JournalColor::cardFill, 0xFFFFFF, 0x2B2533},
                             {JournalColor::fieldFill, 0xF0EEF5, 0x25212D},
                             {JournalColor::cardStroke, 0xE7E2ED, 0x42394B}};
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.color));
        for (C contrast : {C::normal, C::high}) {
            EXPECT_EQ(journalColor(row.color, {S::light, contrast}), QColor(row.light));
            EXPECT_EQ(journalColor(row.color, {S::dark, contrast}), QColor(row.dark));
            EXPECT_EQ(journalColor(row.color, {S::dark, contrast}).alpha(), 255);
        }
    }
}

TEST_F(ShellHelpersTest, PaletteColoursInEveryAppearance)
{
    using S = MacColorTraits::UserInterfaceStyle;
    using C = MacColorTraits::AccessibilityContrast;
    struct Row {
        JournalColor color;
        QColor light, dark, lightHigh, darkHigh;
    };
    const QList<Row> rows = {
        {JournalColor::accent, {98, 82, 187}, {179, 166, 255}, {75, 57, 143}, {208, 199, 255}},
        {JournalColor::secondaryText, {91, 91, 97}, {174, 174, 178}, {58, 58, 63}, {209, 209, 214}},
        {JournalColor::warning, {180, 83, 9}, {251, 191, 36}, {146, 64, 14}, {253, 230, 138}},
        {JournalColor::danger, {185, 28, 28}, {248, 113, 113}, {153, 27, 27}, {254, 202, 202}},
        {JournalColor::success, {21, 128, 61}, {74, 222, 128}, {22, 101, 52}, {187, 247, 208}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.color));
        EXPECT_EQ(journalColor(row.color, {S::light, C::normal}), row.light);
        EXPECT_EQ(journalColor(row.color, {S::dark, C::normal}), row.dark);
        EXPECT_EQ(journalColor(row.color, {S::light, C::high}), row.lightHigh);
        EXPECT_EQ(journalColor(row.color, {S::dark, C::high}), row.darkHigh);
    }
}

TEST_F(ShellHelpersTest, ByteCountsInFileStyle)
{
    const QLocale french(QStringLiteral("fr_FR"));
    const QLocale english(QStringLiteral("en_US"));
    struct Row {
        qint64 bytes;
        QLocale locale;
        QString text;
    };
    const QString space = QString(QChar(0x00A0));
    const QString narrow = QString(QChar(0x202F));
    const QList<Row> rows = {
        {0, english, QStringLiteral("Zero kB")},
        {1, english, QStringLiteral("1 byte")},
        {999, english, QStringLiteral("999 bytes")},
        {1'500, english, QStringLiteral("2 kB")},
        {1'234'567, english, QStringLiteral("1.2 MB")},
        {999'999, english, QStringLiteral("1 MB")},
        {43'200'000, english, QStringLiteral("43.2 MB")},
        {518'400'000, english, QStringLiteral("518.4 MB")},
        {5'368'709'120, english, QStringLiteral("5.37 GB")},
        {12, french, QStringLiteral("12") + space + QStringLiteral("octets")},
        {1'234'567, french, QStringLiteral("1,2") + space + QStringLiteral("Mo")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bytes);
        const QString text = formattedByteCount(row.bytes, row.locale);
        QString normalised = text;
        normalised.replace(narrow, space);
        if (row.locale.language() == QLocale::English)
            normalised.replace(space, QStringLiteral(" "));
        EXPECT_EQ(normalised, row.text) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('(')));
    }
    // Zero is a word in every language, never the digit.
    const QString zero = formattedByteCount(0, french);
    EXPECT_FALSE(zero.contains(QLatin1Char('0'))) << zero.toStdString();
    EXPECT_TRUE(zero.startsWith(QStringLiteral("Zéro"))) << zero.toStdString();
}

TEST_F(ShellHelpersTest, ByteCountsFollowTheInAppLanguage)
{
    AppLanguageState::shared().setLanguage(QStringLiteral("en"));
    EXPECT_TRUE(formattedByteCount(12).endsWith(QStringLiteral("bytes")));
    AppLanguageState::shared().setLanguage(QStringLiteral("fr"));
    EXPECT_TRUE(formattedByteCount(12).endsWith(QStringLiteral("octets")));
}

TEST_F(ShellHelpersTest, CountedTextsTakeTheFormOfTheirNumberInEachLanguage)
{
    struct Row {
        const char *language;
        const char *context;
        const char *source;
        int count;
        const char *shown;
    };
    const Row rows[] = {
        {"fr", "brivalen::ImportView", "%n fichiers à importer.", 0, "0 fichier à importer."},
        {"fr", "brivalen::ImportView", "%n fichiers à importer.", 1, "1 fichier à importer."},
        {"fr", "brivalen::ImportView", "%n fichiers à importer.", 2, "2 fichiers à importer."},
        {"fr", "brivalen::ImportView", "%n souvenirs importés.", 1, "1 souvenir importé."},
        {"fr", "brivalen::RecordSheet", "%n repères", 1, "1 repère"},
        {"fr", "LibraryView", "%n jour(s) de suite", 1, "1 jour de suite"},
        {"fr", "LibraryView", "%n jour(s) de suite", 12, "12 jours de suite"},
        {"fr", "SyncJournalView", "%n envoyés", 1, "1 envoyé"},
        {"en", "brivalen::ImportView", "%n fichiers à importer.", 1, "1 file to import."},
        {"en", "brivalen::ImportView", "%n fichiers à importer.", 3, "3 files to import."},
        {"en", "brivalen::RecordSheet", "%n repères", 1, "1 marker"},
        {"en", "LibraryView", "%n jour(s) de suite", 2, "2 days in a row"},
    };
    for (const Row &row : rows) {
        AppLanguageState::shared().setLanguage(QString::fromLatin1(row.language));
        EXPECT_EQ(QCoreApplication::translate(row.context, row.source, nullptr, row.count),
                  QString::fromUtf8(row.shown))
            << row.language << " " << row.source << " " << row.count;
    }
    AppLanguageState::shared().setLanguage(QStringLiteral("fr"));
}

class OwnerOnlyFileTest : public ShellHelpersTest {
protected:
    QString path(const QString &name) const { return m_folder.path() + QLatin1Char('/') + name; }
    static uint modeOf(const QString &path)
    {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return 0;
        return status.st_mode & 07777;
    }
    QTemporaryDir m_folder;
};

TEST_F(OwnerOnlyFileTest, IsOwnerOnlyWhateverTheCreationMask)
{
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        const mode_t previous = ::umask(mask);
        writeOwnerOnlyFile(QByteArray("voix"), path(QStringLiteral("clip.m4a")));
        ::umask(previous);
        EXPECT_EQ(modeOf(path(QStringLiteral("clip.m4a"))), 0600u);
    }
}

TEST_F(OwnerOnlyFileTest, ReplacesAWiderFileWithoutEverShowingTheBytesToOthers)
{
    const QString target = path(QStringLiteral("clip.m4a"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("ancien");
    old.close();
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0666), 0);

    writeOwnerOnlyFile(QByteArray("nouveau"), target);

    EXPECT_EQ(modeOf(target), 0600u);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("nouveau"));
    // The file was replaced, not rewritten in place: nothing else is left in the folder.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(OwnerOnlyFileTest, AMissingFolderThrowsAndCreatesNothing)
{
    const QString target = path(QStringLiteral("absent/clip.m4a"));
    EXPECT_THROW(writeOwnerOnlyFile(QByteArray("voix"), target), FileSystemError);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("absent"))));
}

TEST_F(OwnerOnlyFileTest, AFailedStepLeavesTheOldFileAndNoTemporaryOne)
{
    const QString target = path(QStringLiteral("clip.m4a"));
    writeOwnerOnlyFile(QByteArray("ancien"), target);
    for (FileOperation step : {FileOperation::createFile, FileOperation::moveReplacing}) {
        SCOPED_TRACE(int(step));
        FaultInjectingFileSystem fileSystem(std::make_shared<PosixFileSystem>());
        fileSystem.failOn(step);
        EXPECT_THROW(writeOwnerOnlyFile(fileSystem, QByteArray("nouveau"), target),
                     FileSystemError);
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("ancien"));
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // The bytes were only ever in a hidden file created owner-only.
        for (const auto &call : fileSystem.creations()) {
            EXPECT_EQ(call.operation, FileOperation::createFile);
            EXPECT_TRUE(QFileInfo(call.path).fileName().startsWith(QLatin1Char('.')));
            EXPECT_EQ(call.mode, 0600u);
        }
    }
}

TEST_F(OwnerOnlyFileTest, TheBytesGoToOneHiddenFileCreatedOwnerOnlyThenRenamedOverTheTarget)
{
    const QString target = path(QStringLiteral("clip.m4a"));
    FaultInjectingFileSystem fileSystem(std::make_shared<PosixFileSystem>());
    const mode_t previous = ::umask(0);
    writeOwnerOnlyFile(fileSystem, QByteArray("voix"), target);
    ::umask(previous);
    const QList<FaultInjectingFileSystem::Call> created = fileSystem.creations();
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].operation, FileOperation::createFile);
    EXPECT_EQ(created[0].mode, 0600u);
    EXPECT_TRUE(QFileInfo(created[0].path).fileName().startsWith(QStringLiteral(".clip.m4a.")));
    EXPECT_EQ(QFileInfo(created[0].path).absolutePath(), m_folder.path());
    bool renamed = false;
    for (const auto &call : fileSystem.calls()) {
        if (call.operation == FileOperation::moveReplacing)
            renamed = call.path == created[0].path && call.target == target;
    }
    EXPECT_TRUE(renamed);
    EXPECT_EQ(modeOf(target), 0600u);
}

TEST_F(ShellHelpersTest, JpegDataOfAnImageAndOfNothing)
{
    EXPECT_FALSE(jpegData(QImage(), 0.8).has_value());
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(QColor(98, 82, 187));
    const auto high = jpegData(image, 0.9);
    const auto low = jpegData(image, 0.1);
    ASSERT_TRUE(high.has_value());
    ASSERT_TRUE(low.has_value());
    EXPECT_TRUE(high->startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(QImage::fromData(*high).size(), QSize(32, 24));
}

} // namespace
} // namespace brivalen
