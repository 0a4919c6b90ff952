#pragma once

#include "app/library/LibraryViewState.h"

#include <QString>

#include <functional>

namespace brivalen {

class AppEnvironment;
class LibraryModel;
class Scheduler;

// What the parts of one library window (its page actions, drops, knowledge navigation,
// background refreshes and the model its column views observe) are handed instead of the whole
// window: the state and the one way to change it, the library model, and the few facts and
// services every write checks. LibraryViewModel provides it. Main thread only.
class LibraryWindowContext {
public:
    virtual ~LibraryWindowContext() = default;

    virtual const LibraryViewState &state() const = 0;
    // Applies one change to the fields, then redraws and runs the change handlers that watch
    // them.
    virtual void update(const std::function<void(LibraryViewState &)> &change) = 0;
    // The library model, created by the start-up task; null until then.
    virtual LibraryModel *model() const = 0;
    virtual AppEnvironment &environment() const = 0;
    // The scheduler of the window's delays.
    virtual Scheduler &scheduler() const = 0;
    virtual bool isLocked() const = 0;
    // Whether the vault's settings can be read: the window's journal writes are refused while
    // they cannot.
    virtual bool isConfigurationReadable() const = 0;
    // Tells sync that the journal changed.
    virtual void noteJournalChange() = 0;
    // Shows the window's notice, with its undo when given.
    virtual void showNotice(const QString &message, std::function<void()> undo) = 0;
    virtual void closeNotice() = 0;

protected:
    LibraryWindowContext() = default;
    LibraryWindowContext(const LibraryWindowContext &) = delete;
    LibraryWindowContext &operator=(const LibraryWindowContext &) = delete;
};

} // namespace brivalen
