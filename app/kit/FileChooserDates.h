#pragma once

class QObject;

namespace brivalen {

// Qt's file chooser writes its files' sizes and dates in the system's locale and cuts its columns
// at its first size; from this call on, every file chooser of the application writes them in the
// application's language, as its other sizes and dates are written, with its columns as wide as
// their texts. The filter lives as long as `owner`.
void dateFileChoosersInAppLanguage(QObject *owner);

} // namespace brivalen
