#pragma once

// The display as the start-up sees it. The program uses the screen Qt reports;
// tests give a fake one.
class TDisplay
{
public:
    virtual ~TDisplay() = default;
    virtual int ScreenWidth() const = 0;
    // False when the current display mode cannot be read.
    virtual bool ReadMode() const = 0;
    // Switches the mode for the running session only.
    virtual void SwitchMode(int width, int height, int bitsPerPixel) = 0;
};

class TQtDisplay : public TDisplay
{
public:
    int ScreenWidth() const override;
    bool ReadMode() const override;
    // The X server's mode belongs to the desktop session; the program leaves
    // it alone and lays its windows out for the screen it was given.
    void SwitchMode(int width, int height, int bitsPerPixel) override;
};

// The screen width found at start; on a screen narrower than 1024 pixels the
// operator is told, and the display is asked for 1024 x 768 (which the
// desktop may refuse). Returns the width measured before any switch.
int CheckScreenResolution(TDisplay& display);
