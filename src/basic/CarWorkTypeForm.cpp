#include "CarWorkTypeForm.h"
