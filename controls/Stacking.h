#pragma once

#include <initializer_list>

class QWidget;

// The window layouts list the controls of each container from the top of the stack down:
// the first control lies over every control listed after it (the marker over the rosary
// picture, the title text over the title strip). Qt stacks siblings in the order they were
// made, the last one on top, so a window makes its controls in the layout's order and then
// turns the stack of each container over once with this call.
void StackFirstMadeOnTop(std::initializer_list<QWidget*> containers);

// Stacks sibling controls as listed, the first on top, over every sibling not listed: for a
// container whose controls are not all made in the layout's order (a window whose frame is
// made in one piece).
void StackFromTheTop(std::initializer_list<QWidget*> fromTheTop);
