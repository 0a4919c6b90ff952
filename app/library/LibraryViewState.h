#pragma once

#include "app/audio/RecordingRequest.h"
#include "app/library/LibraryWindowState.h"
#include "app/services/SettingsRoute.h"
#include "core/journal/JournalLinks.h"
#include "core/journal/JournalOrganization.h"
#include "core/vault/MemoMetadata.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

class LibraryModel;

// A settings page to open once nothing covers the window.
struct SettingsRequest {
    QUuid id;
    std::optional<SettingsPage> page;

    bool operator==(const SettingsRequest &) const = default;
};

// Every field of one library window: the navigation, timeline, home and detail fields with their
// operations (LibraryWindowState), then the shell's sheets, moves and drops. Each starts with the
// value a fresh window shows; only an assignment through the window's update() changes it, and
// every assignment redraws what depends on it.
struct LibraryViewState : LibraryWindowState {
    enum class KnowledgeSheet { workspace, capture, picker, saveView };

    struct InsertionTarget {
        QList<QUuid> parents;
        std::optional<QUuid> before;
        bool operator==(const InsertionTarget &) const = default;
    };

    struct OrganizationDropTarget {
        JournalOrganization::Group group = JournalOrganization::Group::tag;
        QString name;
        bool operator==(const OrganizationDropTarget &) const = default;
    };

    // The window's one confirmation banner. Two notices are the same notice when their ids are.
    struct Notice {
        QUuid id;
        QString message;
        std::function<void()> undo;
        bool operator==(const Notice &other) const { return id == other.id; }
    };

    LibraryViewState(std::shared_ptr<const WallClock> clock, LibraryCalendar calendar)
        : LibraryWindowState(std::move(clock), std::move(calendar))
    {
    }

    std::optional<RecordingRequest> recording;
    bool showTrash = false;
    // Whether a view presents the Markdown import; its items are hidden until one does.
    bool offersMarkdownImport = false;
    std::optional<KnowledgeSheet> knowledgeSheet;
    std::optional<JournalEntryFile> knowledgeDestination;
    std::optional<MemoID> pendingKnowledgeMemo;
    std::optional<Memo> openedKnowledgeMemo;
    bool missingKnowledgeNote = false;
    std::optional<JournalSourceLink> sourceLink;
    bool movingFolder = false;
    QList<QUuid> moveParents;
    std::optional<QUuid> moveBefore;
    bool showBulkMove = false;
    QSet<JournalEntryFile> bulkFiles;
    std::optional<QUuid> bulkDestination;
    std::optional<InsertionTarget> targetedInsertion;
    std::optional<OrganizationDropTarget> targetedOrganization;
    std::optional<OrganizationDropTarget> assigningOrganization;
    bool managingOrganization = false;
    bool choosingOrganizationPage = false;
    std::optional<JournalEntryFile> organizationPageToOpen;
    std::optional<JournalEntryFile> organizing;
    QStringList noteTagList;
    QStringList noteCollectionList;
    QString noteTagDraft;
    QString noteCollectionDraft;
    std::optional<QString> folderError;
    std::optional<JournalSummary> deletingFolder;
    std::optional<Notice> notice;
    bool showDatePicker = false;
    bool openPickedJournalDay = false;
    bool showMarkdownImport = false;
    std::optional<SettingsRequest> settings;
    bool showOnboarding = false;
    QList<QUrl> importQueue;
    bool choosingImport = false;
    bool showImport = false;

    // Every field, the window's own with them, so that a field added later is compared too.
    bool operator==(const LibraryViewState &) const = default;

    // Whether something covers the library: an open page, composer or memo, or one of the
    // sheets that an action waiting for a clear window closes first.
    bool isCovered() const;
    // Closes every sheet, prompt, composer and transient drag or selection field.
    void dismissPresentations();
    // After the vault was erased, once the presentations are dismissed: every field as a fresh
    // window shows it (nothing names the old vault, no filter, day or choice of it stays), but
    // for what belongs to the window itself.
    void forgetVault();

    // Every tag and collection in use, in name order: those of the journal's summaries and, once
    // the library model exists, the memos' tags.
    JournalOrganization knownOrganization(const LibraryModel *model) const;
};

} // namespace brivalen
