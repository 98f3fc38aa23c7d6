#pragma once
// Enter (or the keypad's Enter) in a box runs the box's own action instead of the dialog's
// default button, as in the month boxes of the views.

#include <functional>

class QWidget;

namespace rokuvane {

// `action` runs on Enter in `box`, and the key goes no further. The filter lives as long as
// the box.
void OnEnterKey(QWidget* box, std::function<void()> action);

}  // namespace rokuvane
