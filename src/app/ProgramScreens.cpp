#include "ScreenRegistry.h"

// The screens of the program, as the main menu names them. Each area adds its
// screens here as they are built.
void RegisterProgramScreens()
{
}
