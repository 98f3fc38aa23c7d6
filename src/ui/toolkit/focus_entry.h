#pragma once
// The reactions of a window's controls to the focus: a control's enter handler runs when the
// focus comes to it (or to a part of it, such as a list's text field), its leave handler when
// the focus goes to another control of the window, whether the operator moved it or the
// program did. A handler may move the focus on with MoveFocus; that move is followed at once,
// and the focus changes it causes are not taken for the operator's, so two handlers never send
// the focus back and forth. The focus going to another window (a message box) and coming back
// is no leaving and no entering.
//
// The check on leaving and the return of the focus after a failed check are LeaveCheck's; the
// handlers here see the focus as it comes back too.

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

namespace rokuvane {

class FocusEntry : public QObject {
 public:
  using Handler = std::function<void()>;
  // Runs the following of one focus change, so that a window can catch its errors.
  using Guard = std::function<void(const Handler&)>;

  // Follows the focus among the controls of `scope`'s window; a part of a control is found
  // by going up from it as far as `scope`.
  explicit FocusEntry(QWidget& scope, Guard guard = {});

  // Gives `control` its handlers (either may be empty); a control with none is still one
  // control with its parts. Replaces earlier handlers of the control.
  void On(QWidget* control, Handler enter, Handler leave = {});

  // Moves the focus to `target` with its handlers run now; a disabled target is left alone.
  void MoveFocus(QWidget* target);

  // The control that holds the focus as the handlers see it.
  QWidget* Focused() const { return focused_; }

  // While true, the focus changes are not followed (the program is moving the focus in a way
  // that is no move between controls, such as a tab switch taking it off a hidden page).
  void SetPaused(bool paused) { paused_ = paused; }

 private:
  struct Control {
    QWidget* widget;
    Handler enter;
    Handler leave;
  };

  void FocusChanged(QWidget* now);
  void Transition(QWidget* target);
  QWidget* ControlOf(QWidget* widget) const;
  const Control* Find(const QWidget* widget) const;

  QWidget& scope_;
  Guard guard_;
  std::vector<Control> controls_;
  QWidget* focused_ = nullptr;
  bool paused_ = false;
  int handlers_running_ = 0;
};

}  // namespace rokuvane
