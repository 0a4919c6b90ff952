/*
 * Holds one integer that starts at zero.
 */
#pragma once

struct Card {
    int value = 0;
};
