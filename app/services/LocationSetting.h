#pragma once

#include "platform/location/LocationCapture.h"

#include <memory>

namespace brivalen {

// The location capture of the application, its switch kept in the application's settings
// ("eu.orvask.brivalen.recordLocation") and following every change of it.
std::unique_ptr<LocationCapture> makeLocationCapture(LocationCapture::SourceFactory factory = {});

} // namespace brivalen
