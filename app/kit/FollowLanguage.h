#pragma once

#include <QObject>

#include <functional>

namespace brivalen {

// Runs `apply` now and again at every change of the in-app language, for as long as `owner`
// lives: how a view whose texts are set once keeps them in the language in force.
void followLanguage(QObject *owner, std::function<void()> apply);

} // namespace brivalen
