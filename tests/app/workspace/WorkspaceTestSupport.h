/*
 * Gives workspace tests predictable data: notes and memos with dates fixed in UTC, vectors
 * computed by counting words, and futures that are already finished. The fixture keeps its
 * environment in a temporary folder and resets the shell state before each test body. A test
 * builds notes with the helpers, then hands them to the fixture, which puts them in the
 * environment's knowledge index.
 */
#pragma once

#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/knowledge/SentenceEmbedding.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QPromise>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace brivalen::test {

// Deterministic vectors for tests only: one dimension per listed word, counting the words of
// the text that begin with it. No model stands behind it.
class WordEmbedding : public SentenceEmbedding {
public:
    explicit WordEmbedding(QStringList words, bool available = true)
        : m_words(std::move(words))
        , m_available(available)
    {
    }
    bool isAvailable(const QString &language) const override
    {
        return m_available && language == u"fr";
    }
    // Zero goes with the empty result of vector() for the same language; otherwise this equals the
    // size of the vector returned.
    int dimension(const QString &language) const override
    {
        return isAvailable(language) ? int(m_words.size()) : 0;
    }
    std::optional<std::vector<double>> vector(const QString &text,
                                              const QString &language) const override
    {
        // Counted before the language is checked, so refused requests count too. The counter is
        // atomic because vector() may run on several threads, and mutable because it is const.
        ++calls;
        if (!isAvailable(language))
            return std::nullopt;
        std::vector<double> values(m_words.size(), 0.0);
        const QString lower = text.toLower();
        // Only the text is lowered, so a listed word with a capital never matches. Matches inside
        // a longer word count as well: "port" scores 1 in "transport".
        for (qsizetype index = 0; index < m_words.size(); ++index)
            values[size_t(index)] = lower.count(m_words[index]);
        return values;
    }
    mutable std::atomic_int calls = 0;

private:
    QStringList m_words;
    bool m_available;
};

// The day falls in February 2026, so it must stay between 1 and 28. The title is the first line of
// the text: "Forêt\nsuite" is titled "Forêt".
inline JournalSummary workspaceNote(const QString &text, int day = 1)
{
    JournalSummary summary;
    summary.file.id = QUuid::createUuid();
    // The same digest for each note: only the identifier and the filename made from it tell two
    // notes apart.
    summary.file.digest = QString(64, QLatin1Char('a'));
    summary.file.filename =
        summary.file.id.toString(QUuid::WithoutBraces) + QStringLiteral(".entry");
    summary.text = text;
    summary.displayTitle = text.section(QLatin1Char('\n'), 0, 0);
    summary.createdAt = QDateTime(QDate(2026, 2, day), QTime(9, 0), QTimeZone::utc());
    return summary;
}

inline Memo workspaceMemo(int number, const QString &title, const QString &note = {})
{
    // The number fills two digits, 7 giving "07"; keep it between 0 and 99, as a third digit would
    // lengthen the identifier. The same number gives the same identifier again.
    Memo memo;
    memo.metadata.id =
        MemoID::validated(
            QStringLiteral("01HV00000000000000000000%1").arg(number, 2, 10, QLatin1Char('0')))
            .value();
    memo.metadata.title = title;
    memo.metadata.note = note;
    memo.metadata.createdAt = QDateTime(QDate(2026, 2, 1), QTime(9, 0), QTimeZone::utc());
    return memo;
}

// A future that has finished, failed when asked.
inline QFuture<void> finishedAction(bool fails)
{
    // The exception has to be set before finish(), and finish() called before the promise is
    // destroyed, which would otherwise cancel the future.
    QPromise<void> promise;
    promise.start();
    if (fails)
        promise.setException(std::make_exception_ptr(std::runtime_error("refusé")));
    promise.finish();
    return promise.future();
}

// An application environment over a temporary data folder.
class WorkspaceEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override { resetShellState(); }

    void setNotes(const QList<JournalSummary> &notes)
    {
        // Replaces the whole index: notes from an earlier call are gone.
        m_environment.setKnowledgeIndex(JournalKnowledgeIndex({}, notes, {}));
    }

    // Declared before the environment, whose initialiser reads its path; destroyed after it, so
    // the folder outlives its user.
    QTemporaryDir m_root;
    AppEnvironment m_environment{
        AppEnvironment::Folders{m_root.path() + QStringLiteral("/Brivalen"),
                                m_root.path() + QStringLiteral("/tmp")},
        AppSettings::shared(), std::make_shared<PosixFileSystem>(),
        std::make_shared<Sha256ChecksumProvider>(), std::make_shared<SystemWallClock>()};
};

} // namespace brivalen::test
