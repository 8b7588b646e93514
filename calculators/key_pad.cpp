#include "calculators/key_pad.h"

KeyPad::KeyPad() {}
KeyPad::~KeyPad() {}
void KeyPad::show_at(HWND, int, int) {}
void KeyPad::hide() {}
void KeyPad::close() {}
