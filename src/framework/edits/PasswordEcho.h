#pragma once

class QLineEdit;

// A password box of this program: what is typed shows as "*", one per
// character, whatever the desktop's style would draw.
void ShowAsPassword(QLineEdit& edit);
