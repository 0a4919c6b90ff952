#pragma once

#include <QObject>

#include <functional>

namespace brivalen {

// Runs `apply` now and again at every change of the in-app language, for as long as `owner`
// lives: how a view whose texts are set once keeps them in the language in force.
void followLanguage(QObject *owner, std::function<void()> apply);

// Keeps the French text of a button's or an action's title (marked for translation in the class
// `owner`), so that retitle() can translate it again.
void setTitleSource(QObject *object, const QMetaObject &owner, const char *source);
// Gives every button and action under `root` that keeps a title source that title, translated:
// a button as its tool tip and accessible name, an action as its text.
void retitle(const QObject *root);

} // namespace brivalen
