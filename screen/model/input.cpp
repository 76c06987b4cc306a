// The input loop (being written).
#include "screen/model/input.h"
