#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace brivalen {

// Base of the errors thrown by core code that can describe themselves to the user in French.
// A controller shows "<its fixed prefix>" + description(); what() keeps a technical text.
class DescribedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual QString description() const = 0;
};

// The French description of a system error number (errno), for example "fichier introuvable".
QString systemErrorDescription(int errorNumber);

// The user text of any exception: DescribedError's description, the French description of a
// system error (a std::system_error of the generic category, as a checksum failure is), or a
// generic French text for anything else.
QString errorDescription(const std::exception &error);
// The same for a kept failure, in the language in force when it is shown; empty without one.
QString errorDescription(const std::exception_ptr &error);

} // namespace brivalen
