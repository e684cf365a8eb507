#include "RepairTypeForm.h"
