/*
 * Holds a Deck by value and gets Card through Deck.h.
 */
#pragma once

#include "tests/data/include-loops/Deck.h"

struct Table {
    Deck deck;
};
