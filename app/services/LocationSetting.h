#pragma once

#include "platform/location/LocationCapture.h"

#include <memory>

namespace brivalen {

// The location capture of the application, its switch kept in the application's settings
// ("eu.orvask.brivalen.recordLocation") and following every change of it; its time limits run on
// the scheduler (by default the application's timers).
std::unique_ptr<LocationCapture> makeLocationCapture(LocationCapture::SourceFactory factory = {},
                                                     Scheduler *scheduler = nullptr);

} // namespace brivalen
