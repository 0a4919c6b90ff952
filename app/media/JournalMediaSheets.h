#pragma once

#include "app/compose/JournalComposeMedia.h"
#include "app/compose/JournalComposeSheets.h"
#include "app/media/JournalPlaceCapture.h"

#include <functional>

namespace brivalen {

class JournalCameraSession;

// What the media sheets of the composer take from the application.
struct JournalMediaSheetServices {
    // The location source of the place editor; the system's default when empty.
    JournalPlaceCapture::SourceFactory placeSource;
    // The camera session of each camera sheet; the desktop's default camera when empty.
    std::function<JournalCameraSession *()> cameraSession;
};

// Fills the composer's web clipper, place and handwriting sheets and the camera view of its media
// tools (before installComposeMedia reads it).
void installMediaSheets(JournalComposeSheets &sheets, JournalComposeMediaServices &media,
                        JournalMediaSheetServices services = {});

} // namespace brivalen
