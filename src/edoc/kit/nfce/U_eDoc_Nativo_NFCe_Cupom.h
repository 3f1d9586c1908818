#pragma once

// What the coupon files of the kit console share: the point-of-sale
// connection's statements on one coupon and the kind words of the log, and
// the coupon operations both consoles run.

#include "edoc/common/OperacoesCupom.h"
