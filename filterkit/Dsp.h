#pragma once

// The filter-design kit: Chebyshev type I shelving designs, cascaded second-order
// sections in direct form II, and the parameter descriptors that describe them.
#include "filterkit/Biquad.h"
#include "filterkit/ChebyshevI.h"
#include "filterkit/DirectFormII.h"
#include "filterkit/Filter.h"
#include "filterkit/FilterDesign.h"
#include "filterkit/FilterDesignBase.h"
#include "filterkit/Params.h"
