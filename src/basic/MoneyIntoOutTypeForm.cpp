#include "MoneyIntoOutTypeForm.h"
