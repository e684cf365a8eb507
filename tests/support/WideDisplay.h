#pragma once

#include "Display.h"

// A display wide enough for the program, whose mode is never changed: for
// tests that run the start-up.
class TWideDisplay : public TDisplay
{
public:
    int ScreenWidth() const override { return 1280; }
    bool ReadMode() const override { return true; }
    void SwitchMode(int, int, int) override {}
};
