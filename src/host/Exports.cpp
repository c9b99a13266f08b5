#include "demonstrativo/host.h"
