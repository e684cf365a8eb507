#include "CarTypeForm.h"
