#include "screens/PEDestoryTimed.h"

// The marker has no behaviour; this source keeps the one-header-one-source layout.
