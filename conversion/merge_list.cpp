#include "conversion/merge_list.h"
