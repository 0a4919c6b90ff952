#pragma once

class QObject;

namespace brivalen {

// Qt's file chooser dates its files in the system's locale; from this call on, every file
// chooser of the application dates them in the application's language instead. The filter
// lives as long as `owner`.
void dateFileChoosersInAppLanguage(QObject *owner);

} // namespace brivalen
