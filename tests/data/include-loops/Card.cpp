#include "tests/data/include-loops/Card.h"
#include "tests/data/include-loops/Deck.h"
