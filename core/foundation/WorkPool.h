#pragma once

class QThreadPool;

namespace brivalen {

// The pool of the application's own pooled work: listings, passes, summaries, indexes, reads and
// writes. Qt's global pool is left to Qt: its raster engine splits a large fill over that pool
// and waits for the parts on the painting thread, so that work of ours queued there would hold
// the window's paint until a thread came free.
QThreadPool &workPool();

} // namespace brivalen
