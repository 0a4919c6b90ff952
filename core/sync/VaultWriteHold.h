#pragma once

namespace brivalen {

// Keeps the vault's other writers still while a vault conflict resolution copies and replaces the
// vault folder: the recorder kept idle and memo writes paused, so that no recording or edit lands
// in the vault that is moved aside. Supplied by the sync controller; the resolution calls it from
// its worker thread, so an implementation must be safe to call there.
class VaultWriteHold {
public:
    virtual ~VaultWriteHold() = default;

    // Stops the other writers of the vault until resume(); false when they cannot be stopped now
    // (a recording is running), and then nothing is held.
    virtual bool pause() = 0;
    // Lets them write again; called once after every pause() that returned true.
    virtual void resume() = 0;
};

} // namespace brivalen
