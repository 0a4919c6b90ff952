#pragma once

#include "core/foundation/JournalKnowledgeStatus.h"
#include "core/journal/JournalLinks.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

class VaultJSONReader;

// A post-it board: cards on a square canvas and directed edges between them.
struct JournalBoard {
    enum class Color { yellow, pink, blue, green, violet };

    struct Card {
        QUuid id;
        QString text;
        double x = 0;
        double y = 0;
        Color color = Color::yellow;
        std::optional<QUuid> note;
        std::optional<MemoID> memo;

        // What the card stands for: its note, else its memo, else nothing.
        std::optional<JournalLinkedContent> linkedContent() const;
        bool operator==(const Card &) const = default;
    };
    struct Edge {
        QUuid from;
        QUuid to;
        bool operator==(const Edge &) const = default;
    };

    static constexpr qsizetype maximumCards = 120;
    static constexpr qsizetype maximumEdges = 360;
    static constexpr double canvasExtent = 6000.0;

    QList<Card> cards;
    QList<Edge> edges;

    static QString rawText(Color color);
    static std::optional<Color> colorFromRawText(const QString &text);
    static QList<Color> allColors();

    // Adds the edge unless it is a loop, already there, the board is full or a card is unknown.
    void connect(const QUuid &from, const QUuid &to);
    // Removes the card and every edge touching it.
    void removeCard(const QUuid &id);

    bool operator==(const JournalBoard &) const = default;
};

struct JournalTranscriptSegment {
    double start = 0;
    QString text;
    bool operator==(const JournalTranscriptSegment &) const = default;
};

// A stored filter of the knowledge workspace; a note that carries one stands for its matches.
struct JournalSavedView {
    enum class Period { week, month, year };

    QString query;
    QString tag;
    std::optional<JournalKnowledgeStatus> status;
    bool audioOnly = false;
    std::optional<QString> collection;
    std::optional<Period> period;
    std::optional<bool> projectsOnly;
    std::optional<bool> unlinkedOnly;

    static QString rawText(Period period);
    static std::optional<Period> periodFromRawText(const QString &text);

    // Whether a creation date falls in the view's period as of now, in whole calendar days of
    // the local time zone: no period accepts every date; a date after now never matches; week is
    // today and the 6 days before, month today and the 29 days before, year the current year.
    bool matchesPeriod(const QDateTime &date, const QDateTime &now) const;

    bool operator==(const JournalSavedView &) const = default;
};

// Highlighted regions of one page of a PDF attachment, as fractions of the page's crop box.
struct JournalPDFMarkup {
    struct Region {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        bool operator==(const Region &) const = default;
    };

    QString source; // the source-link text of the attachment and page
    QString digest; // SHA-256 of the attachment's bytes
    QList<Region> regions;

    static JournalPDFMarkup make(const JournalSourceLink &link, const QString &digest,
                                 const QList<Region> &regions)
    {
        return {link.url(), digest, regions};
    }
    bool operator==(const JournalPDFMarkup &) const = default;
};

// The knowledge record of a note; every field may be absent.
struct JournalKnowledge {
    using Status = JournalKnowledgeStatus;

    std::optional<Status> status;
    std::optional<bool> isProject;
    std::optional<bool> favorite;
    std::optional<QString> source;
    std::optional<QDateTime> dueAt;
    std::optional<QDateTime> reviewedAt;
    std::optional<QDateTime> reviewAt;
    std::optional<JournalBoard> board;
    std::optional<JournalSavedView> savedView;
    std::optional<QList<JournalTranscriptSegment>> transcript;
    std::optional<JournalPDFMarkup> pdfMarkup;

    static QString rawText(Status status);
    static std::optional<Status> statusFromRawText(const QString &text);
    static QList<Status> allStatuses();

    bool isEmpty() const;
    // Throws JournalEntryError::invalidEntry at the first broken rule.
    void validate(std::optional<double> audioDuration) const;

    QJsonObject toJSON() const;
    // Throws JSONDecodingError.
    static JournalKnowledge fromJSON(const VaultJSONReader &reader);

    bool operator==(const JournalKnowledge &other) const;
};

} // namespace brivalen
