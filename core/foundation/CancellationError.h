#pragma once

#include "core/foundation/DescribedError.h"

#include <QCoreApplication>

#include <functional>

namespace brivalen {

// A long computation stopped because the task that runs it was cancelled.
class CancellationError : public DescribedError {
public:
    CancellationError()
        : DescribedError("operation cancelled")
    {
    }
    QString description() const override
    {
        return QCoreApplication::translate("CancellationError", "opération annulée");
    }
};

// Asked between steps of a long computation; true once the caller's task is cancelled.
using CancellationCheck = std::function<bool()>;

} // namespace brivalen
