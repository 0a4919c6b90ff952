/*
 * Merges two versions of one memo's metadata group by group: title, tags and note each go to the
 * side with the later edit time. merge first has checkIdentity refuse versions that differ in
 * fixed fields, then compares values and times, and records which side won and which values were
 * set aside. The two Result queries read those records afterwards. Texts are compared in NFC form,
 * and ties are broken by the text itself, so the choice does not depend on which side is called
 * local.
 */
#include "core/sync/MetadataMerge.h"

#include <algorithm>

namespace brivalen {

QString rawValue(FieldGroup group)
{
    switch (group) {
    case FieldGroup::title:
        return QStringLiteral("title");
    case FieldGroup::tags:
        return QStringLiteral("tags");
    case FieldGroup::note:
        return QStringLiteral("note");
    }
    return {};
}

std::optional<FieldGroup> fieldGroupFromRawValue(const QString &raw)
{
    // Searches through rawValue so that the names are written in one place. The match is exact,
    // and an unknown name gives no group.
    for (const FieldGroup group : {FieldGroup::title, FieldGroup::tags, FieldGroup::note}) {
        if (rawValue(group) == raw)
            return group;
    }
    return std::nullopt;
}

namespace MetadataMerge {

namespace {

QString canonical(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// Lexicographic order of Unicode scalar values of the NFC forms.
int compareTexts(const QString &a, const QString &b)
{
    // Code points are compared instead of UTF-16 units, whose order differs: U+1F600 sorts after
    // U+FFFD here, but its first surrogate, 0xD83D, would sort before it.
    const QList<uint> left = canonical(a).toUcs4();
    const QList<uint> right = canonical(b).toUcs4();
    const auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
    if (l == left.end() && r == right.end())
        return 0;
    // A text that is the beginning of the other sorts first: "ab" comes before "abc".
    if (l == left.end())
        return -1;
    if (r == right.end())
        return 1;
    return *l < *r ? -1 : 1;
}

QString textForm(const MemoMetadata &metadata, FieldGroup group)
{
    switch (group) {
    case FieldGroup::title:
        return metadata.title;
    case FieldGroup::tags:
        // The tags become one text for ordering and for divergences; equality is decided tag by
        // tag in valuesEqual.
        return metadata.tags.join(QChar(0x1F));
    case FieldGroup::note:
        return metadata.note;
    }
    return {};
}

bool valuesEqual(const MemoMetadata &a, const MemoMetadata &b, FieldGroup group)
{
    if (group != FieldGroup::tags)
        return compareTexts(textForm(a, group), textForm(b, group)) == 0;
    // Order matters as well as number: the same tags in another sequence are a different value.
    if (a.tags.size() != b.tags.size())
        return false;
    for (qsizetype i = 0; i < a.tags.size(); ++i) {
        if (compareTexts(a.tags[i], b.tags[i]) != 0)
            return false;
    }
    return true;
}

// Returns a reference into the metadata, so merge can both read a time and set it in the result.
QDateTime &editTime(MemoMetadata &metadata, FieldGroup group)
{
    switch (group) {
    case FieldGroup::title:
        return metadata.updatedAt.title;
    case FieldGroup::tags:
        return metadata.updatedAt.tags;
    case FieldGroup::note:
        break;
    }
    return metadata.updatedAt.note;
}

const QDateTime &timeOf(const FieldTimestamps &times, FieldGroup group)
{
    switch (group) {
    case FieldGroup::title:
        return times.title;
    case FieldGroup::tags:
        return times.tags;
    case FieldGroup::note:
        break;
    }
    return times.note;
}

void takeValue(MemoMetadata &target, const MemoMetadata &source, FieldGroup group)
{
    switch (group) {
    case FieldGroup::title:
        target.title = source.title;
        break;
    case FieldGroup::tags:
        target.tags = source.tags;
        break;
    case FieldGroup::note:
        target.note = source.note;
        break;
    }
}

void checkIdentity(const MemoMetadata &local, const MemoMetadata &remote)
{
    // Throws at the first field that differs, so the error names one field even when several
    // differ.
    const auto refuse = [](const char *field) {
        throw MergeError({Divergence::immutableFieldsDiffer(QString::fromLatin1(field))});
    };
    if (local.id != remote.id)
        refuse("id");
    if (local.createdAt != remote.createdAt)
        refuse("createdAt");
    if (local.schemaVersion != remote.schemaVersion)
        refuse("schemaVersion");
    if (local.audio.file != remote.audio.file)
        refuse("audio.file");
    if (local.audio.sha256 != remote.audio.sha256)
        refuse("audio.sha256");
    if (local.durationMs != remote.durationMs)
        refuse("durationMs");
}

} // namespace

bool Result::localEditDiscarded() const
{
    // A value taken from the remote side is not enough to count as a loss: the local value must
    // also have been set aside by a divergence in the same group.
    return std::any_of(divergences.begin(), divergences.end(), [this](const Divergence &d) {
        return d.setsAValueAside() && tookRemote.contains(d.group);
    });
}

bool Result::remoteEditDiscarded() const
{
    return std::any_of(divergences.begin(), divergences.end(), [this](const Divergence &d) {
        return d.setsAValueAside() && tookLocal.contains(d.group);
    });
}

Result merge(const MemoMetadata &local, const MemoMetadata &remote,
             const std::optional<FieldTimestamps> &syncedTimes)
{
    checkIdentity(local, remote);
    // The result starts as the local version, so a group won by the local side needs neither its
    // value nor its time copied, and fields outside the three groups stay local.
    Result result{local, {}, {}, {}};
    MemoMetadata remoteCopy = remote;
    for (const FieldGroup group : {FieldGroup::title, FieldGroup::tags, FieldGroup::note}) {
        MemoMetadata localCopy = local;
        const QDateTime localTime = editTime(localCopy, group);
        const QDateTime remoteTime = editTime(remoteCopy, group);
        // Both sides edited the group since they were last in step.
        bool concurrent = false;
        // Without synced times no edit can be called concurrent, and the later one wins without a
        // divergence. With a sync at 10:00, edits at 10:05 and 10:07 are concurrent; edits at
        // 09:50 and 10:07 are not.
        if (syncedTimes) {
            const QDateTime &syncedTime = timeOf(*syncedTimes, group);
            concurrent = localTime > syncedTime && remoteTime > syncedTime;
        }
        if (valuesEqual(local, remote, group)) {
            // Equal values keep the earlier time, so both sides arrive at the same one: 10:00 and
            // 10:05 give 10:00. Neither side is recorded as taken.
            editTime(result.merged, group) = remoteTime < localTime ? remoteTime : localTime;
        } else if (localTime > remoteTime) {
            result.tookLocal.insert(group);
            if (concurrent)
                result.divergences.push_back(Divergence::concurrentEdit(
                    group, textForm(local, group), textForm(remote, group)));
        } else if (remoteTime > localTime) {
            takeValue(result.merged, remote, group);
            editTime(result.merged, group) = remoteTime;
            result.tookRemote.insert(group);
            // The first text is the one kept and the second the one set aside, hence the swapped
            // order compared with the local branch.
            if (concurrent)
                result.divergences.push_back(Divergence::concurrentEdit(
                    group, textForm(remote, group), textForm(local, group)));
        } else {
            const QString localText = textForm(local, group);
            const QString remoteText = textForm(remote, group);
            // At equal times the greater text wins. With "a" here and "b" there this side takes
            // "b", while the other device, seeing them the other way round, keeps "b". The values
            // differ, so a divergence is recorded even without synced times.
            if (compareTexts(localText, remoteText) < 0) {
                takeValue(result.merged, remote, group);
                result.tookRemote.insert(group);
                result.divergences.push_back(
                    Divergence::simultaneousEdit(group, remoteText, localText));
            } else {
                result.tookLocal.insert(group);
                result.divergences.push_back(
                    Divergence::simultaneousEdit(group, localText, remoteText));
            }
        }
    }
    return result;
}

} // namespace MetadataMerge

} // namespace brivalen
