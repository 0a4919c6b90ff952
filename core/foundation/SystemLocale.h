#pragma once

#include <QLocale>

namespace brivalen {

// The system's locale for the texts that follow the system rather than the in-app language. A
// system without a language of its own (the C or POSIX locale, as under LANG=C.UTF-8) gives the
// application's default locale instead, so that nothing comes out in English by accident.
QLocale systemLocale();

} // namespace brivalen
