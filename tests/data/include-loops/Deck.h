/*
 * Holds a Card by value, so it needs Card's full definition.
 */
#pragma once

#include "tests/data/include-loops/Card.h"

struct Deck {
    Card top;
};
